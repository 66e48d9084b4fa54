/*
 * Requests to the desktop go through SDL, quitting through the running engine. One process-wide
 * state holds the language override, the switch for really opening addresses and the count of
 * them. Text from outside is checked before use: locales are cut down to a bare language code, and
 * addresses must pass a scheme and character test before they are counted, logged as opened or
 * handed to SDL.
 */
#include "engine/platform/system.h"

#include <optional>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct SystemState {
  std::optional<std::string> languageOverride;
  bool openUrlEnabled = true;
  int opened = 0;
};

SystemState& State() {
  static SystemState state;
  return state;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "uk_UA.UTF-8", "en-GB", "RU" -> "uk", "en", "ru"; "" for what names no
// language ("C", "POSIX", garbage).
std::string LanguagePart(const std::string& locale) {
  size_t end = locale.find_first_of("-_.@");
  std::string code = locale.substr(0, end);
  // "C" is too short and "POSIX" too long, so neither passes for a language.
  if (code.size() < 2 || code.size() > 3) return "";
  for (char& c : code) {
    if (!IsAsciiLetter(c)) return "";
    // Capitals come before small letters in ASCII, so once c is known to be a letter this test
    // finds just the capitals.
    if (c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return code;
}

// Control characters and spaces never belong in an address and would let
// a crafted text do more than open a page.
bool IsSafeAddress(const std::string& address) {
  auto startsWith = [&](const char* prefix) { return address.rfind(prefix, 0) == 0; };
  size_t schemeLength = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (schemeLength == 0 || address.size() == schemeLength) return false;
  // Read as unsigned, so bytes of UTF-8 text aren't taken for negative values below the space.
  for (unsigned char c : address) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// Keeps refused text to one log line of at most 200 bytes.
std::string Printable(const std::string& text) {
  std::string shown = text.substr(0, 200);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return shown;
}

}  // namespace

std::string SystemLanguageCode() {
  if (State().languageOverride) return *State().languageOverride;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "";
  std::string code;
  // SDL ends the list with an entry whose language is null; entries that name no language are
  // passed over.
  for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = LanguagePart(l->language);
  SDL_free(locales);
  return code;
}

void SetSystemLanguageOverride(const std::string& code) {
  if (code.empty()) {
    State().languageOverride.reset();
    return;
  }
  std::string language = LanguagePart(code);
  // A bad code also drops an override set earlier.
  if (language.empty()) {
    Log::Warning("system language: '" + Printable(code) + "' is not a language code; the desktop's is used");
    State().languageOverride.reset();
    return;
  }
  State().languageOverride = language;
}

bool OpenUrl(const std::string& address) {
  if (!IsSafeAddress(address)) {
    Log::Warning("open url: refused '" + Printable(address) + "' (only http and https addresses open)");
    return false;
  }
  // Counted before the switch is looked at, so headless runs count too; refused addresses don't.
  ++State().opened;
  if (!State().openUrlEnabled) {
    Log::Info("open url: " + address);
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("open url: " + address + " failed: " + SDL_GetError());
    return false;
  }
  return true;
}

void SetOpenUrlEnabled(bool enabled) { State().openUrlEnabled = enabled; }

int AddressesOpened() { return State().opened; }

void KeepScreenAwake(bool keep) {
  // Both are no-ops until SDL's video is up, so headless runs may call them.
  if (keep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool ScreenKeptAwake() { return SDL_IsScreenSaverEnabled() == SDL_FALSE; }

void QuitApplication() {
  if (!Engine::HasCurrent()) {
    Log::Warning("quit: no engine is running");
    return;
  }
  Engine::Current().Quit();
}

}  // namespace engine
