// The player's language: resolved on first read from the stored preference
// or the system language, stored and announced on every change. It is kept
// in the engine's game state.
#pragma once

#include "game/base/game_state.h"
#include "game/base/local.h"

namespace game {

class Localization {
 public:
  static constexpr const char* Key = "PlayerLocalization";

  /// The current language; the first read resolves it (stored text, else the
  /// system language) and may store and announce it.
  static game::Local Local();
  /// Takes, stores and announces a new language; `none` and the current
  /// value are ignored.
  static void SetLocal(game::Local value);

  /// Raised after each change, with the new language.
  static StateEvent<game::Local> OnLocalizationChange;

  /// The system language's row of the languages table (Belarusian, Russian
  /// and Ukrainian systems get RUS; every other, ENG). A first run's
  /// language, and the terminal's.
  static game::Local GetLanguage();

 private:
  /// The current language, `none` until resolved.
  static StateValue<game::Local> _current;
};

}  // namespace game
