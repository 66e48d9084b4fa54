#include "game/description/key_map.h"

#include <array>
#include <string>
#include <string_view>

#include "game/screens/panel_registry.h"

namespace game {
namespace {

// Button0 top left, row by row, a run of keys to a button, every button
// with a letter among its keys.
constexpr std::array<std::array<std::string_view, 4>, 3> kLetterRows = {{
    {"QWE", "RTY", "UIO", "P[]"},
    {"ASD", "FGH", "JK", "L;'"},
    {"ZX", "CV", "BN", "M,./"},
}};
// Key by key: 1 to 9 are Button0 to Button8 and 0 is Button9, which is how
// the number panel numbers its buttons.
constexpr std::string_view kDigitRow = "1234567890-=";

engine::KeyTarget PanelButton(size_t index) { return {"Button" + std::to_string(index), true}; }

}  // namespace

engine::KeyMap PhoneKeys() {
  engine::KeyMap map;
  map.panelTag = "Panel";
  for (const PanelRow* row : kPanels) map.panelNames.emplace_back(row->name);
  for (size_t row = 0; row < kLetterRows.size(); ++row) {
    for (size_t column = 0; column < kLetterRows[row].size(); ++column) {
      for (char key : kLetterRows[row][column]) map.keys[std::string(1, key)] = PanelButton(row * 4 + column);
    }
  }
  for (size_t digit = 0; digit < kDigitRow.size(); ++digit)
    map.keys[std::string(1, kDigitRow[digit])] = PanelButton(digit);
  map.keys["LEFT"] = {"ArrowLeft"};
  map.keys["RIGHT"] = {"ArrowRight"};
  // On the menu; its cover swallows them while it fades in, as it does taps.
  for (const char* play : {"RETURN", "SPACE", "KEYPAD ENTER"}) map.keys[play] = {"PlayButton"};
  return map;
}

}  // namespace game
