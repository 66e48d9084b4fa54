// The toyphone script that visits every panel in both languages: each of
// the panels' twelve buttons pressed twice (once heard for the first
// time, once again), the settings panel opened to switch the language, and
// the same round in the other language.
#pragma once

#include <string>

#include "game/screens/panel_registry.h"

namespace bench {

/// The script's text; `length` receives the game seconds it takes.
std::string EveryPanelInBothLanguages(double* length = nullptr);

/// A script line: `action` at `seconds` of game time.
std::string At(double seconds, const std::string& action);

/// The action that taps game button `button` of `panel`: "tap NumberPanel/Button8".
std::string Tap(const game::PanelRow& panel, int button);

}  // namespace bench
