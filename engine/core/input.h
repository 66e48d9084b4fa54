// Pointer and key events waiting for the input phase of the next frame.
// Positions are view coordinates: 720 x 1280, (0, 0) at the top left.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

constexpr float kViewWidth = 720;
constexpr float kViewHeight = 1280;

/// Whether a view point lies on the view (edges included), not on the
/// backdrop around it.
constexpr bool ViewContains(Vector2 view) {
  return view.x >= 0 && view.y >= 0 && view.x <= kViewWidth && view.y <= kViewHeight;
}

enum class PointerPhase { Press, Move, Release };

struct PointerEvent {
  PointerPhase phase;
  Vector2 position;
  int pointer = 0;  // finger or mouse button id
};

struct KeyEvent {
  std::string key;  // SDL key name: "A", "1", "Left", "Escape", ...
  bool down = true;
};

class InputQueue {
 public:
  void Push(PointerEvent e) { _pointers.push_back(e); }
  void Push(KeyEvent e) { _keys.push_back(std::move(e)); }
  void Tap(Vector2 position, int pointer = 0) {
    Push({PointerPhase::Press, position, pointer});
    Push({PointerPhase::Release, position, pointer});
  }
  /// Whether an event waits for the next frame.
  bool Pending() const { return !_pointers.empty() || !_keys.empty(); }
  /// Takes the events queued so far, in order.
  std::vector<PointerEvent> TakePointers() { return std::exchange(_pointers, {}); }
  std::vector<KeyEvent> TakeKeys() { return std::exchange(_keys, {}); }

 private:
  std::vector<PointerEvent> _pointers;
  std::vector<KeyEvent> _keys;
};

}  // namespace engine
