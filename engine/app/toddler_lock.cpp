/*
 * Lets a grown-up out of the locked game in two ways: holding Escape with no other key down, or
 * typing the word. OnKey keeps the held keys and the latest letters, and Step measures the hold in
 * game time. Both ways end in Leave, which doesn't quit itself but asks the grown-up gate, whose
 * callback does. On the screen layer Draw shows the note with a ring for the hold's progress, and
 * gives way while the gate is showing.
 */
#include "engine/app/toddler_lock.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/app/grown_up_gate.h"
#include "engine/app/key_play.h"
#include "engine/app/screen_quads.h"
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

constexpr float kEscapeRingRadius = 34;  // in the note's left square

/// Keys that change what the others type, and never break the word.
bool IsModifier(std::string_view folded) {
  // Part of the name is enough for Shift, so a name that also says left or right counts.
  return folded.find("SHIFT") != std::string_view::npos || folded == "CAPSLOCK";
}

}  // namespace

// The router and the screen layer both keep a pointer to this lock, so it must live as long as
// they may call it. Without a render system nothing is drawn, but the keys still work.
ToddlerLock::ToddlerLock(InputRouter& router, RenderSystem* render, std::function<std::string()> notePicture)
    : _notePicture(std::move(notePicture)) {
  router.OnKey.Subscribe(this, &ToddlerLock::OnKey);
  if (render) render->AddScreenLayer([this](DrawList& list) { Draw(list); });
}

void ToddlerLock::OnKey(const KeyEvent& key) {
  const std::string name = FoldKeyName(key.key);
  if (key.down) {
    // A set, so a repeated key-down for a held key adds nothing. Modifiers go in too: Escape with
    // Shift down is not Escape alone.
    _held.insert(name);
    if (IsModifier(name)) {
      // Shift or Caps Lock for capitals: the letters typed with them still count.
    } else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
      _typed += static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
      // Keeps only as many letters as the word has, so the word counts after any others: with
      // "quit" as the word, "aquit" is cut to "quit" and matches.
      if (_typed.size() > kWord.size()) _typed.erase(0, _typed.size() - kWord.size());
      if (_typed == kWord) Leave("typed the word");
    } else {
      // Any other key breaks the word: "qu", a digit, "it" doesn't count.
      _typed.clear();
    }
  } else {
    _held.erase(name);
  }
  const bool escapeAlone = _held.size() == 1 && _held.contains(kEscape);
  if (!escapeAlone) {
    _escapeAloneSince.reset();
  } else if (!_escapeAloneSince) {
    _escapeAloneSince = GameTime();
  }
}

void ToddlerLock::Step() {
  // The tiny allowance accepts a hold that rounding in the game time leaves a hair short.
  if (_escapeAloneSince && GameTime() - *_escapeAloneSince >= kHoldSeconds - 1e-9) {
    _escapeAloneSince.reset();  // once the gate closes, Escape is held again from nothing
    Leave("held Escape");
  }
}

// The share of the hold that is done, for the ring: 0 with no hold running, 0.5 halfway through
// kHoldSeconds, and never above 1.
float ToddlerLock::EscapeProgress() const {
  if (!_escapeAloneSince) return 0;
  return static_cast<float>(std::clamp((GameTime() - *_escapeAloneSince) / kHoldSeconds, 0.0, 1.0));
}

void ToddlerLock::StepAside() {
  // Calling it again changes nothing, so each change of state gives one log line; Resume works the
  // same way.
  if (_aside) return;
  _aside = true;
  Log::Info("toddler lock: stepping aside for the page until the game has the focus again");
}

void ToddlerLock::Resume() {
  if (!_aside) return;
  _aside = false;
  Log::Info("toddler lock: the game has the focus again; the lock holds");
}

// Does nothing once a quit is under way or when there is no gate.
void ToddlerLock::Leave(const std::string& how) {
  if (Engine::Current().QuitRequested()) return;
  GrownUpGate* gate = CurrentGate();
  if (!gate) return;
  // `how` is captured by copy because the callback can run after this call has returned. Its two
  // wordings, "typed the word" and "held Escape", complete log lines that have rows of their own
  // in the Russian table, so they must change together.
  gate->Ask("quit (" + how + ")", [how] {
    Log::Info("toddler lock: a grown-up " + how + "; goodbye");
    Engine::Current().Quit();
  });
}

void ToddlerLock::Draw(DrawList& list) {
  // The gate's second step shows its own note in this place.
  if (const GrownUpGate* gate = CurrentGate(); gate && gate->Showing()) return;
  DrawNote(list);
  // The ring sits in the middle of a square as wide as the note is high, at the note's left end.
  const float square = kNote.size.y;
  AddRing(list, {kNote.min.x + square / 2, kNote.min.y + square / 2}, kEscapeRingRadius, EscapeProgress());
}

void ToddlerLock::DrawNote(DrawList& list) {
  const std::string wanted = _notePicture ? _notePicture() : "";
  // Loads only when the wanted name changes, so a picture that fails to load isn't tried again on
  // every frame.
  if (wanted != _noteShown) {
    _noteShown = wanted;
    _note = wanted.empty() ? nullptr : AssetLoader<Sprite>::Load(wanted);
    if (!_note || !_note->Drawable()) _note = nullptr;
    // The own note is drawn once, the first time it is needed, and kept for later.
    if (!_note && _ownNote.empty()) {
      for (std::string_view line : kOwnNote) _ownNote.push_back(DrawTinyText(line, kOwnNoteScale));
    }
  }
  if (_note) {
    DrawQuad quad = ScreenRectQuad(kNote, Color::White(), _note->texture);
    // The sprite may be only a part of its texture, so its own coordinates replace those of the
    // whole.
    quad.uvs = _note->Uvs();
    list.Add(std::move(quad));
    return;
  }
  list.Add(ScreenRectQuad(kNote, kNoteGround, nullptr));
  const float left = kNote.min.x + kNote.size.y;  // after the Escape ring's square
  // Centres the lines as one block. Each is (9 + 1) * 4 = 40 high, so two take 80 and half of the
  // remaining height goes above them.
  float top = kNote.min.y + (kNote.size.y - static_cast<float>(_ownNote.size() * _ownNote[0]->height)) / 2;
  for (const std::shared_ptr<Texture>& line : _ownNote) {
    const Vector2 size{static_cast<float>(line->width), static_cast<float>(line->height)};
    list.Add(ScreenRectQuad({{left, top}, size}, Color::White(), line));
    top += size.y;
  }
}

// The gate is put in first if the engine has none, as Leave can do nothing without it. An
// InputRouter must be among the engine's systems by now, since it is dereferenced; the render
// system may be absent.
ToddlerLock& InstallToddlerLock(Engine& engine, std::function<std::string()> notePicture) {
  if (!engine.FindSystem<GrownUpGate>()) InstallGrownUpGate(engine);
  InputRouter* router = engine.FindSystem<InputRouter>();
  return engine.AddSystem(
      Phase::Input, std::make_unique<ToddlerLock>(*router, engine.FindSystem<RenderSystem>(), std::move(notePicture)));
}

ToddlerLock* CurrentToddlerLock() {
  // Nullptr without a running engine as well as without a lock; HasCurrent is asked before Current
  // is used.
  return Engine::HasCurrent() ? Engine::Current().FindSystem<ToddlerLock>() : nullptr;
}

}  // namespace engine
