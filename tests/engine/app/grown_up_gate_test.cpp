/*
 * Simulated touches, keys and frames drive the gate over a button as large as the view, which
 * counts the presses that get past the dots. The first fixture checks the order of the dots, what
 * closes the gate early and when an act needs no gate at all. The second draws with the software
 * renderer and reads pixels around a held button to see its ring. Time moves only when a test runs
 * frames, so a push of input needs a frame after it to take effect.
 */
#include "engine/app/grown_up_gate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/grown_up_hold.h"
#include "engine/app/key_play.h"
#include "engine/app/screen_quads.h"
#include "engine/app/toddler_lock.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/ui_scene.h"
#include "support/case_name.h"
#include "support/grown_up.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// `engine` and `Tap` are made public because the Closing table's lambdas use them from outside the
// class.
class GrownUpGateTest : public test::UiScene {
 public:
  using test::UiScene::engine;
  using test::UiScene::Tap;

  GrownUpGateTest() : gate(engine::InstallGrownUpGate(engine)) {
    button = &ButtonOn("Game", {{0, 0}, {720, 1280}});  // the game under the dots: every press reaches it
    button->OnClick().Subscribe(this, [this] { ++gameClicks; });
    engine.RunFrame(0);
  }
  void Run(double seconds) {
    // Adding a half rounds to the nearest frame, so a product such as 89.9999 still gives 90
    // frames instead of 89.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }
  void Ask() {
    // Acting() adds 1 only while it is true, so `acted` equal to 1 means both that the act ran
    // once and that the gate was marked as acting during it.
    ASSERT_TRUE(gate.Ask("test", [this] { acted += gate.Acting(); }));
  }
  void TouchDot(int index) { Tap(gate.Dots()[static_cast<size_t>(index)]); }

  engine::GrownUpGate& gate;
  engine::Button* button = nullptr;
  int acted = 0;
  int gameClicks = 0;
};

TEST_F(GrownUpGateTest, TheDotsTouchedInOrderRunTheActOnceAsAGrownUps) {
  Ask();
  ASSERT_EQ(gate.Dots().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      // Centres two radii apart keep the dots from overlapping, so one touch can't count for two
      // of them.
      EXPECT_GE((gate.Dots()[i] - gate.Dots()[j]).Length(), 2 * engine::GrownUpGate::kDotRadius) << "apart";
    }
    EXPECT_TRUE(engine::ViewContains(gate.Dots()[i]));
    EXPECT_GT(gate.Dots()[i].y, engine::GrownUpGate::kNote.Max().y) << "below the note";
  }
  TouchDot(0);
  TouchDot(1);
  // Two of the three dots are not enough.
  EXPECT_EQ(acted, 0);
  TouchDot(2);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(gate.Showing());
  EXPECT_FALSE(gate.Acting()) << "only inside the act";
  EXPECT_EQ(gameClicks, 0) << "the dots' touches never reach the game";
  // The middle of the view lies on the game's button, which this time must get the tap.
  Tap({360, 640});
  EXPECT_EQ(gameClicks, 1) << "once closed, the game takes presses again";
}

// What closes the second step before its act, and what reaches the game meanwhile.
struct Closing {
  const char* name;
  // Takes the fixture as an argument, since the table is built before any test object exists.
  std::function<void(GrownUpGateTest&)> does;
};
void PrintTo(const Closing& c, std::ostream* out) { *out << c.name; }

class GateClosing : public GrownUpGateTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(GateClosing, EndsItWithoutTheAct) {
  Ask();
  // Each closing starts with the dots showing and none touched; those that need progress touch the
  // first dot themselves.
  GetParam().does(*this);
  EXPECT_FALSE(gate.Showing());
  // The rest of the order now lands on a closed gate: on the game.
  for (engine::Vector2 dot : std::vector<engine::Vector2>{{100, 300}, {600, 1200}}) Tap(dot);
  EXPECT_EQ(acted, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GateClosing,
                         ::testing::Values(Closing{"ATouchBesideTheFirstDot",
                                                   [](GrownUpGateTest& t) {
                                                     // The bottom left corner of the 720 by 1280 view,
                                                     // two units in from both edges.
                                                     t.Tap({2, 1278});
                                                   }},
                                           Closing{"TheSecondDotFirst", [](GrownUpGateTest& t) { t.TouchDot(1); }},
                                           Closing{"TheFirstDotTwice",
                                                   [](GrownUpGateTest& t) {
                                                     t.TouchDot(0);
                                                     // By now the second dot is due, so the first one
                                                     // counts as a wrong touch.
                                                     t.TouchDot(0);
                                                   }},
                                           Closing{"AKey",
                                                   [](GrownUpGateTest& t) {
                                                     t.TouchDot(0);
                                                     // The pushed key is handled in the next frame, so
                                                     // the gate is still open until RunFrame returns.
                                                     t.engine.Input().Push(engine::KeyEvent{"A", true});
                                                     t.engine.RunFrame(kFrame);
                                                   }},
                                           Closing{"TheTimeRunningOut",
                                                   [](GrownUpGateTest& t) {
                                                     t.TouchDot(0);
                                                     // The full time is run after the touch, so it is
                                                     // over even if a touch were to start it afresh.
                                                     t.Run(engine::GrownUpGate::kDotsSeconds);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpGateTest, AKeysTapUnderTheDotsPressesNothingAndClosesNothing) {
  Ask();
  // A tap made for a key carries the keyboard's pointer. The same tap by a finger would miss the
  // dots and close the gate; this one is swallowed and the dots stay.
  engine.Input().Tap({360, 640}, engine::kKeyboardPointer);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(gate.Showing());
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(GrownUpGateTest, OneGatePassedRunsOneAct) {
  Ask();
  // The refused act would add 10, so the 1 checked below shows that the first act was kept and the
  // second was neither run nor queued.
  EXPECT_FALSE(gate.Ask("another", [this] { acted += 10; })) << "refused while the dots show";
  test::TouchTheDots(engine);
  EXPECT_EQ(acted, 1);
  test::TouchTheDots(engine);
  EXPECT_EQ(acted, 1) << "closed: the dots are gone";
}

struct Passing {
  bool lock;
  engine::Gated when;
  bool passesAtOnce;
};
void PrintTo(const Passing& p, std::ostream* out) {
  *out << (p.lock ? "locked, " : "unlocked, ") << (p.when == engine::Gated::Always ? "always" : "under the lock");
}

class GatePassing : public GrownUpGateTest, public ::testing::WithParamInterface<Passing> {};

// Only an unlocked game with an act gated under the lock passes at once; then the act runs inside
// BehindGate and no dots show. In the other three cases it waits for the dots.
TEST_P(GatePassing, BehindTheGateRunsAtOnceOnlyWhereNothingGuardsIt) {
  if (GetParam().lock) engine::InstallToddlerLock(engine);
  EXPECT_EQ(engine::PassedGate(GetParam().when), GetParam().passesAtOnce);
  engine::BehindGate("test", GetParam().when, [this] { ++acted; });
  EXPECT_EQ(acted, GetParam().passesAtOnce ? 1 : 0);
  EXPECT_EQ(gate.Showing(), !GetParam().passesAtOnce);
  test::TouchTheDots(engine);
  // One act in every case: the dots have just run the waiting one, or, where it ran at once,
  // touching the places of absent dots adds nothing.
  EXPECT_EQ(acted, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, GatePassing,
                         ::testing::Values(Passing{false, engine::Gated::UnderLock, true},
                                           Passing{false, engine::Gated::Always, false},
                                           Passing{true, engine::Gated::UnderLock, false},
                                           Passing{true, engine::Gated::Always, false}),
                         [](const auto& info) {
                           return std::string(info.param.lock ? "Locked" : "Unlocked") +
                                  (info.param.when == engine::Gated::Always ? "_Always" : "_UnderLock");
                         });

// The ring on the real pixels of the software renderer.
class GateRing : public test::UiScene {
 protected:
  GateRing() {
    auto backend = std::make_unique<engine::SoftwareBackend>();
    // The renderer takes ownership of the backend on the next line, so the plain pointer for
    // reading pixels is taken before the move.
    surface = backend.get();
    engine::InstallRender(engine, std::move(backend));
    engine::InstallGrownUpGate(engine);
    engine::InstallToddlerLock(engine);
    // The button's centre is (360, 1160) and half its width is 60; RingPixel and the presses below
    // rely on these numbers, so they change together.
    engine::Button& button = ButtonOn("HangUp", {{300, 1100}, {120, 120}});
    hold = &button.Object().AddComponent<engine::GrownUpHold>();
    engine.RunFrame(0);
  }
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }
  /// A point of the ring's band, `turn` of the way round from its top, clockwise.
  uint32_t RingPixel(float turn) const {
    // The radius ends in the middle of the band, away from its blended edges. A quarter turn gives
    // sine 1 and cosine 0, a point straight to the right of the centre; the cosine is subtracted
    // because y grows downwards.
    const float radius = 60 + 10 + engine::kRingWidth / 2, angle = turn * 2 * 3.14159265f;
    return surface->Pixel(static_cast<int>(360 + radius * std::sin(angle)),
                          static_cast<int>(1160 - radius * std::cos(angle)));
  }
  // Ranges instead of one exact colour let a pixel slightly blended with its background still
  // count.
  static bool Yellow(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 200 && g > 160 && b < 100;
  }

  engine::SoftwareBackend* surface = nullptr;
  engine::GrownUpHold* hold = nullptr;
};

TEST_F(GateRing, IsDrawnAroundAHeldButtonAsFarAsTheHoldHasComeAndGoneWhenLetGo) {
  // No point lies close to the half turn reached below: the nearest, 0.45, stays clear of the 0.02
  // allowed on the progress.
  const std::vector<float> turns = {0.05f, 0.25f, 0.45f, 0.7f, 0.95f};
  // The untouched pixels are the measure for both later checks: different while the ring shows,
  // equal once it is gone.
  std::vector<uint32_t> before;
  for (float turn : turns) before.push_back(RingPixel(turn));
  Press({360, 1160});
  Run(1.5);
  ASSERT_NEAR(hold->Progress(), 0.5, 0.02);
  for (size_t i = 0; i < turns.size(); ++i) {
    EXPECT_EQ(Yellow(RingPixel(turns[i])), turns[i] < 0.5f) << "at " << turns[i] << " of the way round";
    EXPECT_NE(RingPixel(turns[i]), before[i]) << "the track shows all the way round, at " << turns[i];
  }
  Release({360, 1160});
  // The release is followed by a frame so that the picture is drawn again without the ring.
  engine.RunFrame(kFrame);
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(RingPixel(turns[i]), before[i]) << "gone, at " << turns[i];
}

}  // namespace
