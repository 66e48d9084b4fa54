/*
 * Checks the software surface by drawing short lists of quads and reading pixels back. Three kinds
 * of reference are used: colours worked out by hand, a second surface that draws the same scene as
 * a whole frame, and plain per-channel versions of the sampling and blending. The whole-frame
 * comparisons guard partial frames, which redraw only the damaged areas and must end up with the
 * same pixels. The plain versions guard the span loops, whose results must match them bit for bit,
 * so a change of rounding in one has to be made in the other.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

#include "engine/render/picture_loader.h"
#include "engine/render/software_backend.h"
#include "engine/render/span_fill.h"
#include "render_fixture.h"
#include "support/case_name.h"

namespace {

using engine::DrawList;
using engine::DrawQuad;
using engine::SoftwareBackend;
using engine::Vector2;
using test::ViewQuad;
namespace span = engine::span;

/// Two texels side by side: red, then green.
std::shared_ptr<engine::Texture> RedGreen() {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 2;
  texture->height = 1;
  texture->pixels = {test::kRed, test::kGreen};
  return texture;
}

// Takes the quad by value, so a test can change its own copy and draw again. Each call begins a
// new whole frame, so pixels the new quad doesn't cover read as black and not as the last quad's
// colour.
void DrawOne(SoftwareBackend& surface, DrawQuad quad) {
  DrawList list;
  list.Add(std::move(quad));
  surface.BeginFrame();
  surface.Draw(list);
}

TEST(SoftwareBackend, NearestSamplingKeepsTexelsWhileBilinearBlendsThem) {
  SoftwareBackend surface;
  surface.SetSampling(engine::Sampling::Nearest);
  DrawOne(surface, ViewQuad(0, 0, 200, 10, {}, RedGreen()));
  EXPECT_PIXEL(surface.Pixel(99, 5), test::kRed);
  EXPECT_PIXEL(surface.Pixel(100, 5), test::kGreen);
  surface.SetSampling(engine::Sampling::Bilinear);
  DrawOne(surface, ViewQuad(0, 0, 200, 10, {}, RedGreen()));
  EXPECT_PIXEL(surface.Pixel(10, 5), test::kRed);
  // Each texel is 100 pixels wide, with centres at 50 and 150. Pixel 100 lies half way between
  // them and gets half of each, while pixels 10 and 190 lie outside the centres and keep the edge
  // texel's colour.
  EXPECT_PIXEL(surface.Pixel(100, 5), 0xFF808000);
  EXPECT_PIXEL(surface.Pixel(190, 5), test::kGreen);
}

/// A picture of smooth stripes, sampled between its texels when scaled.
std::shared_ptr<engine::Texture> Stripes() {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 7;
  texture->height = 5;
  // Each step of i adds 3 to red, 2 to green and 1 to blue, so neighbours differ and a wrong
  // sample shows. Red ends at 0x20 + 34 * 3 = 134 at most, so nothing carries into alpha. Every
  // third texel is half clear and lets whatever lies beneath show through.
  for (int i = 0; i < 35; ++i) texture->pixels.push_back(i % 3 ? 0xFF2080E0u + i * 0x030201u : 0x80FF4000u);
  return texture;
}

/// The frame: the stripes over the view, half clear ones at rest, and a sprite at `x`.
DrawList StripesAndSprite(float x, const std::shared_ptr<engine::Texture>& stripes) {
  DrawList list;
  list.Add(ViewQuad(0, 0, 720, 1280, {}, stripes));
  list.Add(ViewQuad(100.3f, 200.7f, 500.9f, 900.2f, {1, 1, 1, 0.6f}, stripes));
  list.Add(ViewQuad(x, 400, x + 90, 470, {1, 1, 1, 0.5f}, RedGreen()));
  return list;
}

TEST(SoftwareBackend, AKeptPictureScaledIntoAWindowLooksAsAWholeFrame) {
  const auto stripes = Stripes();
  const engine::ViewFit fit = engine::ViewFit::For(engine::FitMode::Letterbox, 430, 765);
  SoftwareBackend kept, whole;
  kept.SetKeepsPictures(true);
  kept.Resize(430, 765, fit);
  whole.Resize(430, 765, fit);
  // A whole frame comes first, as the partial frames that follow redraw only their damage and rely
  // on the rest being there already.
  kept.BeginFrame();
  kept.Draw(StripesAndSprite(50, stripes));
  kept.EndFrame();
  // The sprite moves on; what stays is laid from the samples kept of it from the second frame on.
  float was = 50;
  for (float x : {60.0f, 75.5f, 90.25f, 300.0f}) {
    // The damage spans the sprite's old and new places: moving from 50 to 60 gives 50 to 150.
    // Leaving out the old place would leave a trail. In the second area nothing has changed, so
    // redrawing it must give the same pixels.
    kept.BeginPartialFrame({engine::ClipRect{{std::min(was, x), 400}, {std::max(was, x) + 90, 470}},
                            engine::ClipRect{{600, 300}, {700, 500}}});
    kept.Draw(StripesAndSprite(x, stripes));
    kept.EndFrame();
    was = x;
    whole.BeginFrame();
    whole.Draw(StripesAndSprite(x, stripes));
    for (int y = 0; y < 765; ++y) {
      for (int px = 0; px < 430; ++px) {
        // A tolerance of 0 asks for identical pixels, since even an error of one level would show
        // as a seam along the damage.
        ASSERT_TRUE(test::Near(kept.Pixel(px, y), whole.Pixel(px, y), 0))
            << px << "," << y << " with the sprite at " << x;
      }
    }
  }
}

/// A partial frame's clear waits for its first quad, which may take its
/// place: only where that quad lays opaque pixels over all of it.
TEST(SoftwareBackend, AClearUnderABackdropLooksAsInAWholeFrame) {
  struct Case {
    const char* name;
    float left, alpha;
    bool clearTexel;
  } cases[] = {
      {"an opaque backdrop over the view", 0, 1, false},
      // The view starts half a pixel into this window: a backdrop that far
      // inside its edge leaves the window's first column to the clear.
      {"a backdrop a sliver inside the view's edge", 2.2e-5f, 1, false},
      {"a backdrop that is nearly opaque", 0, 0.998f, false},
      {"a backdrop with a clear texel", 0, 1, true},
  };
  const engine::ViewFit fit = engine::ViewFit::For(engine::FitMode::Letterbox, 721, 1280);
  const engine::Color sky{0.2f, 0.6f, 1, 1};
  for (const Case& c : cases) {
    auto backdrop = std::make_shared<engine::Texture>();
    backdrop->width = backdrop->height = 2;
    backdrop->pixels = {0xFF204060u, 0xFF204060u, c.clearTexel ? 0u : 0xFF204060u, 0xFF406080u};
    // Beginning the frame is left to the caller, so that the same clear and quads can go into a
    // whole or a partial frame.
    auto frame = [&](SoftwareBackend& surface, float x) {
      DrawList list;
      list.Add(ViewQuad(c.left, 0, 720, 1280, {1, 1, 1, c.alpha}, backdrop));
      list.Add(ViewQuad(x, 400, x + 90, 470, {1, 1, 1, 0.5f}, RedGreen()));
      surface.Clear(sky);
      surface.Draw(list);
      surface.EndFrame();
    };
    SoftwareBackend kept, whole;
    kept.SetKeepsPictures(true);
    kept.Resize(721, 1280, fit);
    whole.Resize(721, 1280, fit);
    // The sprite starts over the window's first column, and moves off it.
    kept.BeginFrame();
    frame(kept, -10);
    // The damage covers the sprite from -10 to 80 and from 60 to 150, with 10 units to spare above
    // and below its 400 to 470.
    kept.BeginPartialFrame({engine::ClipRect{{0, 390}, {200, 480}}});
    frame(kept, 60);
    whole.BeginFrame();
    frame(whole, 60);
    // The view isn't scaled here, so rows 380 to 489 take in the damaged 390 to 480 and a margin
    // on both sides, where stray writes would show.
    for (int y = 380; y < 490; ++y) {
      for (int x = 0; x < 721; ++x) {
        ASSERT_TRUE(test::Near(kept.Pixel(x, y), whole.Pixel(x, y), 0)) << c.name << ": " << x << "," << y;
      }
    }
    // Two surfaces could agree on the same wrong pixel, so here the first column is also checked
    // against the clear colour itself.
    if (c.left > 0) {
      EXPECT_PIXEL(kept.Pixel(0, 420), engine::ToArgb(sky)) << c.name;
    }
  }
}

TEST(SoftwareBackend, FillsQuadsThatAreNoParallelogram) {
  SoftwareBackend surface;
  DrawQuad kite = ViewQuad(0, 0, 0, 0, {1, 0, 0});
  // The fourth corner lies on the straight line from the first to the third, so the shape is a
  // triangle. At y = 150 it runs from x = 175 to 225, which holds 190 but not 140. A parallelogram
  // completed from the first three corners would run from 25 to 225 there and wrongly take in 140.
  kite.corners = {Vector2{100, 300}, {300, 300}, {200, 100}, {150, 200}};
  DrawOne(surface, kite);
  EXPECT_PIXEL(surface.Pixel(200, 250), test::kRed);
  EXPECT_PIXEL(surface.Pixel(190, 150), test::kRed);
  EXPECT_PIXEL(surface.Pixel(140, 150), test::kBlack);
  EXPECT_PIXEL(surface.Pixel(200, 310), test::kBlack);
}

TEST(SoftwareBackend, ClipsQuadsToTheSurface) {
  SoftwareBackend surface;
  // Bilinear sampling would tint the right edge: the texel centres lie at x = 500 and 3500, so
  // pixel 719 would already be about 7% green.
  surface.SetSampling(engine::Sampling::Nearest);
  DrawOne(surface, ViewQuad(-1000, -1000, 5000, 5000, {}, RedGreen()));  // the view lies in the red texel
  EXPECT_PIXEL(surface.Pixel(0, 0), test::kRed);
  EXPECT_PIXEL(surface.Pixel(719, 1279), test::kRed);
}

TEST(SoftwareBackend, CutsQuadsToTheirClip) {
  SoftwareBackend surface;
  DrawQuad quad = ViewQuad(0, 0, 200, 20, {1, 0, 0});
  quad.clip = engine::ClipRect{{50.2f, 5}, {120, 15}};  // whole pixels 50 .. 119 by 5 .. 14
  DrawOne(surface, quad);
  const struct {
    int x, y;
    uint32_t want;
  } probes[] = {{50, 10, test::kRed}, {49, 10, test::kBlack}, {119, 10, test::kRed}, {120, 10, test::kBlack},
                {80, 5, test::kRed},  {80, 4, test::kBlack},  {80, 14, test::kRed},  {80, 15, test::kBlack}};
  // The probes come in pairs, the last pixel inside an edge and the first one outside it, so an
  // edge off by one pixel fails.
  for (auto [x, y, want] : probes) EXPECT_PIXEL(surface.Pixel(x, y), want) << "at " << x << ", " << y;

  quad.clip = engine::ClipRect{{NAN, 0}, {200, 20}};
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(80, 10), test::kBlack) << "a clip that isn't finite holds nothing";
  quad.clip = engine::ClipRect{{-1e9f, -1e9f}, {1e9f, 1e9f}};
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(0, 0), test::kRed);
  EXPECT_PIXEL(surface.Pixel(199, 19), test::kRed);
}

TEST(SoftwareBackend, SavesTheSurfaceAsAPng) {
  SoftwareBackend surface;
  DrawOne(surface, ViewQuad(10, 20, 30, 40, {0, 1, 0}));
  // The process id keeps test processes running at the same time from writing to the same file.
  auto file = std::filesystem::temp_directory_path() / ("toyphone-shot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(surface.SavePng(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(file);
  auto shot = engine::DecodeImage(bytes);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width, 720);
  EXPECT_EQ(shot->height, 1280);
  EXPECT_EQ(shot->texture->pixels, surface.Pixels());
}

TEST(SoftwareBackend, AnUnwritablePathIsLoggedNotFatal) {
  SoftwareBackend surface;
  engine::Log::Clear();
  EXPECT_FALSE(surface.SavePng("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(engine::Log::Contains("shot.png", engine::LogLevel::Error));
}

TEST(SoftwareBackend, QuadsWithBrokenCornersOrTextureMapsDrawNothingAmiss) {
  SoftwareBackend surface;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DrawQuad broken = ViewQuad(0, 0, 100, 100, {1, 0, 0});
  broken.corners[2] = {nan, 50};
  DrawOne(surface, broken);
  EXPECT_PIXEL(surface.Pixel(50, 50), test::kBlack);

  DrawQuad wild = ViewQuad(0, 0, 100, 100, {}, RedGreen());
  // In 16.16 fixed point a signed 32-bit number ends just below 32768 texels, far short of these
  // coordinates, so they have to be limited before or while they are converted.
  wild.uvs = {Vector2{-1e9f, 1e9f}, {1e9f, 1e9f}, {1e9f, nan}, {-1e9f, -1e9f}};
  for (auto sampling : {engine::Sampling::Nearest, engine::Sampling::Bilinear}) {
    surface.SetSampling(sampling);
    DrawOne(surface, wild);  // clamped to the texture's edges: any of its texels
    uint32_t shown = surface.Pixel(50, 50);
    EXPECT_TRUE(shown == test::kRed || shown == test::kGreen) << std::hex << shown;
  }
}

TEST(SoftwareBackend, TexturesWithNewPixelsAreSampledAfresh) {
  SoftwareBackend surface;
  auto texture = test::PlainSprite({1, 0, 0}, 8, 8)->texture;
  DrawQuad quad = ViewQuad(0, 0, 100, 100, {}, texture);  // scaled up: bilinear
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(50, 50), test::kRed);
  // The texture object and its size stay the same and only its pixels are replaced. Anything
  // prepared from the old pixels and looked up by the object alone would still show red.
  texture->pixels = std::vector<uint32_t>(64, test::kGreen);
  DrawOne(surface, quad);
  EXPECT_PIXEL(surface.Pixel(50, 50), test::kGreen);
}

// The span loops against the sampling and blending they stand for, written
// channel by channel.

uint32_t Channel(uint32_t argb, int c) { return (argb >> (8 * c)) & 0xFF; }

// The factors are listed blue first to match the channel order, where channel 0 is the lowest
// byte. A factor of 256 leaves a channel as it is, and 128 halves it: 200 * 128 >> 8 = 100.
uint32_t PlainTint(uint32_t texel, const span::Tint& tint) {
  const uint32_t factors[4] = {tint.b, tint.g, tint.r, tint.a};
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= (Channel(texel, c) * factors[c] >> 8) << (8 * c);
  return out;
}

uint32_t PlainOver(uint32_t dst, uint32_t src) {
  // Stretches alpha from 0..255 to a weight of 0..256, so that opaque replaces the pixel entirely
  // and clear leaves it alone. 255 becomes 256, 128 becomes 129 and 127 stays 127.
  uint32_t a = src >> 24, w = a + a / 128;
  // With the source's alpha set to 255, the blend below keeps an opaque destination opaque
  // whatever the weight.
  src |= 0xFF000000u;
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= ((Channel(dst, c) * (256 - w) + Channel(src, c) * w) >> 8) << (8 * c);
  return out;
}

// The shift rounds down for negative positions too: -40000 gives -1, which the clamp turns into
// the edge texel 0.
uint32_t PlainNearest(const span::TexelGrid& t, int32_t u, int32_t v) {
  return t.texels[std::clamp(v >> 16, 0, t.height - 1) * t.width + std::clamp(u >> 16, 0, t.width - 1)];
}

uint32_t PlainBilinear(const span::TexelGrid& t, int32_t u, int32_t v) {
  auto at = [&](int x, int y) {
    return t.texels[std::clamp(y, 0, t.height - 1) * t.width + std::clamp(x, 0, t.width - 1)];
  };
  int x = u >> 16, y = v >> 16;
  uint32_t fx = (u >> 8) & 0xFF, fy = (v >> 8) & 0xFF;
  // Working the other weights out from w11 makes the four sum to exactly 256 in spite of its
  // rounding. With both fractions at 128 each weight is 64. A flat colour therefore comes out
  // unchanged.
  uint32_t w11 = fx * fy >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    uint32_t sum = Channel(at(x, y), c) * w00 + Channel(at(x + 1, y), c) * w10 + Channel(at(x, y + 1), c) * w01 +
                   Channel(at(x + 1, y + 1), c) * w11;
    out |= (sum >> 8) << (8 * c);
  }
  return out;
}

// One span to draw. `turn` is in radians and `scale` in texels per pixel, and together they give
// the step between pixels: turn 0 and scale 1 move exactly one texel along the row each time.
struct SpanCase {
  const char* texture;
  double turn, scale;  // of the texture across the span
  int32_t u, v;        // where it starts, 16.16 texels
  int count;
};

/// Flat art (bands of plain colour in a disc, clear around it), the same
/// see-through, noise, and a single texel.
span::TexelGrid TestTexture(const std::string& kind, std::vector<uint32_t>& texels) {
  // The fixed seed makes the noise the same on every run, so a failing pixel can be found again.
  std::mt19937 random(7);
  const int w = kind == "texel" ? 1 : 40, h = kind == "texel" ? 1 : 30;
  texels.resize(static_cast<size_t>(w) * h);
  const uint32_t bands[3] = {0xFFE03020u, 0xFF2060C0u, 0xFFF0F0A0u};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      // dx and dy run from -1 to 1 across the texture, so the disc is an ellipse touching its
      // sides. Blocks of 7 x 5 texels take the bands in turn, which gives both flat runs and sharp
      // edges.
      uint32_t band = dx * dx + dy * dy <= 1 ? bands[(x / 7 + y / 5) % 3] : 0;
      if (kind == "see-through") band = band ? (band & 0x00FFFFFFu) | 0x80000000u : 0;
      texels[y * w + x] = kind == "noise" || kind == "texel" ? static_cast<uint32_t>(random()) : band;
    }
  }
  // The grid only points into `texels`, so the caller must keep that vector alive and must not
  // resize it while the grid is in use.
  return {texels.data(), w, h};
}

void PrintTo(const SpanCase& c, std::ostream* out) {
  *out << c.texture << " turned " << c.turn << " scaled " << c.scale << " from (" << c.u << ", " << c.v << ") for "
       << c.count;
}

class SpanLoops : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanLoops, MatchTheSamplingAndBlendingTheyStandFor) {
  const SpanCase& c = GetParam();
  std::vector<uint32_t> texels;
  const span::TexelGrid texture = TestTexture(c.texture, texels);
  const span::BilinearTexture prepared(texture);
  const span::SpanStep step{c.u, c.v, static_cast<int32_t>(std::lround(std::cos(c.turn) * c.scale * 65536)),
                            static_cast<int32_t>(std::lround(std::sin(c.turn) * c.scale * 65536))};
  std::mt19937 random(11);
  std::vector<uint32_t> under(c.count);
  for (uint32_t& pixel : under) pixel = random() | 0xFF000000u;
  for (engine::Color color :
       {engine::Color::White(), engine::Color{1, 0.8f, 0.8f, 0.8f}, engine::Color{0.5f, 1, 0.25f, 1}}) {
    const span::Tint tint(color);
    // Both loops blend in place, so each tint starts again from fresh copies, and `under` keeps
    // the destination that the expected values need.
    std::vector<uint32_t> nearest = under, bilinear = under;
    span::Nearest(nearest.data(), c.count, texture, step, tint);
    span::Bilinear(bilinear.data(), c.count, prepared, step, tint);
    for (int i = 0; i < c.count; ++i) {
      // Multiplying gives the same position as adding the step i times, since these are whole
      // numbers and no rounding builds up.
      int32_t u = step.u + step.du * i, v = step.v + step.dv * i;
      ASSERT_EQ(nearest[i], PlainOver(under[i], PlainTint(PlainNearest(texture, u, v), tint)))
          << "nearest, pixel " << i;
      ASSERT_EQ(bilinear[i], PlainOver(under[i], PlainTint(PlainBilinear(texture, u, v), tint)))
          << "bilinear, pixel " << i;
    }
  }
}

// The cases start inside and outside the texture. The one from row -3 with a turn of -1.2 moves
// further up with each pixel, so its rows stay clamped to the first. Several lengths aren't
// multiples of four, which covers leftover pixels. The index goes into the name because textures
// repeat and test names must be unique.
INSTANTIATE_TEST_SUITE_P(SoftwareBackend, SpanLoops,
                         ::testing::Values(SpanCase{"flat", 0.3, 1.0, -40000, 20000, 300},
                                           SpanCase{"flat", 2.0, 0.37, 39 << 16, 5 << 16, 99},
                                           SpanCase{"flat", 0, 1.0, 3 << 16, 7 << 16, 37},  // a row as it is
                                           SpanCase{"flat", 0, 1.0, 0x12345, 0x54321, 41},
                                           SpanCase{"flat", -1.2, 3.1, 20 << 16, -3 << 16, 257},
                                           SpanCase{"see-through", 0.7, 0.9, 0, 0, 45},
                                           SpanCase{"noise", 0.3, 1.0, -40000, 20000, 300},
                                           SpanCase{"noise", 4.0, 0.5, 30 << 16, 25 << 16, 7},
                                           SpanCase{"texel", 1.0, 0.1, -70000, 30000, 19}),
                         [](const auto& info) { return test::CaseName(info.param.texture, info.index); });

TEST(SoftwareBackend, BlendingFourAtATimeMatchesOneByOne) {
  std::mt19937 random(5);
  // 203 is 50 groups of four and 3 more, so the leftover pixels at the end are compared too.
  std::vector<uint32_t> src(203), under(203);
  for (size_t i = 0; i < src.size(); ++i) {
    // Runs of clear, opaque and see-through texels, as art has them.
    uint32_t alpha = std::array<uint32_t, 4>{0, 255, 255, static_cast<uint32_t>(random() & 0xFF)}[(i / 6) % 4];
    // Runs are 6 long, so some groups of four are all of one kind while others straddle two, as
    // pixels 4 to 7 do.
    src[i] = alpha << 24 | (random() & 0xFFFFFF);
    under[i] = random();
  }
  for (engine::Color color : {engine::Color::White(), engine::Color{0.3f, 0.6f, 1, 0.7f}}) {
    std::vector<uint32_t> fast = under, plain = under;
    span::Blend(fast.data(), src.data(), static_cast<int>(src.size()), span::Tint(color));
    span::BlendPortable(plain.data(), src.data(), static_cast<int>(src.size()), span::Tint(color));
    EXPECT_EQ(fast, plain);
  }
  std::vector<uint32_t> filled = under;
  span::Fill(filled.data(), static_cast<int>(filled.size()), 0x80FF8000u);
  for (size_t i = 0; i < filled.size(); ++i) ASSERT_EQ(filled[i], PlainOver(under[i], 0x80FF8000u)) << i;
}

/// The phone on a 9:32 page, bars of 80 pixels above and below (the view 90 x 160 between them).
struct Letterboxed {
  SoftwareBackend surface;
  explicit Letterboxed(bool keeps) {
    surface.SetKeepsPictures(keeps);
    surface.SetBarsFollowView(true);
    // The 720 x 1280 view shrinks to an eighth, 90 x 160, which leaves (320 - 160) / 2 = 80 rows
    // for each bar.
    surface.Resize(90, 320, engine::ViewFit::For(engine::FitMode::Letterbox, 90, 320));
  }
  /// The view's top row half red, half green, the rest white, under a dimmer of `dim`.
  void Draw(float dim, const std::optional<std::vector<engine::ClipRect>>& damage) {
    // These are view units, and so is the damage: the border at 360 lands on window column 45. The
    // blue clear further down lies under all of it, so blue in a bar would mean the bar took the
    // backdrop's colour.
    DrawList list;
    list.Add(ViewQuad(0, 0, 360, 640, {1, 0, 0}));
    list.Add(ViewQuad(360, 0, 720, 640, {0, 1, 0}));
    list.Add(ViewQuad(0, 640, 720, 1280, {1, 1, 1}));
    list.Add(ViewQuad(0, 0, 720, 1280, {0, 0, 0, dim}));
    if (damage) {
      surface.BeginPartialFrame(*damage);
    } else {
      surface.BeginFrame();
    }
    surface.Clear({0, 0, 1});
    surface.Draw(list);
    surface.EndFrame();
  }
  // Looks for exactly this box, in window pixels. An area that merely contains or overlaps it
  // doesn't count.
  bool Lists(const engine::PixelBox& box) const {
    const auto& areas = surface.FrameAreas();
    return std::find(areas.begin(), areas.end(), box) != areas.end();
  }
};

TEST(SoftwareBackend, BarsThatFollowTheViewTakeItsEdgesColourAndItsDimmer) {
  const engine::PixelBox above{0, 0, 90, 80}, below{0, 240, 90, 320};
  Letterboxed kept(true);
  kept.Draw(0, std::nullopt);
  EXPECT_TRUE(test::Near(kept.surface.Pixel(45, 10), 0xFF808000)) << "the mean of the top row, not the backdrop";
  EXPECT_PIXEL(kept.surface.Pixel(5, 310), 0xFFFFFFFF);
  // Something in the middle of the view: the bars stay as they were and go nowhere.
  kept.Draw(0, std::vector{engine::ClipRect{{300, 500}, {400, 700}}});
  EXPECT_FALSE(kept.Lists(above) || kept.Lists(below));
  // A dimmer over the whole view darkens the bars with it, as a whole frame of it draws them.
  const std::vector whole{engine::ClipRect{{0, 0}, {720, 1280}}};
  kept.Draw(0.5f, whole);
  EXPECT_TRUE(kept.Lists(above) && kept.Lists(below));
  EXPECT_TRUE(test::Near(kept.surface.Pixel(45, 10), 0xFF404000));
  Letterboxed drawnWhole(false);
  drawnWhole.Draw(0.5f, std::nullopt);
  // Samples the outermost row of each bar and the row next to the view, at both ends and in the
  // middle, so a bar that is only partly darkened is caught.
  for (int y : {0, 79, 240, 319}) {
    for (int x : {0, 45, 89}) EXPECT_PIXEL(kept.surface.Pixel(x, y), drawnWhole.surface.Pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
