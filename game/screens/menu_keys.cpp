/*
 * Turns a key press into a tap on the play button. The key's name is folded and compared with a
 * fixed list; on a match the button's tap point is looked up and a tap is sent under the
 * keyboard's own pointer.
 */
#include "game/screens/menu_keys.h"

#include <array>
#include <optional>

#include "engine/app/key_play.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace game {
namespace {

// A new entry must be spelled as FoldKeyName returns it, or the comparison in IsPlayKey never
// matches.
constexpr std::array<std::string_view, 3> kPlayKeys = {"RETURN", "SPACE", "KEYPAD ENTER"};  // folded
constexpr const char* kPlayButton = "PlayButton";

}  // namespace

bool IsPlayKey(std::string_view keyName) {
  const std::string key = engine::FoldKeyName(keyName);
  for (std::string_view play : kPlayKeys) {
    if (key == play) return true;
  }
  return false;
}

void PressPlayOnKey(const engine::KeyEvent& key) {
  // Key releases are dropped, so pressing and letting go gives one tap, not two.
  if (!key.down || !IsPlayKey(key.key)) return;
  if (std::optional<engine::Vector2> point = engine::FindShownTapPoint(kPlayButton)) {
    engine::Engine::Current().Input().Tap(*point, engine::kKeyboardPointer);
  }
}

}  // namespace game
