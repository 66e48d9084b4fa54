// A headless engine with input, physics and one 720 x 1280 canvas, and
// helpers to put UI objects on it and press the view.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_transform.h"

namespace test {

class UiScene : public ::testing::Test {
 protected:
  UiScene() : router(engine::InstallInput(engine)), physics(engine::InstallPhysics(engine)) {
    canvasObject = &engine::CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    // The stage camera: 100 pixels per unit, centred on the view.
    router.SetWorldCamera(
        [](engine::Vector2 v) {
          return engine::Vector2{(v.x - 360) / 100, (640 - v.y) / 100};
        },
        [](engine::Vector2 w) {
          return engine::Vector2{w.x * 100 + 360, 640 - w.y * 100};
        });
  }

  /// A centred-anchor UI object under `parent` (the canvas by default)
  /// whose rectangle, were its parent the canvas, would be `view` (top left
  /// and size in view pixels); under a parent of the canvas's size and
  /// place it is so too.
  engine::SceneObject& Panel(const std::string& name, engine::Rect view, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine.Scenes().ActiveScene().CreateObject(name, parent ? parent : canvasObject);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(view.size);
    engine::Vector2 centre = view.Center();
    rect.SetAnchoredPosition({centre.x - 360, 640 - centre.y});
    return o;
  }
  engine::Image& ImageOn(const std::string& name, engine::Rect view, engine::SceneObject* parent = nullptr) {
    return Panel(name, view, parent).AddComponent<engine::Image>();
  }
  engine::Button& ButtonOn(const std::string& name, engine::Rect view, engine::SceneObject* parent = nullptr) {
    engine::Image& image = ImageOn(name, view, parent);
    return image.Object().AddComponent<engine::Button>();
  }

  void Press(engine::Vector2 at) { Send(engine::PointerPhase::Press, at); }
  void Drag(engine::Vector2 at) { Send(engine::PointerPhase::Move, at); }
  void Release(engine::Vector2 at) { Send(engine::PointerPhase::Release, at); }
  void Tap(engine::Vector2 at) {
    engine.Input().Tap(at);
    engine.RunFrame(1.0f / 60);
  }

  std::vector<std::string> journal;  // for Spy components: outlives the engine
  engine::Engine engine;
  engine::InputRouter& router;
  engine::PhysicsSystem& physics;
  engine::SceneObject* canvasObject;
  engine::Canvas* canvas;

 private:
  void Send(engine::PointerPhase phase, engine::Vector2 at) {
    engine.Input().Push(engine::PointerEvent{phase, at});
    engine.RunFrame(1.0f / 60);
  }
};

}  // namespace test
