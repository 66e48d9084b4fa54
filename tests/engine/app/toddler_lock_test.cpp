#include "engine/app/toddler_lock.h"

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/input_router.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ToddlerLockTest : public ::testing::Test {
 protected:
  ToddlerLockTest() {
    engine::InstallInput(engine);
    engine::InstallToddlerLock(engine);
    engine.RunFrame(0);
  }

  void Key(const std::string& key, bool down) { engine.Input().Push(engine::KeyEvent{key, down}); }
  void Type(const std::string& keys) {
    for (char c : keys) {
      Key(std::string(1, c), true);
      Key(std::string(1, c), false);
      engine.RunFrame(kFrame);
    }
  }
  /// Runs frames for `seconds` of game time, stopping early when the program is asked to end.
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0 && !engine.QuitRequested(); --frames) {
      engine.RunFrame(kFrame);
    }
  }

  engine::Engine engine;
};

TEST_F(ToddlerLockTest, HoldingEscapeAloneForThreeSecondsEndsTheProgram) {
  Key("Escape", true);
  Run(2.9);
  EXPECT_FALSE(engine.QuitRequested());
  Key("Escape", false);
  Run(1);
  EXPECT_FALSE(engine.QuitRequested()) << "let go too soon: the hold starts again";

  Key("Escape", true);
  const double from = engine::GameTime();
  Run(3.5);
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_NEAR(engine::GameTime() - from, 3.0, 1.5 / 60);
}

TEST_F(ToddlerLockTest, EscapeHeldAmongOtherKeysCountsOnlyOnceItIsAlone) {
  Key("A", true);
  Key("escape", true);  // a child lying on the keyboard
  Run(4);
  EXPECT_FALSE(engine.QuitRequested());
  Key("A", false);
  Run(2.9);
  EXPECT_FALSE(engine.QuitRequested());
  Run(0.2);
  EXPECT_TRUE(engine.QuitRequested());
}

struct Typing {
  const char* keys;
  bool leaves;
};
void PrintTo(const Typing& t, std::ostream* out) { *out << "'" << t.keys << "'"; }

class ToddlerLockTyping : public ToddlerLockTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(ToddlerLockTyping, TheWordQuitEndsTheProgramAtOnce) {
  Type(GetParam().keys);
  EXPECT_EQ(engine.QuitRequested(), GetParam().leaves);
}

INSTANTIATE_TEST_SUITE_P(Table, ToddlerLockTyping,
                         ::testing::Values(Typing{"quit", true}, Typing{"QUIT", true}, Typing{"asqquit", true},
                                           Typing{"qui", false}, Typing{"qu1it", false}, Typing{"quiet", false},
                                           Typing{"tiuq", false}));

TEST(ToddlerLockHint, ShowsInTheTopLeftCornerOverTheGame) {
  engine::Engine engine;
  engine::InstallInput(engine);
  auto backend = std::make_unique<engine::SoftwareBackend>();
  engine::SoftwareBackend& surface = *backend;
  engine::RenderSystem& render = engine::InstallRender(engine, std::move(backend));
  // The game's screen: all green.
  render.AddScreenLayer([](engine::DrawList& list) {
    engine::DrawQuad quad;
    quad.corners = {engine::Vector2{0, 1280}, {720, 1280}, {720, 0}, {0, 0}};
    quad.color = {0, 1, 0, 1};
    list.Add(quad);
  });
  engine.RunFrame(0);
  const uint32_t green = surface.Pixel(20, 20);
  EXPECT_EQ(surface.Pixel(20, 20), surface.Pixel(360, 640));

  engine::InstallToddlerLock(engine);
  engine.RunFrame(kFrame);
  int changed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 300; ++x) changed += surface.Pixel(x, y) != green;
  }
  EXPECT_GT(changed, 1000) << "the hint's ground and letters";
  EXPECT_EQ(surface.Pixel(360, 640), green) << "the rest of the screen is the game's";
  EXPECT_EQ(surface.Pixel(20, 80), green) << "the hint is small";
}

}  // namespace
