// The game screen's panels, one row each, in carousel order: what the scene
// names (the panel, its level, its character and its music), the item its
// level opens on and what its character wears. The scene generator
// (tools/scenes/make_scenes.py) reads these rows as they are written here,
// the dispatcher routes to the handler that serves a row, and the key map,
// the tests and the benches walk them; tools/check_panels.cmake fails the
// build when the written scene disagrees. docs/game-layer.md says how a
// panel is added.
#pragma once

#include <array>
#include <string_view>

#include "game/screens/outfit.h"

namespace game {

struct PanelRow {
  std::string_view name;       // the panel object in the strip, which the carousel reports: "ColorPanel"
  std::string_view level;      // its level's object on the stage: "Colors"
  std::string_view character;  // the level's character under it; "" for none
  std::string_view music;      // the level's music player under "Sounds"
  std::string_view clip;       // the level's background music
  int defaultItem;             // the item the level opens on
  const Outfit* outfit;        // worn from the start and put on again at every slide; nullptr: none
};

// The rows are written one field to a line, for the scene generator to read.
// clang-format off
inline constexpr PanelRow kInstrumentPanel{
    .name = "InstrumentPanel",
    .level = "Instruments",
    .character = "Player",
    .music = "InstrumentMusic",
    .clip = "music/Level_instrument",
    .defaultItem = 0,
    .outfit = nullptr,
};
inline constexpr PanelRow kColorPanel{
    .name = "ColorPanel",
    .level = "Colors",
    .character = "Girl",
    .music = "ColorMusic",
    .clip = "music/Level_color",
    .defaultItem = 4,  // red, the colour its girl is dressed in
    .outfit = &kRedOutfit,
};
inline constexpr PanelRow kNumberPanel{
    .name = "NumberPanel",
    .level = "Numbers",
    .character = "Cheerleader",
    .music = "NumberMusic",
    .clip = "music/Level_number",
    .defaultItem = 0,
    .outfit = nullptr,
};
inline constexpr PanelRow kMusicPanel{
    .name = "MusicPanel",
    .level = "Notes",
    .character = "Girl",
    .music = "NoteMusic",
    .clip = "music/Level_music",
    .defaultItem = 0,
    .outfit = &kPinkOutfit,
};
inline constexpr PanelRow kAnimalPanel{
    .name = "AnimalPanel",
    .level = "Animals",
    .character = "",
    .music = "AnimalMusic",
    .clip = "music/Level_animal",
    .defaultItem = 0,
    .outfit = nullptr,
};

/// The carousel's order, which is also the order of the levels.
inline constexpr std::array kPanels = {
    &kInstrumentPanel,
    &kColorPanel,
    &kNumberPanel,
    &kMusicPanel,
    &kAnimalPanel,
};
// clang-format on

/// The carousel index of the row named like `row`, which is its level's
/// index; -1 for a name not in kPanels.
constexpr int IndexOf(const PanelRow& row) {
  for (size_t i = 0; i < kPanels.size(); ++i) {
    if (kPanels[i]->name == row.name) return static_cast<int>(i);
  }
  return -1;
}

/// The row of the panel object named `name`; nullptr for any other name.
constexpr const PanelRow* PanelNamed(std::string_view name) {
  for (const PanelRow* row : kPanels) {
    if (row->name == name) return row;
  }
  return nullptr;
}

}  // namespace game
