#include "engine/app/grown_up_gate.h"

#include <algorithm>

#include "engine/app/key_play.h"
#include "engine/app/screen_quads.h"
#include "engine/app/tiny_font.h"
#include "engine/app/toddler_lock.h"
#include "engine/core/log.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

// The dots keep clear of the view's edges, of the note and of each other,
// so that one finger never covers two.
constexpr float kEdge = 24;
constexpr float kApart = 3 * GrownUpGate::kDotRadius;
constexpr float kRingGap = 10;  // between what the ring goes round and its band

float RingRadius(float halfSide) { return halfSide + kRingGap + kRingWidth / 2; }

constexpr Color kDim{0.05f, 0.05f, 0.12f, 0.72f};
constexpr Color kDotColor{0.16f, 0.33f, 0.86f, 1};
constexpr Color kDotDone{0.2f, 0.65f, 0.3f, 1};
constexpr Color kDotEdge{1, 1, 1, 1};
constexpr Color kPipColor{1, 1, 1, 1};
constexpr float kPipRadius = 7;
constexpr int kNumeralScale = 6;
constexpr Color kNoteGround{0.1f, 0.1f, 0.2f, 0.85f};
constexpr std::string_view kOwnNote = "touch 1 2 3";
constexpr int kOwnNoteScale = 5;

// Mixed into the engine's seed: the dots come up elsewhere in every run of
// the program (a windowed engine is seeded from the clock), alike in every
// headless run of one seed, and the game's own draws stay as they were.
constexpr uint64_t kMix = 0x67617465;

uint64_t SeedFrom(Random engineRandom) {
  return (uint64_t{engineRandom.NextU32()} << 32 | engineRandom.NextU32()) ^ kMix;
}

}  // namespace

GrownUpGate::GrownUpGate(InputRouter& router, RenderSystem* render, std::function<std::string()> notePicture,
                         uint64_t seed)
    : _random(seed), _notePicture(std::move(notePicture)) {
  router.SetPressCatcher([this](const PointerEvent& press) { return CatchPress(press); });
  router.OnKey.Subscribe(this, &GrownUpGate::OnKey);
  if (render) render->AddScreenLayer([this](DrawList& list) { Draw(list); });
}

bool GrownUpGate::Ask(std::string what, std::function<void()> act) {
  if (Showing()) {
    Log::Info("grown-up's gate: already open; '" + what + "' is not asked for");
    return false;
  }
  _what = std::move(what);
  _act = std::move(act);
  _touched = 0;
  _shownAt = GameTime();
  PlaceDots();
  Log::Info("grown-up's gate: touch the dots 1, 2, 3 to " + _what);
  return true;
}

void GrownUpGate::PlaceDots() {
  const float r = kDotRadius;
  const float top = kNote.Max().y + r + kEdge;
  while (static_cast<int>(_dots.size()) < kDots) {
    const Vector2 p{_random.Range(r + kEdge, kViewWidth - r - kEdge), _random.Range(top, kViewHeight - r - kEdge)};
    if (std::all_of(_dots.begin(), _dots.end(), [&](Vector2 d) { return (d - p).Length() >= kApart; }))
      _dots.push_back(p);
  }
}

bool GrownUpGate::CatchPress(const PointerEvent& press) {
  if (!Showing()) return false;
  // A key's tap: the key itself already closed the step (OnKey), or came
  // before it opened; either way it presses nothing under the dots.
  if (press.pointer == kKeyboardPointer) return true;
  if ((press.position - _dots[static_cast<size_t>(_touched)]).Length() > kDotRadius) {
    Close("another touch");
    return true;
  }
  if (++_touched < kDots) return true;
  std::function<void()> act = std::move(_act);
  const std::string what = _what;
  _dots.clear();
  Log::Info("grown-up's gate: passed, to " + what);
  _acting = true;
  Guard(act, [&] { return "a grown-up's " + what; });
  _acting = false;
  return true;
}

void GrownUpGate::OnKey(const KeyEvent& key) {
  if (Showing() && key.down) Close("a key");
}

void GrownUpGate::Close(const std::string& why) {
  Log::Info("grown-up's gate: closed by " + why + "; not to " + _what);
  _dots.clear();
  _act = nullptr;
}

void GrownUpGate::ShowRing(const Rect& around, float progress) {
  _rings.push_back({around.Center(), RingRadius(std::max(around.size.x, around.size.y) / 2), progress});
}

void GrownUpGate::Step() {
  _rings.clear();
  if (Showing() && GameTime() - _shownAt >= kDotsSeconds - 1e-9) Close("the time running out");
}

void GrownUpGate::Draw(DrawList& list) {
  for (const Ring& ring : _rings) AddRing(list, ring.centre, ring.radius, ring.progress);
  if (Showing()) DrawSecondStep(list);
}

void GrownUpGate::DrawSecondStep(DrawList& list) {
  list.Add(ScreenRectQuad({{0, 0}, {kViewWidth, kViewHeight}}, kDim, nullptr));
  const std::string wanted = _notePicture ? _notePicture() : "";
  if (wanted != _noteShown) {
    _noteShown = wanted;
    _note = wanted.empty() ? nullptr : AssetLoader<Sprite>::Load(wanted);
    if (!_note || !_note->Drawable()) _note = nullptr;
  }
  if (_note) {
    DrawQuad quad = ScreenRectQuad(kNote, Color::White(), _note->texture);
    quad.uvs = _note->Uvs();
    list.Add(std::move(quad));
  } else {
    if (!_ownNote) _ownNote = DrawTinyText(kOwnNote, kOwnNoteScale);
    list.Add(ScreenRectQuad(kNote, kNoteGround, nullptr));
    const Vector2 size{static_cast<float>(_ownNote->width), static_cast<float>(_ownNote->height)};
    list.Add(ScreenRectQuad({kNote.Center() - size * 0.5f, size}, Color::White(), _ownNote));
  }
  if (_numerals.empty()) {
    for (int n = 1; n <= kDots; ++n) _numerals.push_back(DrawTinyText(std::to_string(n), kNumeralScale));
  }
  const double left = std::clamp(1 - (GameTime() - _shownAt) / kDotsSeconds, 0.0, 1.0);
  for (int i = 0; i < kDots; ++i) {
    const Vector2 centre = _dots[static_cast<size_t>(i)];
    AddDisc(list, centre, kDotRadius + 5, kDotEdge);
    AddDisc(list, centre, kDotRadius, i < _touched ? kDotDone : kDotColor);
    // The numeral above, and as many pips below it: a child who can't read
    // numbers yet still can't be told the order by the pictures alone, but
    // a grown-up sees it at a glance.
    const std::shared_ptr<Texture>& numeral = _numerals[static_cast<size_t>(i)];
    const Vector2 size{static_cast<float>(numeral->width), static_cast<float>(numeral->height)};
    list.Add(ScreenRectQuad({centre - Vector2{size.x / 2, size.y * 0.85f}, size}, Color::White(), numeral));
    for (int pip = 0; pip <= i; ++pip) {
      const float x = centre.x + (static_cast<float>(pip) - static_cast<float>(i) / 2) * 3 * kPipRadius;
      AddDisc(list, {x, centre.y + kDotRadius * 0.5f}, kPipRadius, kPipColor);
    }
    // The next dot's ring empties as the time runs out.
    if (i == _touched) AddRing(list, centre, RingRadius(kDotRadius + 5), static_cast<float>(left));
  }
}

GrownUpGate& InstallGrownUpGate(Engine& engine, std::function<std::string()> notePicture) {
  InputRouter* router = engine.FindSystem<InputRouter>();
  return engine.AddSystem(
      Phase::Input, std::make_unique<GrownUpGate>(*router, engine.FindSystem<RenderSystem>(), std::move(notePicture),
                                                  SeedFrom(engine.GetRandom())));
}

GrownUpGate* CurrentGate() { return Engine::HasCurrent() ? Engine::Current().FindSystem<GrownUpGate>() : nullptr; }

namespace {

bool Passes(Gated when) {
  const GrownUpGate* gate = CurrentGate();
  return (gate && gate->Acting()) || (when == Gated::UnderLock && !CurrentToddlerLock());
}

}  // namespace

bool PassedGate(Gated when) {
  if (Passes(when)) return true;
  Log::Info(when == Gated::Always ? "grown-up's gate: this is for grown-ups; hold the button for three seconds"
                                  : "toddler lock: this is for grown-ups; hold the button for three seconds");
  return false;
}

void BehindGate(const std::string& what, Gated when, std::function<void()> act) {
  if (Passes(when)) {
    act();
    return;
  }
  GrownUpGate* gate = CurrentGate();
  if (!gate) {
    Log::Warning("grown-up's gate: none in this program; not to " + what);
    return;
  }
  gate->Ask(what, std::move(act));
}

}  // namespace engine
