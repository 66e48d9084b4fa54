/*
 * Checks the mapping between window pixels and the 720 x 1280 view in both directions, for
 * stretched and letterboxed windows and for a window with no area.
 */
#include <gtest/gtest.h>

#include "engine/render/view_fit.h"

namespace {

using engine::FitMode;
using engine::Vector2;
using engine::ViewFit;

struct FitCase {
  FitMode mode;
  int width, height;
  Vector2 window, view;
};

TEST(ViewFit, MapsWindowPointsToViewPointsAndBack) {
  // Letterbox takes the smaller scale and centres the view. For 1080 x 2340 that is 1.5, so 1920
  // rows are used and 210 remain on each side; window y 100 gives (100 - 210) / 1.5 = -73.333, so
  // points in the bars are not clamped.
  const FitCase cases[] = {
      {FitMode::Stretch, 720, 1280, {100, 200}, {100, 200}},
      {FitMode::Stretch, 1080, 2340, {1080, 2340}, {720, 1280}},  // a 9:19.5 phone, stretched
      {FitMode::Stretch, 1080, 2340, {540, 1170}, {360, 640}},
      {FitMode::Letterbox, 1080, 2340, {540, 210}, {360, 0}},  // bars of 210 above and below
      {FitMode::Letterbox, 1080, 2340, {0, 2130}, {0, 1280}},
      {FitMode::Letterbox, 1080, 2340, {540, 100}, {360, -73.333f}},
      {FitMode::Letterbox, 1920, 1080, {960, 540}, {360, 640}},  // a wide desktop: bars at the sides
      {FitMode::Letterbox, 1920, 1080, {656.25f, 0}, {0, 0}},
  };
  for (const FitCase& c : cases) {
    ViewFit fit = ViewFit::For(c.mode, c.width, c.height);
    Vector2 view = fit.WindowToView(c.window);
    EXPECT_NEAR(view.x, c.view.x, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(view.y, c.view.y, 0.01f) << c.width << "x" << c.height;
    Vector2 back = fit.ViewToWindow(view);
    EXPECT_NEAR(back.x, c.window.x, 0.01f);
    EXPECT_NEAR(back.y, c.window.y, 0.01f);
  }
}

// A scale of zero could not be inverted, so an empty window keeps coordinates as they are.
TEST(ViewFit, AWindowWithoutAreaMapsOneToOne) {
  ViewFit fit = ViewFit::For(FitMode::Letterbox, 0, 0);
  EXPECT_EQ(fit.WindowToView({5, 7}), Vector2(5, 7));
}

}  // namespace
