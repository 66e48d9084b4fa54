/*
 * Keeps one of the game screen's levels on show and dresses the characters that have an outfit.
 * Awake publishes the component in the current GameState, where the carousel finds it through
 * Instance. Start dresses the characters and, at the end of the frame, deactivates everything,
 * leaving a clear stage for the first SetCurent. SetCurent switches roots and characters alone;
 * items and music are left to Level::DefaultObject, which the carousel calls right after it.
 */
#include "game/screens/levels_settings.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/base/game_state.h"
#include "game/screens/outfit.h"
#include "game/screens/panel_registry.h"

namespace game {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

/// The levels component the game screen published last.
struct PublishedLevels {
  engine::Ref<LevelsSettings> instance;
};

engine::Ref<LevelsSettings>& Published() { return GameState::Current().Get<PublishedLevels>().instance; }

}  // namespace

LevelsSettings* LevelsSettings::Instance() { return Published().Get(); }

// Tests for -1 itself, because LevelAt would log an error for what is the ordinary state before
// the first choice.
Level* LevelsSettings::Curent() { return _curent < 0 ? nullptr : LevelAt(_curent); }

Level* LevelsSettings::LevelAt(int index) {
  if (index >= 0 && static_cast<size_t>(index) < Levels.size()) return &Levels[static_cast<size_t>(index)];
  engine::Log::Error(Describe() + " has no level " + std::to_string(index));
  return nullptr;
}

void LevelsSettings::Awake() { Published() = this; }

void LevelsSettings::Start() { StartRoutine(DressAndHide(), "DressAndHide"); }

void LevelsSettings::DressAll(bool report) {
  for (const PanelRow* row : kPanels) {
    const int index = IndexOf(*row);
    if (!row->outfit) continue;
    // LevelAt would log a missing level even when `report` is false, as it is on a swipe. The
    // index can't be -1, since the row comes out of kPanels; kMusicPanel gives 3, so it needs at
    // least four levels.
    if (static_cast<size_t>(index) < Levels.size() && Levels[static_cast<size_t>(index)].Animation) {
      Dress(*Levels[static_cast<size_t>(index)].Animation, *row->outfit);
    } else if (report) {
      engine::Log::Error(Describe() + ": level " + std::to_string(index) + " has no character to dress");
    }
  }
}

engine::Routine LevelsSettings::DressAndHide() {
  DressAll(true);
  co_await engine::EndOfFrame{};
  DisableAllLvl();
}

void LevelsSettings::SetCurent(int index) {
  // While Curent is empty the same index still makes it current, so the
  // starting panel may be any panel.
  if (index == _lastIndex && _curent >= 0) return;
  Level* next = LevelAt(index);
  // Leaving before anything is hidden keeps the old level on show when the index is bad.
  if (!next) return;
  // A scene with fewer levels than the starting index has no last level to hide.
  if (_lastIndex >= 0 && static_cast<size_t>(_lastIndex) < Levels.size()) {
    // _lastIndex starts at 1, so a first SetCurent(0) hides level 1, and a first SetCurent(1)
    // hides it and then shows it again.
    Level& last = Levels[static_cast<size_t>(_lastIndex)];
    SetActive(&last.LevelObject->Object(), false);
    SetActive(last.CharacterObject(), false);
  }
  _lastIndex = index;
  SetActive(next->CharacterObject(), true);
  SetActive(&next->LevelObject->Object(), true);
  _curent = index;
}

void LevelsSettings::DisableAllLvl() {
  for (Level& level : Levels) {
    engine::SceneObject& root = level.LevelObject->Object();
    for (size_t i = 0; i < root.ChildCount(); ++i) root.Child(i).SetActive(false);
    SetActive(level.CharacterObject(), false);
    root.SetActive(false);
  }
}

void LevelsSettings::RegisterKind() {
  engine::KindBuilder<LevelsSettings>("LevelsSettings")
      .Field("Levels", &LevelsSettings::Levels)
      .Operation("SetCurent", &LevelsSettings::SetCurent)
      .Operation("DisableAllLvl", &LevelsSettings::DisableAllLvl)
      .Register();
}

}  // namespace game
