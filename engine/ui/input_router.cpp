/*
 * Takes the queued pointer events, then the key events, and delivers each inside a guarded call. A
 * press is offered to the catcher, then tried against the canvases from the top down, and falls
 * through to the colliders only when no image catches it. The selectable that takes a press is
 * kept in `_pressed` under its pointer's id; later moves, the release and the held queries all
 * read that map. The lookups by path use the same canvas layouts and masks to find a point where
 * an object can be pressed.
 */
#include "engine/ui/input_router.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/object_hooks.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

/// Sorts objects in hierarchy order: the active scene before the
/// persistent one, then sibling positions from the root down.
std::vector<size_t> HierarchyKey(const SceneObject& object) {
  // Gathered from the object upwards, then reversed, so that comparing two keys starts at the
  // scene and the root. An object with index 2 under a root with index 0 in a scene that isn't
  // persistent gives {0, 0, 2}; its parent's {0, 0} is a prefix of that and sorts before it.
  std::vector<size_t> key;
  for (const SceneObject* o = &object; o; o = o->Parent()) key.push_back(o->SiblingIndex());
  key.push_back(object.GetScene().Persistent() ? 1 : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

// Walks up from the hit object to the canvas's own object, which is included. A disabled
// selectable is passed over in favour of one further up, but an enabled one is returned without
// asking whether it is interactable; Press then swallows the press.
Selectable* SelectableAbove(SceneObject& hit, const SceneObject& canvasObject) {
  for (SceneObject* o = &hit; o; o = o->Parent()) {
    if (auto* selectable = o->GetComponent<Selectable>(); selectable && selectable->IsActiveAndEnabled()) {
      return selectable;
    }
    if (o == &canvasObject) break;
  }
  return nullptr;
}

}  // namespace

void InputRouter::Step() {
  InputQueue& input = Engine::Current().Input();
  for (const PointerEvent& event : input.TakePointers()) Route(event);
  for (const KeyEvent& key : input.TakeKeys()) {
    Guard([&] { OnKey.Raise(key); }, [&] { return "key '" + key.key + "'"; });
  }
}

void InputRouter::SetWorldCamera(std::function<Vector2(Vector2)> screenToWorld,
                                 std::function<Vector2(Vector2)> worldToScreen) {
  _screenToWorld = std::move(screenToWorld);
  _worldToScreen = std::move(worldToScreen);
}

void InputRouter::Route(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Press: Press(event); break;
    case PointerPhase::Move:
      if (auto it = _pressed.find(event.pointer); it != _pressed.end()) {
        // Kept up to date even when the target can't take the drag, because HoldsOver raycasts at
        // this point. The drag itself goes to the target wherever the pointer is, on it or not.
        it->second.at = event.position;
        Selectable* target = it->second.target.TryGet();
        if (target && target->IsActiveAndEnabled()) {
          Guard([&] { target->OnDrag(event.position); }, [&] { return target->Describe() + " drag"; });
        }
      }
      break;
    case PointerPhase::Release:
      if (auto it = _pressed.find(event.pointer); it != _pressed.end()) {
        // The target is read first because erasing invalidates `it`. The entry goes before the
        // callback runs, so Holds no longer counts this pointer inside OnPointerUp, and the
        // handler is free to change the map.
        Selectable* target = it->second.target.TryGet();
        _pressed.erase(it);
        if (target && target->IsActiveAndEnabled()) {
          bool over = Raycast(event.position).selectable == target;
          Guard([&] { target->OnPointerUp(event.position, over); }, [&] { return target->Describe() + " release"; });
        }
      }
      break;
  }
}

void InputRouter::Press(const PointerEvent& event) {
  _pressed.erase(event.pointer);              // a press whose release never came
  if (!ViewContains(event.position)) return;  // the backdrop around the view
  if (_catcher && _catcher(event)) return;
  UiHit hit = Raycast(event.position);
  if (!hit.image) {
    TapWorld(event.position);
    return;
  }
  Selectable* target = hit.selectable;
  if (!target || !target->Interactable()) return;
  // Recorded before the callback, so that Holds is already true inside OnPointerDown and a LetGo
  // from the handler isn't undone afterwards.
  _pressed[event.pointer] = {target, event.position};
  Guard([&] { target->OnPointerDown(event.position); }, [&] { return target->Describe() + " press"; });
}

// Leaves no entry in `_pressed`, so a world tap gets no drag or release.
void InputRouter::TapWorld(Vector2 view) {
  PhysicsSystem* physics = CurrentPhysics();
  if (!physics || !_screenToWorld) return;
  if (SceneObject* tapped = physics->OverlapPoint(_screenToWorld(view))) {
    CallOnComponents(*tapped, "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
  }
}

// Canvases and entries both come bottom first, so both are walked backwards and the first match is
// the topmost. Each canvas reached is laid out anew, which keeps the answer in step with changes
// made earlier in the frame.
InputRouter::UiHit InputRouter::Raycast(Vector2 view) {
  std::vector<Canvas*> canvases = CanvasesInOrder();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    // The unpressed rectangle catches presses, so that a finger held still
    // stays on the button it shrinks under; a mask cuts both.
    std::vector<Canvas::Entry> entries = (*canvas)->Rebuild();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      Image& image = *entry->image;
      if (image.RaycastTarget() && entry->Shows(view) && image.Contains(view, **canvas)) {
        return {&image, SelectableAbove(image.Object(), (*canvas)->Object())};
      }
    }
  }
  return {};
}

std::vector<Canvas*> InputRouter::CanvasesInOrder() const {
  // Pairs compare by sorting order first and by hierarchy key only on a tie: order 0 with key {1,
  // 0} comes before order 1 with key {0, 3}.
  std::vector<std::pair<std::pair<int, std::vector<size_t>>, Canvas*>> keyed;
  for (Canvas* canvas : _canvases) {
    if (canvas->IsActiveAndEnabled())
      keyed.push_back({{canvas->SortingOrder(), HierarchyKey(canvas->Object())}, canvas});
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<Canvas*> ordered;
  ordered.reserve(keyed.size());
  for (auto& [key, canvas] : keyed) ordered.push_back(canvas);
  return ordered;
}

void InputRouter::CollectScreenQuads(DrawList& list) {
  for (Canvas* canvas : CanvasesInOrder()) canvas->Collect(list);
}

std::optional<Vector2> InputRouter::FindPressablePoint(
    const std::string& pathSuffix, const std::function<std::optional<Vector2>(const SceneObject&)>& pointOf) const {
  // The first one a finger could press. One off the view or cut away is no
  // mistake (a closed panel, the carousel's other panels: the monkey and the
  // keys ask for them all the time), so only a missing one, or one that
  // can never be pressed, is logged.
  std::optional<Vector2> point;
  // Leaves the candidate's point in `point` as a side effect, so the value returned below belongs
  // to the accepted object as long as the search stops at its first match.
  auto pressable = [&](const SceneObject& o) {
    point = pointOf(o);
    return point && Pressable(o, *point);
  };
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    if (scene->FindByPathSuffix(pathSuffix, false, pressable)) return point;
  }
  // Nothing could be pressed. This second pass, without the filter, only decides what to log; it
  // returns no point either way.
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    if (SceneObject* found = scene->FindByPathSuffix(pathSuffix)) {
      if (!pointOf(*found))
        Log::Warning("'" + found->Path() + "' is neither on a canvas nor a collider that can be tapped");
      return std::nullopt;
    }
  }
  Log::Warning("no active object's path ends with '" + Shown(pathSuffix) + "'");
  return std::nullopt;
}

std::optional<Vector2> InputRouter::TapPointOf(const SceneObject& object) const {
  RectTransform* layout = object.GetComponent<RectTransform>();
  if (Canvas* canvas = layout ? layout->GetCanvas() : nullptr; canvas && canvas->IsActiveAndEnabled()) {
    // Laid out first, so that ScreenRect reflects the current transforms. An object whose canvas
    // is missing or inactive goes on to the collider instead.
    canvas->Rebuild();
    return layout->ScreenRect().Center();
  }
  auto* collider = object.GetComponent<Collider2D>();
  std::optional<Vector2> inside = collider && collider->IsActiveAndEnabled() ? collider->InsidePoint() : std::nullopt;
  if (inside && _worldToScreen) return _worldToScreen(*inside);
  return std::nullopt;
}

std::optional<Vector2> InputRouter::FindTapPoint(const std::string& pathSuffix) {
  return FindPressablePoint(pathSuffix, [&](const SceneObject& o) { return TapPointOf(o); });
}

std::optional<Rect> InputRouter::FindTapRect(const std::string& pathSuffix) {
  std::optional<Rect> bounds;
  // The object found is the last one asked for its point.
  const std::optional<Vector2> point = FindPressablePoint(pathSuffix, [&](const SceneObject& o) {
    RectTransform* layout = o.GetComponent<RectTransform>();
    const std::optional<Vector2> at = TapPointOf(o);
    bounds = at && layout && layout->GetCanvas() ? std::optional(layout->ScreenRect()) : std::nullopt;
    return at;
  });
  // A rejected candidate may have left its bounds behind, so they count only when a point was
  // found.
  return point ? bounds : std::nullopt;
}

std::optional<Vector2> InputRouter::FindSlidePoint(const std::string& pathSuffix, float value) {
  return FindPressablePoint(pathSuffix, [&](const SceneObject& o) -> std::optional<Vector2> {
    Slider* slider = o.GetComponent<Slider>();
    // An object without a slider has no point, so the search passes over it to the next match.
    if (!slider) return std::nullopt;
    if (RectTransform* layout = o.GetComponent<RectTransform>(); layout && layout->GetCanvas()) {
      layout->GetCanvas()->Rebuild();
    }
    return slider->ViewPointFor(value);
  });
}

// An object without a canvas needs only to be on the view. For a UI object, each drawn image is
// traced up through its parents, and one at or under the object whose clip contains the point is
// enough; an object with no drawn image at or under it is never pressable.
bool InputRouter::Pressable(const SceneObject& object, Vector2 point) const {
  if (!ViewContains(point)) return false;
  RectTransform* layout = object.GetComponent<RectTransform>();
  Canvas* canvas = layout ? layout->GetCanvas() : nullptr;
  if (!canvas) return true;
  // The masks above it cut it as they cut the images inside it.
  for (const Canvas::Entry& entry : canvas->Rebuild()) {
    for (const SceneObject* o = &entry.image->Object(); o; o = o->Parent()) {
      if (o == &object) {
        if (entry.Shows(point)) return true;
        // Ends only the walk up from this image; another image under the object may still show the
        // point.
        break;
      }
    }
  }
  return false;
}

bool InputRouter::Holds(const Selectable& selectable) const {
  return std::any_of(_pressed.begin(), _pressed.end(),
                     [&](const auto& held) { return held.second.target.TryGet() == &selectable; });
}

bool InputRouter::HoldsOver(const Selectable& selectable) {
  for (const auto& [pointer, held] : _pressed) {
    // The identity check comes first, so the raycast, which lays out canvases again, runs only for
    // pointers that hold this selectable.
    if (held.target.TryGet() == &selectable && Raycast(held.at).selectable == &selectable) return true;
  }
  return false;
}

// Until they press again, these pointers have no entry for Route to find, so their moves are
// dropped as well as their release.
void InputRouter::LetGo(const Selectable& selectable) {
  std::erase_if(_pressed, [&](const auto& held) { return held.second.target.TryGet() == &selectable; });
}

// The list holds plain pointers, so a canvas must be removed before it is destroyed.
void InputRouter::Add(Canvas& canvas) { _canvases.push_back(&canvas); }

void InputRouter::Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

InputRouter& InstallInput(Engine& engine) { return engine.AddSystem(Phase::Input, std::make_unique<InputRouter>()); }

// Unlike Tweens(), this doesn't install anything, so callers must handle nullptr, as
// Button::Update does.
InputRouter* CurrentInputRouter() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<InputRouter>() : nullptr;
}

}  // namespace engine
