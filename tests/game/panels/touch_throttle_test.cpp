/*
 * Checks how the static IsTouchable question is throttled by game time, with a new engine in each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/panels/game_buttons_controller.h"

using game::GameButtonsController;

namespace {

TEST(TouchThrottle, AdmitsOnePressPerSecond) {
  engine::Engine engine;
  struct Question {
    float frameBefore;  // seconds of game time run before asking
    bool admitted;
  };
  // Asked at 0, 0.5, 1.0, 1.7 and 2.0 s: exactly one second after an admission is enough, and the
  // refusal at 1.7 does not postpone the next admission.
  const Question table[] = {{0.0f, true}, {0.5f, false}, {0.5f, true}, {0.7f, false}, {0.3f, true}};
  double now = 0;
  for (const Question& q : table) {
    if (q.frameBefore > 0) engine.RunFrame(q.frameBefore);
    now += q.frameBefore;
    EXPECT_EQ(GameButtonsController::IsTouchable(), q.admitted) << "at " << now;
  }
}

TEST(TouchThrottle, TwoQuestionsInOneFrame) {
  engine::Engine engine;
  engine.RunFrame(42);
  EXPECT_TRUE(GameButtonsController::IsTouchable()) << "the first question in an engine is admitted";
  EXPECT_FALSE(GameButtonsController::IsTouchable());
}

}  // namespace
