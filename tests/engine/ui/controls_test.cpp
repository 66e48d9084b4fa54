/*
 * Exercises sliders, the bindings that call operations on other components, the order of drawn
 * quads, and the reading of control fields from JSON. The tests build controls on the fixture's
 * canvas, send them pointer input in view pixels, and look at the events raised, the lines a spy
 * component writes to the journal, and the laid out rectangles. Bindings find their operation by
 * kind name in the kind registry, so the kinds must be registered before a control fires.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/slider.h"
#include "engine/ui/ui_kinds.h"
#include "support/spy_component.h"
#include "ui_scene.h"

namespace {

using engine::Vector2;

// A component whose kind takes a float, as a volume property does.
class Volume : public engine::Component {
 public:
  // Keeps each value it is given, so a test can check both the values and how many calls there
  // were.
  void SetVoiceVolume(float v) { heard.push_back(v); }
  std::vector<float> heard;
};

class ControlsTest : public test::UiScene {
 protected:
  ControlsTest() {
    test::RegisterSpyKind();
    engine::ComponentKind kind;
    kind.name = "Volume";
    kind.type = typeid(Volume);
    // The cast is unchecked and relies on kind.type naming the same class. std::get throws if the
    // argument holds something other than a float.
    kind.operations.push_back({"VoiceVolume", 2, [](engine::Component& c, const engine::Argument& a) {
                                 static_cast<Volume&>(c).SetVoiceVolume(std::get<float>(a));
                               }});
    engine::KindRegistry::Instance().Add(std::move(kind));
  }

  // A slider across view x 100..500 at y 600, 0..1, with a fill and a handle.
  engine::Slider& MakeSlider() {
    engine::SceneObject& o = Panel("VoiceSlider", {{100, 580}, {400, 40}});
    o.AddComponent<engine::Image>();
    auto& slider = o.AddComponent<engine::Slider>();
    engine::SceneObject& fill = engine.Scenes().ActiveScene().CreateObject("Fill", &o);
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    // With no width between its anchors and no size of its own, the fill starts empty. Its width
    // then comes from the anchors alone: at a value of 0.25 it covers 0.25 * 400 = 100 pixels.
    fillRect.SetAnchorMax({0, 1});
    fillRect.SetSizeDelta({0, 0});
    engine::SceneObject& handle = engine.Scenes().ActiveScene().CreateObject("Handle", &o);
    handle.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(handle.GetComponent<engine::RectTransform>());
    return slider;
  }
};

// The comparison is made after clamping: 3 becomes 1 and is reported as 1, and the later 1 is then
// no change. Four calls raise two events.
TEST_F(ControlsTest, SliderRaisesValueChangedOnlyWhenTheValueChanges) {
  engine::Slider& slider = MakeSlider();
  std::vector<float> changes;
  slider.OnValueChanged().Subscribe(&changes, [&](float v) { changes.push_back(v); });

  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(3);  // clamped to 1
  slider.SetValue(1);

  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
}

// The value is the pointer's x along the track, (200 - 100) / 400 = 0.25, clamped to 0..1. While
// the slider is held, y doesn't matter and the pointer may leave the rectangle.
TEST_F(ControlsTest, SliderTakesItsValueFromThePointerAndMovesItsFillAndHandle) {
  engine::Slider& slider = MakeSlider();

  Press({200, 600});
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  Drag({400, 640});  // off its rectangle, still held
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
  Drag({900, 600});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  Release({900, 600});
  // This would bring the value to 0 if the slider were still held.
  Drag({100, 600});
  EXPECT_FLOAT_EQ(slider.Value(), 1) << "no longer held";

  slider.SetValue(0.25f);
  // No frame runs after SetValue, so the canvas is laid out by hand before the rectangles are
  // read.
  canvas->Rebuild();
  engine::Rect fill = slider.Object().Find("Fill")->GetComponent<engine::RectTransform>()->ScreenRect();
  engine::Rect handle = slider.Object().Find("Handle")->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(fill.min.x, 100, 1e-3f);
  EXPECT_NEAR(fill.size.x, 100, 1e-3f);
  EXPECT_NEAR(handle.Center().x, 200, 1e-3f);

  // The reverse way, from a value to the place to press: 100 + 0.8 * 400 = 420, at half the
  // slider's height.
  auto point = router.FindSlidePoint("VoiceSlider", 0.8f);
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, 420, 1e-3f);
  EXPECT_NEAR(point->y, 600, 1e-3f);
}

TEST_F(ControlsTest, BindingsCallTheTargetsOperationWithTheirArgument) {
  engine::SceneObject& controller = engine::CreateObject("GameController");
  controller.AddComponent<test::Spy>(&journal, "spy");
  Volume& volume = controller.AddComponent<Volume>();
  // Gets the spy's first frame over with, so that clearing the journal leaves only what the
  // bindings write.
  engine.RunFrame(1.0f / 60);
  journal.clear();

  // The bindings run in the order they were added. Each broken one logs an error and is passed
  // over, so the two of them don't stop the float, which arrives as the int 2, or the subscriber
  // after it.
  engine::Button& button = ButtonOn("Button4", {{0, 0}, {100, 100}});
  button.Bindings().push_back({&controller, "Spy", "Count", 4});
  button.Bindings().push_back({&controller, "Spy", "Ping", {}});
  button.Bindings().push_back({&controller, "Nothing", "Ping", {}});                // broken: no such kind
  button.Bindings().push_back({&controller, "Spy", "Count", std::string("four")});  // broken: a text
  button.Bindings().push_back({&controller, "Spy", "Count", 2.0f});                 // a float for an int
  int clicked = 0;
  button.OnClick().Subscribe(&clicked, [&] { ++clicked; });
  Tap({50, 50});

  EXPECT_EQ(journal, (std::vector<std::string>{"spy.Count 4", "spy.Ping", "spy.Count 2"}));
  EXPECT_EQ(clicked, 1) << "after the bindings, broken ones included";
  EXPECT_EQ(engine::Log::ErrorCount(), 2);

  engine::Slider& slider = MakeSlider();
  // The binding has no argument of its own, so the operation receives the slider's new value.
  slider.Bindings().push_back({&controller, "Volume", "VoiceVolume", {}});
  slider.SetValue(0.3f);
  EXPECT_EQ(volume.heard, std::vector<float>{0.3f});
}

TEST_F(ControlsTest, ScreenQuadsComeInCanvasOrderInViewPixels) {
  // Images are drawn in the order they are made here, later ones on top. Hidden has an alpha of 0
  // and is skipped, which makes Front the second quad.
  ImageOn("Back", {{0, 0}, {720, 1280}}).SetColor({0, 0, 1, 1});
  ImageOn("Hidden", {{0, 0}, {10, 10}}).SetColor({1, 1, 1, 0});
  ImageOn("Front", {{100, 200}, {50, 60}}).SetColor({1, 0, 0, 1});
  engine::SceneObject& inactive = Panel("Inactive", {{0, 0}, {10, 10}});
  inactive.AddComponent<engine::Image>();
  inactive.SetActive(false);

  engine::DrawList list;
  router.CollectScreenQuads(list);

  ASSERT_EQ(list.quads.size(), 2u) << "a transparent or inactive image draws nothing";
  EXPECT_EQ(list.quads[0].color, (engine::Color{0, 0, 1, 1}));
  // View y grows downwards, so the bottom edge has the larger y: 200 + 60 = 260.
  const auto& front = list.quads[1].corners;  // bottom left, bottom right, top right, top left
  EXPECT_NEAR(front[0].x, 100, 1e-3f);
  EXPECT_NEAR(front[0].y, 260, 1e-3f);
  EXPECT_NEAR(front[2].x, 150, 1e-3f);
  EXPECT_NEAR(front[2].y, 200, 1e-3f);
}

// Reads fields as the scene loader does: object paths are resolved once
// everything is read.
class FileContext : public engine::BindContext {
 public:
  // Keeps the step for Resolve instead of running it, as the object it looks for may not have been
  // read yet.
  void Defer(std::function<void()> resolve) override { _deferred.push_back(std::move(resolve)); }
  engine::SceneObject* FindObject(const std::string& path) override {
    return engine::Engine::Current().Scenes().ActiveScene().FindByPathSuffix(path);
  }
  std::string Where() const override { return "test.json"; }
  // Runs the steps in the order they were deferred. They stay in the list, so call this once per
  // read; a step must not defer another, because growing the vector would invalidate the loop.
  void Resolve() {
    for (auto& resolve : _deferred) resolve();
  }

 private:
  std::vector<std::function<void()>> _deferred;
};

TEST_F(ControlsTest, KindsReadTheirFieldsFromSceneFiles) {
  engine::RegisterUiKinds();
  const std::pair<const char*, const char*> cases[] = {
      {"Canvas", "sortingOrder"}, {"RectTransform", "anchoredPosition"}, {"Image", "raycastTarget"},
      {"Button", "onClick"},      {"Button", "pressFeedback"},           {"Button", "pressedScale"},
      {"Button", "pressedColor"}, {"Slider", "onValueChanged"},          {"Slider", "value"},
  };
  for (auto [kind, field] : cases) {
    const engine::ComponentKind* k = engine::KindRegistry::Instance().Find(kind);
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_NE(k, nullptr) << kind;
    EXPECT_NE(k->FindField(field), nullptr) << kind << "." << field;
  }
  EXPECT_NE(engine::KindRegistry::Instance().Find("RectMask"), nullptr);

  engine::CreateObject("GameController").AddComponent<test::Spy>(&journal, "spy");
  engine::Button& button = ButtonOn("Button4", {{0, 0}, {100, 100}});
  FileContext file;
  // Feeds the field's reader directly with JSON, without loading a scene. The target is given as a
  // path, which becomes an object only in Resolve, so the controller has to exist by then and the
  // tap must come after it.
  engine::KindRegistry::Instance().Find("Button")->FindField("onClick")->read(
      button,
      nlohmann::json::parse(R"([{"target": "GameController", "kind": "Spy", "operation": "Count", "argument": 4}])"),
      file);
  file.Resolve();
  engine.RunFrame(1.0f / 60);
  journal.clear();
  Tap({50, 50});
  EXPECT_EQ(journal, std::vector<std::string>{"spy.Count 4"});
}

}  // namespace
