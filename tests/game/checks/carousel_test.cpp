// The carousel on the real game screen: however far the strip wraps, the
// panels stay aligned on screen, at rest and mid-slide.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/swipe_script.h"
#include "game_screen_run.h"

namespace test {
namespace {

class Carousel : public GameScreenRun {};

TEST_F(Carousel, AHundredThousandPressesOnOneArrowLeaveThePanelsAligned) {
  constexpr int kPresses = 100000;
  auto* carousel = engine.Scenes().ActiveScene().Root(0).GetComponentInChildren<game::SwipeScript>();
  for (size_t i = 0; !carousel && i < engine.Scenes().ActiveScene().RootCount(); ++i) {
    carousel = engine.Scenes().ActiveScene().Root(i).GetComponentInChildren<game::SwipeScript>();
  }
  ASSERT_NE(carousel, nullptr);
  engine::RectTransform& strip = *carousel->GamePanels->GetComponent<engine::RectTransform>();
  const engine::Vector2 arrow = TapPoint("ArrowRight");
  // The press starts the slide, a frame of 1/60 s later the strip has moved
  // by 1/30 of a spacing, half a second later the slide has ended, and the
  // touch throttle admits the next press a second after the last.
  const float frames[] = {0.25f, kFrame, 0.5f, 0.3f - kFrame};
  for (int press = 1; press <= kPresses; ++press) {
    const float from = strip.AnchoredPosition().x;
    Tap(arrow);
    for (int frame = 0; frame < 4; ++frame) {
      engine.RunFrame(frames[frame]);
      ASSERT_EQ(invariants.Check(), "") << "after press " << press;
      if (frame == 1) {
        const float step = game::SwipeScript::kSpacing * kFrame / game::SwipeScript::kSlideSeconds;
        ASSERT_NEAR(strip.AnchoredPosition().x, from - step, game::Invariants::kPixelTolerance)
            << "early in slide " << press;
      }
    }
  }
}

}  // namespace
}  // namespace test
