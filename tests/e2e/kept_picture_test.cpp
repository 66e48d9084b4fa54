// A window keeps its picture and redraws only what changed, at the frame
// pacing's rate: its frames must look as the same moments drawn whole.
// Screenshots of a run drawn so (--kept-picture) against an ordinary run's,
// through presses on every panel: a dance's light cone, balls and pompons,
// the rainbow and its sparkles, flying notes, the animals, the settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/toyphone_run.h"
#include "support/case_name.h"

namespace {

using e2e::At;
using e2e::ToyphoneRun;

/// The largest difference of one channel between the two pictures, with where it is.
std::string LargestDifference(const e2e::Picture& a, const e2e::Picture& b, int& largest) {
  largest = 0;
  std::string where;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const e2e::Rgb p = a.At(x, y), q = b.At(x, y);
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (d > largest) largest = d, where = std::to_string(x) + "," + std::to_string(y);
    }
  }
  return where;
}

/// The size of the picture: the view's, a small window's, a full HD screen's with bars beside the view.
class KeptPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptPicture, LooksAsTheWholeFramesAtEveryMoment) {
  std::vector<std::string> script;
  double at = e2e::GoToPanel(0, script);
  // Each press waits out the touch throttle's second; arrows slide to the next panel.
  for (const char* action : {"tap InstrumentPanel/Button10", "tap ArrowRight", "tap ColorPanel/Button10",
                             "tap ArrowRight", "tap NumberPanel/Button4", "tap NumberPanel/Button7", "tap ArrowRight",
                             "tap MusicPanel/Button2", "tap MusicPanel/Button5", "tap ArrowRight",
                             "tap AnimalPanel/Button1", "tap SettingsButton", "slide VoiceSlider 0.3"}) {
    script.push_back(At(at, action));
    at += 1.3;
  }
  std::vector<std::pair<double, std::string>> moments;
  moments.reserve(70);
  for (int i = 0; i < 70; ++i) moments.emplace_back(e2e::kPlay + 0.3 * i, "at" + std::to_string(i));
  ToyphoneRun whole, kept;
  std::vector<std::string> size;
  if (*GetParam()) size = {"--window-size", GetParam()};
  whole.SetOptions(size);
  size.emplace_back("--kept-picture");
  kept.SetOptions(size);
  const double seconds = moments.back().first + 0.1;
  ASSERT_EQ(whole.Run(script, seconds, "en", moments), 0) << whole.Errors();
  ASSERT_EQ(kept.Run(script, seconds, "en", moments), 0) << kept.Errors();

  for (const auto& [time, name] : moments) {
    const std::optional<e2e::Picture> a = whole.Read(name), b = kept.Read(name);
    ASSERT_TRUE(a && b) << name;
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    int largest = 0;
    const std::string where = LargestDifference(*a, *b, largest);
    EXPECT_LE(largest, 3) << "at " << time << " s, pixel " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeptPicture, ::testing::Values("", "430x765", "1920x1080"),
                         [](const auto& info) { return test::CaseName(*info.param ? info.param : "the view"); });

}  // namespace
