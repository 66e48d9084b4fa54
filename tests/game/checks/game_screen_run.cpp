/*
 * Drives the game screen for the tests by queuing taps and running frames of fixed length. SetUp
 * picks the resource root, loads the scene and lets 1.5 s pass; after that, a tap does nothing
 * until Play runs the frames that read the input queue. Play hands back the first broken invariant
 * as text, so callers compare it with "" to stop at the frame that broke.
 */
#include "game_screen_run.h"

#include <cmath>

#include "engine/app/key_play.h"
#include "engine/io/scene_file.h"
#include "engine/platform/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/description/key_map.h"
#include "game/screens/swipe_script.h"

namespace test {

void LinkTree(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& skip) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    // A folder is visited before its contents, so the real folder made here exists by the time
    // links are placed in it.
    const fs::path relative = fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to / relative);
    } else if (relative != skip) {
      // The link stores the path as given, so `from` should be absolute: a relative target is
      // resolved from the link's own folder.
      fs::create_symlink(entry.path(), to / relative);
    }
  }
}

void GameScreenRun::SetUp() {
  engine::SetResourceRoot(Resources());
  if (!engine::ResourcePath("scenes/Scene", {".json"}))
    GTEST_SKIP() << "no built scenes under " << engine::ResourceRoot();
  engine.Scenes().SetSource(engine::SceneFileSource());
  ASSERT_TRUE(engine.Scenes().LoadScene("Scene"));
  ASSERT_EQ(Play(1.5), "");
}

engine::Vector2 GameScreenRun::TapPoint(const std::string& name) {
  // A panel's buttons are found on the panel shown, as keyboard play finds them.
  const engine::KeyTarget target{name, name.starts_with("Button")};
  std::optional<engine::Vector2> point = engine::FindShownTapPoint(game::PhoneKeys(), target);
  EXPECT_TRUE(point) << name;
  // The expectation above does not stop the test, so an object that is not found yields the point
  // (-1, -1).
  return point.value_or(engine::Vector2{-1, -1});
}

void GameScreenRun::GoTo(const std::string& panel) {
  auto& carousel = Find<game::SwipeScript>();
  // Five presses at most, so a wrong panel name ends in the assertion below and not in an endless
  // loop. The 1.1 s after each press outlasts the one second in which a further press is ignored.
  for (int press = 0; press < 5 && carousel.CurrentPanel->Object().Name() != panel; ++press) {
    Tap("ArrowRight");
    ASSERT_EQ(Play(1.1), "");
  }
  ASSERT_EQ(carousel.CurrentPanel->Object().Name(), panel);
}

void GameScreenRun::Tap(engine::Vector2 point) { engine.Input().Tap(point); }

std::string GameScreenRun::Play(double seconds) {
  // Rounded to whole frames: 1.1 s is 66 frames and kFrame is exactly one. Under half a frame runs
  // nothing and checks nothing.
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) {
    engine.RunFrame(kFrame);
    if (std::string broken = invariants.Check(); !broken.empty()) return broken;
  }
  return {};
}

}  // namespace test
