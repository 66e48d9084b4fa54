// Routes the frame's input: a press goes to the topmost UI raycast target
// under it (canvases by sorting order, then hierarchy order; within one,
// later images on top), whose nearest button or slider takes it, or which
// swallows it; a press that no UI image catches goes to the topmost
// collider under it, whose object's components get OnMouseDown. A press
// outside the 720 x 1280 view (on the backdrop) goes nowhere. Key events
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
#include "engine/ui/rect.h"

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
  /// Whether a pointer pressed on the selectable is still down and, where it
  /// was last seen, still over it (a press is raycast again at that point).
  bool HoldsOver(const Selectable& selectable);
  /// Whether any pointer that pressed a button or slider is still down.
  bool AnyHeld() const { return !_pressed.empty(); }
  /// Forgets the pointers that hold the selectable: their release reaches it no more.
  void LetGo(const Selectable& selectable);

  /// The view-pixel centre of the first active object, in hierarchy order,
  /// whose path ends with `pathSuffix`, is a UI object under a canvas or has
  /// an enabled collider, and whose centre lies on the view and is not cut
  /// away by a mask; none otherwise (with a log line when there is no such
  /// object). What lies off the view (a closed panel, the carousel's other
  /// panels) can't be tapped, as a finger can't: "Button3" is the shown
  /// panel's.
  std::optional<Vector2> FindTapPoint(const std::string& pathSuffix);
  /// The view-pixel bounds of the UI object that FindTapPoint taps; none
  /// when it taps none, or a collider.
  std::optional<Rect> FindTapRect(const std::string& pathSuffix);
  /// The view point on the first such slider where a press gives it
  /// `value`, found as FindTapPoint finds objects.
  std::optional<Vector2> FindSlidePoint(const std::string& pathSuffix, float value);

  /// Active canvases, bottom first.
  std::vector<Canvas*> CanvasesInOrder() const;
  /// Every canvas's quads in view pixels, bottom first: the screen layer.
  void CollectScreenQuads(DrawList& list);

  /// Offered every press before the UI and the colliders see it; a press it
  /// returns true for goes nowhere else. One at a time; an empty one none.
  void SetPressCatcher(std::function<bool(const PointerEvent&)> catcher) { _catcher = std::move(catcher); }

  // Bookkeeping for Canvas, from its OnEnable/OnDisable.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

 private:
  void Press(const PointerEvent& event);
  void TapWorld(Vector2 view);
  /// The point (by `pointOf`) of the first active object whose path ends
  /// with `pathSuffix` that a finger could press there; else none, with a
  /// log line when there is no such object or it has no such point.
  std::optional<Vector2> FindPressablePoint(
      const std::string& pathSuffix, const std::function<std::optional<Vector2>(const SceneObject&)>& pointOf) const;
  /// The centre of a UI object on an active canvas, or a point inside an
  /// enabled collider, in view pixels.
  std::optional<Vector2> TapPointOf(const SceneObject& object) const;
  /// Whether a press at `point` could reach `object`: on the view and, for
  /// a UI object, inside the masks above one of its images.
  bool Pressable(const SceneObject& object, Vector2 point) const;

  std::vector<Canvas*> _canvases;
  struct Held {
    Ref<Selectable> target;
    Vector2 at;  // where the pointer was last seen
  };
  std::map<int, Held> _pressed;  // by pointer id
  std::function<bool(const PointerEvent&)> _catcher;
  std::function<Vector2(Vector2)> _screenToWorld;
  std::function<Vector2(Vector2)> _worldToScreen;
};

/// Adds an InputRouter at Phase::Input.
InputRouter& InstallInput(Engine& engine);
/// The input router of the current engine, or nullptr.
InputRouter* CurrentInputRouter();

}  // namespace engine
