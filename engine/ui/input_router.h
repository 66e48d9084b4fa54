// Routes the frame's input: a press goes to the topmost UI raycast target
// under it (canvases by sorting order, then hierarchy order; within one,
// later images on top), whose nearest button or slider takes it, or which
// swallows it; a press that no UI image catches goes to the topmost
// collider under it, whose object's components get OnMouseDown. Key events
// pass through to OnKey. It also keeps the canvases and draws them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class Image;
class Selectable;

class InputRouter : public System {
 public:
  /// Routes the pointer and key events queued since the last frame.
  void Step() override;
  /// Routes one pointer event now.
  void Route(const PointerEvent& event);

  /// The game's keyboard play; handlers run inside one guarded call.
  Event<const KeyEvent&> OnKey;

  /// The main camera's mapping between view pixels and the world, for
  /// collider taps and tap points. Without it, presses never reach colliders.
  void SetWorldCamera(std::function<Vector2(Vector2 viewPixels)> screenToWorld,
                      std::function<Vector2(Vector2 world)> worldToScreen);

  struct UiHit {
    Image* image = nullptr;            // the raycast target hit, or nullptr
    Selectable* selectable = nullptr;  // what takes the press, or nullptr: swallowed
  };
  /// What a press at the view point would reach in the UI: images catch it
  /// within their rectangles as laid out (a pressed button's shrinking
  /// aside) where no mask cuts them away.
  UiHit Raycast(Vector2 view);
  /// Whether a pointer pressed on the selectable is still down.
  bool Holds(const Selectable& selectable) const;
  /// Forgets the pointers that hold the selectable: their release reaches it no more.
  void LetGo(const Selectable& selectable);

  /// The view-pixel centre of the first active object, in hierarchy order,
  /// whose path ends with `pathSuffix`, when it is a UI object under a
  /// canvas or has an enabled collider; none otherwise (with a log line).
  std::optional<Vector2> FindTapPoint(const std::string& pathSuffix);
  /// The view point on the slider found as FindTapPoint finds objects
  /// where a press gives it `value`.
  std::optional<Vector2> FindSlidePoint(const std::string& pathSuffix, float value);

  /// Active canvases, bottom first.
  std::vector<Canvas*> CanvasesInOrder() const;
  /// Every canvas's quads in view pixels, bottom first: the screen layer.
  void CollectScreenQuads(DrawList& list);

  // Bookkeeping for Canvas, from its OnEnable/OnDisable.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

 private:
  void Press(const PointerEvent& event);
  void TapWorld(Vector2 view);
  SceneObject* FindObject(const std::string& pathSuffix) const;

  std::vector<Canvas*> _canvases;
  std::map<int, Ref<Selectable>> _pressed;  // by pointer id
  std::function<Vector2(Vector2)> _screenToWorld;
  std::function<Vector2(Vector2)> _worldToScreen;
};

/// Adds an InputRouter at Phase::Input.
InputRouter& InstallInput(Engine& engine);
/// The input router of the current engine, or nullptr.
InputRouter* CurrentInputRouter();

}  // namespace engine
