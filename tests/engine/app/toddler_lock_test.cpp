/*
 * Presses keys on an engine with the toddler lock and checks that only Escape held alone for three
 * seconds, or the typed word quit, brings up the grown-up gate. Neither ends the program: that
 * takes the dots on the gate, which a helper touches. The last test draws to a software surface
 * and reads pixels to check the lock's note and its ring.
 */
#include "engine/app/toddler_lock.h"

#include <gtest/gtest.h>

#include "engine/app/grown_up_gate.h"
#include "support/grown_up.h"

#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/input_router.h"
#include "support/case_name.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ToddlerLockTest : public ::testing::Test {
 protected:
  ToddlerLockTest() {
    engine::InstallInput(engine);
    engine::InstallToddlerLock(engine);
    engine.RunFrame(0);
  }

  // Only queues the event; the lock sees it in the next frame that runs.
  void Key(const std::string& key, bool down) { engine.Input().Push(engine::KeyEvent{key, down}); }
  void Type(const std::string& keys) {
    for (char c : keys) {
      // Press and release arrive in the same frame, so a letter has to count from its press even
      // if it is already up when the frame ends.
      Key(std::string(1, c), true);
      Key(std::string(1, c), false);
      engine.RunFrame(kFrame);
    }
  }
  /// Runs frames for `seconds` of game time, stopping early when the program is asked to end.
  void Run(double seconds) {
    // Rounded to whole frames: 2.9 s is 174 frames, six short of the 180 that make three seconds.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0 && !engine.QuitRequested(); --frames) {
      engine.RunFrame(kFrame);
    }
  }

  bool GateShowing() { return engine.FindSystem<engine::GrownUpGate>()->Showing(); }

  engine::Engine engine;
};

TEST_F(ToddlerLockTest, HoldingEscapeAloneForThreeSecondsOpensTheGateThatEndsTheProgram) {
  Key("Escape", true);
  Run(2.9);
  EXPECT_FALSE(GateShowing());
  Key("Escape", false);
  Run(1);
  EXPECT_FALSE(GateShowing()) << "let go too soon: the hold starts again";

  Key("Escape", true);
  const double from = engine::GameTime();
  // Bounded at 300 frames, five seconds, so a gate that never opens fails the check below instead
  // of looping for ever.
  for (int frames = 0; frames < 300 && !GateShowing(); ++frames) engine.RunFrame(kFrame);
  // Allows one and a half frames either way, as the hold can only be noticed at a frame.
  EXPECT_NEAR(engine::GameTime() - from, 3.0, 1.5 / 60);
  Run(2);
  EXPECT_FALSE(engine.QuitRequested()) << "held on, Escape alone never quits";
  Key("Escape", false);
  test::TouchTheDots(engine);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(ToddlerLockTest, EscapeHeldAmongOtherKeysCountsOnlyOnceItIsAlone) {
  Key("A", true);
  // Written in lower case, and the gate still opens below, so the case of a key's name doesn't
  // matter.
  Key("escape", true);  // a child lying on the keyboard
  Run(4);
  EXPECT_FALSE(GateShowing());
  // The three seconds count from here: 2.9 s is too short, and 0.2 s more makes 3.1. The four
  // seconds held together with A add nothing.
  Key("A", false);
  Run(2.9);
  EXPECT_FALSE(GateShowing());
  Run(0.2);
  EXPECT_TRUE(GateShowing());
}

struct Typing {
  const char* keys;
  bool leaves;
};
void PrintTo(const Typing& t, std::ostream* out) { *out << "'" << t.keys << "'"; }

// ToddlerLockTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class ToddlerLockTyping : public ToddlerLockTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(ToddlerLockTyping, TheWordQuitOpensTheGateThatEndsTheProgram) {
  Type(GetParam().keys);
  EXPECT_FALSE(engine.QuitRequested()) << "the word alone never quits";
  EXPECT_EQ(GateShowing(), GetParam().leaves);
  // Touched in every case: where no gate is open, the same touches must not end the program.
  test::TouchTheDots(engine);
  EXPECT_EQ(engine.QuitRequested(), GetParam().leaves);
}

// Shift and CapsLock pressed between the letters don't break the word, unlike the 1 in "qu1it".
TEST_F(ToddlerLockTest, TheWordCountsTypedWithShiftOrCapsLock) {
  Key("Left Shift", true);
  Type("QU");
  Key("Left Shift", false);
  Key("CapsLock", true);
  Key("CapsLock", false);
  Type("IT");
  EXPECT_TRUE(GateShowing());
}

// In "asqquit" the word counts after other letters and a doubled q; in "quiet" the e breaks it
// after three right letters.
INSTANTIATE_TEST_SUITE_P(Table, ToddlerLockTyping,
                         ::testing::Values(Typing{"quit", true}, Typing{"QUIT", true}, Typing{"asqquit", true},
                                           Typing{"qui", false}, Typing{"qu1it", false}, Typing{"quiet", false},
                                           Typing{"tiuq", false}),
                         [](const auto& info) { return test::CaseName(info.param.keys); });

TEST(ToddlerLockNote, ShowsAtTheTopOverTheGameAndFillsARingWhileEscapeIsHeld) {
  engine::Engine engine;
  engine::InstallInput(engine);
  auto backend = std::make_unique<engine::SoftwareBackend>();
  // Taken before the pointer is moved away; the move hands over ownership but leaves the object
  // where it is, so the reference still reads the same surface.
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

  // Installed after the game's layer, so the note has to show over a screen that is already there.
  engine::ToddlerLock& lock = engine::InstallToddlerLock(engine);  // no picture: the engine's own note
  engine.RunFrame(kFrame);
  const engine::Rect note = engine::ToddlerLock::kNote;
  int changed = 0;
  for (int y = static_cast<int>(note.min.y); y < static_cast<int>(note.Max().y); ++y) {
    for (int x = static_cast<int>(note.min.x); x < static_cast<int>(note.Max().x); ++x) {
      changed += surface.Pixel(x, y) != green;
    }
  }
  EXPECT_GT(changed, note.size.x * note.size.y * 0.9f) << "the note's ground and letters";
  EXPECT_EQ(surface.Pixel(360, 640), green) << "the rest of the screen is the game's";
  EXPECT_EQ(surface.Pixel(60, 60), green) << "the corners keep their buttons";
  EXPECT_EQ(surface.Pixel(660, 60), green);

  // The ring's right-hand point, a quarter of the way round from its top.
  const int ringX = static_cast<int>(note.min.x + note.size.y / 2 + 34),
            ringY = static_cast<int>(note.min.y + note.size.y / 2);
  const uint32_t empty = surface.Pixel(ringX, ringY);
  engine.Input().Push(engine::KeyEvent{"Escape", true});
  // 60 frames are one second of the three, a third of the way round. That is past the quarter
  // where the sampled point lies, so its pixel must have changed.
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
  EXPECT_NEAR(lock.EscapeProgress(), 1.0 / 3, 0.01);
  EXPECT_NE(surface.Pixel(ringX, ringY), empty) << "a third of the way round is filled";
  engine.Input().Push(engine::KeyEvent{"Escape", false});
  engine.RunFrame(kFrame);
  EXPECT_EQ(lock.EscapeProgress(), 0);
  EXPECT_EQ(surface.Pixel(ringX, ringY), empty) << "let go early, the ring empties";
}

}  // namespace
