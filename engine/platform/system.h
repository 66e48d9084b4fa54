// What the game asks of the device: its language, opening an address,
// keeping the screen awake and quitting.
#pragma once

#include <string>

namespace engine {

/// The system language as a lower-case language code ("en", "ru", "uk",
/// "be", "de", ...), from SDL's preferred locales or the override; "" when
/// the platform can't name one.
std::string SystemLanguageCode();
/// Replaces what the platform reports (the --lang option).
void SetSystemLanguageOverride(const std::string& code);

/// Opens an http or https address in the browser; anything else is refused
/// with a log line. Never goes through a shell. Headless runs only log it.
bool OpenUrl(const std::string& address);
void SetOpenUrlEnabled(bool enabled);
/// How many addresses OpenUrl has opened (or, headless, would have) in this process.
int AddressesOpened();

/// Keeps the screen from dimming while the game runs.
void KeepScreenAwake(bool keep);
/// Whether the screen is kept from dimming now.
bool ScreenKeptAwake();

/// Ends the program after the current frame.
void QuitApplication();

}  // namespace engine
