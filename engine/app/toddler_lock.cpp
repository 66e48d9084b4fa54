/*
 * Tracks held and typed keys so that a grown-up can quit the game, and draws the note and rings
 * that go with it. OnKey notes since when Escape has been the sole key down and which letters came
 * last; a finished word leaves at once, a long enough hold leaves from Step. Step also empties the
 * ring list, so ShowRing must be called again after each Step for a ring to stay. Draw runs as a
 * screen layer of the RenderSystem and reads this state.
 */
#include "engine/app/toddler_lock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/app/key_play.h"
#include "engine/app/tiny_font.h"
#include "engine/core/log.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_router.h"

namespace engine {
namespace {

constexpr std::string_view kEscape = "ESCAPE";  // folded, as FoldKeyName writes it

// The engine's own note, for a game that names no picture: two lines of the
// tiny font, as tall as the game's note writes its letters.
constexpr std::array<std::string_view, 2> kOwnNote = {"hold Esc", "or type quit"};
constexpr int kOwnNoteScale = 4;
constexpr Color kNoteGround{0.1f, 0.1f, 0.2f, 0.7f};

// The rings: a faint track, and the part held so far in bright yellow.
constexpr int kRingSegments = 48;
constexpr float kRingWidth = 9;
constexpr float kRingGap = 8;  // between a held button's edge and its ring
constexpr Color kRingTrack{1, 1, 1, 0.35f};
constexpr Color kRingFill{1, 0.83f, 0.1f, 1};

constexpr float kEscapeRingRadius = 34;  // in the note's left square

// Corners go bottom left, bottom right, top right, top left, and the uvs follow that order, with v
// growing downwards as y does. Rings and the note's ground pass no texture.
DrawQuad ScreenQuad(std::array<Vector2, 4> corners, Color color, std::shared_ptr<Texture> texture) {
  DrawQuad quad;
  quad.texture = std::move(texture);
  quad.corners = corners;
  quad.uvs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};
  quad.color = color;
  quad.sortingLayer = std::numeric_limits<int>::max();  // over everything the game draws
  return quad;
}

DrawQuad ScreenRectQuad(const Rect& rect, Color color, std::shared_ptr<Texture> texture) {
  const Vector2 a = rect.min, b = rect.Max();
  return ScreenQuad({Vector2{a.x, b.y}, b, Vector2{b.x, a.y}, a}, color, std::move(texture));
}

/// A ring of segments from the top, clockwise, `fraction` of the way round.
void AddArc(DrawList& list, Vector2 centre, float radius, float fraction, Color color) {
  // A fraction of 0.5 draws 24 of the 48 segments; 0.51 draws 25, the last cut short at `end`; 0
  // draws none.
  const float end = std::clamp(fraction, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
  const float step = 2 * std::numbers::pi_v<float> / kRingSegments;
  const float inner = radius - kRingWidth / 2, outer = radius + kRingWidth / 2;
  auto at = [&](float r, float angle) {
    return Vector2{centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)};
  };
  // The small margin avoids an extra sliver when rounding in the repeated additions leaves `from`
  // just below `end`.
  for (float from = 0; from < end - 1e-4f; from += step) {
    const float to = std::min(from + step, end);
    list.Add(ScreenQuad({at(inner, from), at(outer, from), at(outer, to), at(inner, to)}, color, nullptr));
  }
}

void AddRing(DrawList& list, Vector2 centre, float radius, float progress) {
  AddArc(list, centre, radius, 1, kRingTrack);
  AddArc(list, centre, radius, progress, kRingFill);
}

}  // namespace

// Without a RenderSystem the keys still work and nothing is drawn. The layer captures `this`, so
// the lock must live as long as the layer can be called.
ToddlerLock::ToddlerLock(InputRouter& router, RenderSystem* render, std::function<std::string()> notePicture)
    : _notePicture(std::move(notePicture)) {
  router.OnKey.Subscribe(this, &ToddlerLock::OnKey);
  if (render) render->AddScreenLayer([this](DrawList& list) { Draw(list); });
}

void ToddlerLock::OnKey(const KeyEvent& key) {
  const std::string name = FoldKeyName(key.key);
  if (key.down) {
    _held.insert(name);
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
      _typed += static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
      // Keeps only the last kWord.size() letters, so wrong letters before the word don't matter. A
      // key that is not a single letter, such as a digit, starts the word afresh.
      if (_typed.size() > kWord.size()) _typed.erase(0, _typed.size() - kWord.size());
      if (_typed == kWord) Leave("typed the word");
    } else {
      _typed.clear();
    }
  } else {
    _held.erase(name);
  }
  const bool escapeAlone = _held.size() == 1 && _held.contains(kEscape);
  // A second key cancels the hold. When it is let go with Escape still down, the time starts again
  // from zero; further events with Escape alone keep the first start time.
  if (!escapeAlone) {
    _escapeAloneSince.reset();
  } else if (!_escapeAloneSince) {
    _escapeAloneSince = GameTime();
  }
}

void ToddlerLock::Step() {
  _rings.clear();
  // Frame times added up can land a hair below kHoldSeconds; the tolerance avoids waiting one
  // frame more.
  if (_escapeAloneSince && GameTime() - *_escapeAloneSince >= kHoldSeconds - 1e-9) Leave("held Escape");
}

float ToddlerLock::EscapeProgress() const {
  if (!_escapeAloneSince) return 0;
  return static_cast<float>(std::clamp((GameTime() - *_escapeAloneSince) / kHoldSeconds, 0.0, 1.0));
}

// The longer side sets the radius: around a 100 x 60 button it is 50 + 8 + 4.5 = 62.5, which puts
// the ring's inner edge at 58, 8 beyond the button's edge.
void ToddlerLock::ShowRing(const Rect& around, float progress) {
  _rings.push_back({around.Center(), std::max(around.size.x, around.size.y) / 2 + kRingGap + kRingWidth / 2, progress});
}

// _grownUp is true while `act` runs, so that code called from it can tell this press from others.
void ToddlerLock::ActAsGrownUp(const std::function<void()>& act) {
  _grownUp = true;
  Guard(act, [] { return std::string("a grown-up's press"); });
  _grownUp = false;
}

void ToddlerLock::Leave(const std::string& how) {
  // Step calls this again on each frame that Escape stays held, so the check keeps the goodbye to
  // one log line.
  if (Engine::Current().QuitRequested()) return;
  Log::Info("toddler lock: a grown-up " + how + "; goodbye");
  Engine::Current().Quit();
}

void ToddlerLock::Draw(DrawList& list) {
  DrawNote(list);
  const float square = kNote.size.y;
  AddRing(list, {kNote.min.x + square / 2, kNote.min.y + square / 2}, kEscapeRingRadius, EscapeProgress());
  for (const Ring& ring : _rings) AddRing(list, ring.centre, ring.radius, ring.progress);
}

void ToddlerLock::DrawNote(DrawList& list) {
  const std::string wanted = _notePicture ? _notePicture() : "";
  if (wanted != _noteShown) {
    // Remembered before loading, so a picture that fails to load isn't tried again on every draw,
    // only when the name changes.
    _noteShown = wanted;
    _note = wanted.empty() ? nullptr : AssetLoader<Sprite>::Load(wanted);
    if (!_note || !_note->Drawable()) _note = nullptr;
    if (!_note && _ownNote.empty()) {
      for (std::string_view line : kOwnNote) _ownNote.push_back(DrawTinyText(line, kOwnNoteScale));
    }
  }
  if (_note) {
    DrawQuad quad = ScreenRectQuad(kNote, Color::White(), _note->texture);
    // Replaces the whole-texture uvs from ScreenQuad with the sprite's own.
    quad.uvs = _note->Uvs();
    list.Add(std::move(quad));
    return;
  }
  list.Add(ScreenRectQuad(kNote, kNoteGround, nullptr));
  const float left = kNote.min.x + kNote.size.y;  // after the Escape ring's square
  // Centres the lines as a block, taking them all to be as high as the first: at scale 4 the two
  // take 2 * 40 = 80.
  float top = kNote.min.y + (kNote.size.y - static_cast<float>(_ownNote.size() * _ownNote[0]->height)) / 2;
  for (const std::shared_ptr<Texture>& line : _ownNote) {
    const Vector2 size{static_cast<float>(line->width), static_cast<float>(line->height)};
    list.Add(ScreenRectQuad({{left, top}, size}, Color::White(), line));
    top += size.y;
  }
}

// The InputRouter must already be in the engine, since its pointer is dereferenced unchecked. A
// RenderSystem added later isn't found, and the lock then draws nothing.
ToddlerLock& InstallToddlerLock(Engine& engine, std::function<std::string()> notePicture) {
  InputRouter* router = engine.FindSystem<InputRouter>();
  return engine.AddSystem(
      Phase::Input, std::make_unique<ToddlerLock>(*router, engine.FindSystem<RenderSystem>(), std::move(notePicture)));
}

// Callers must allow for nullptr: there may be no current engine, or one without a lock.
ToddlerLock* CurrentToddlerLock() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<ToddlerLock>() : nullptr;
}

}  // namespace engine
