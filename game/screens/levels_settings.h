// The game screen's levels, one for each panel in carousel order, and the current one: the
// level of the panel shown. Its single instance is published for every panel.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/screens/level.h"

namespace game {

class LevelsSettings : public engine::Component {
 public:
  std::vector<Level> Levels;

  /// The levels component of the game screen; throws engine::MissingObject
  /// when there is none (yet, or any more).
  static LevelsSettings* Instance();
  /// The current level; nullptr until the carousel first chooses a panel.
  Level* Curent();
  /// Level `index`; nullptr, with a logged error, when there is none.
  Level* LevelAt(int index);

  /// Makes level `index` current: hides the previous level's root and
  /// character, shows this one's. The same index again does nothing, except
  /// that the first call always sets a current level.
  void SetCurent(int index);
  /// Dresses the character of every panel row with an outfit
  /// (game/screens/panel_registry.h); a level or character missing is
  /// passed over, and logged when `report`.
  void DressAll(bool report);
  /// Deactivates every level's items, character and root; flags and music stay.
  void DisableAllLvl();

  void Awake() override;
  void Start() override;

  static void RegisterKind();

 private:
  engine::Routine DressAndHide();

  int _lastIndex = 1;
  int _curent = -1;  // index of Curent in Levels, -1 while empty
};

}  // namespace game
