// Feeds bytes to the preference store as its file prefs.json, then does what
// the game does with it: reads keys, writes one, and opens the file again.
// A damaged file must read as empty and be kept aside, byte for byte, as
// prefs.json.damaged beside a good new one; every value the store held
// after the write must read the same from the new file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "fuzz/support/fuzz_folder.h"

namespace {

// The keys the game keeps, and a few that a hand-edited file might hold.
constexpr const char* kKeys[] = {"VoiceVolume", "MusicVolume", "SoundVolume", "Language", "Level", "", "a", "count"};
constexpr const char* kWritten = "FuzzWritten";

const fuzz::FuzzFolder& Folder() {
  static const fuzz::FuzzFolder folder("prefs");
  return folder;
}

using Seen = std::optional<std::variant<float, std::string>>;

// What the store holds under `key`, told apart by a fallback each reading
// can't return for a value of the other type.
Seen Read(const engine::Prefs& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key, "\x01not a text");
  if (text != "\x01not a text") return text;
  return prefs.GetFloat(key);
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "prefs: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path aside = Folder().Path() / "prefs.json.damaged";
  std::filesystem::remove(aside);  // the last input's
  std::filesystem::path file = Folder().Write("prefs.json", data, size);
  Seen held[std::size(kKeys)];
  {
    engine::Prefs prefs(file);
    for (size_t i = 0; i < std::size(kKeys); ++i) held[i] = Read(prefs, kKeys[i]);
    prefs.SetFloat(kWritten, 0.25f);
    prefs.SetString("Language", "uk");
    for (size_t i = 0; i < std::size(kKeys); ++i) held[i] = Read(prefs, kKeys[i]);
  }
  if (std::filesystem::exists(aside) && ReadAll(aside) != std::string(reinterpret_cast<const char*>(data), size)) {
    Broken("the damaged file kept aside is not as it was");
  }
  engine::Prefs reopened(file);
  if (reopened.GetFloat(kWritten, -1) != 0.25f) Broken("the written value does not read back");
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    if (Read(reopened, kKeys[i]) != held[i]) Broken(std::string("'") + kKeys[i] + "' changed on rewrite");
  }
  engine::Log::Clear();
  return 0;
}
