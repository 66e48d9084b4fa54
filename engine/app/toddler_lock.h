// The toddler lock's way out and its sign. While the lock is on, keys and
// the window's close button stay in the game (the window loop grabs them);
// a grown-up ends the program by holding Escape alone for three seconds or
// by typing the word "quit", as a note at the top of the view says, in the
// game's language; either opens the grown-up's gate (grown_up_gate.h), whose
// second step then quits. Buttons that leave the game (GrownUpHold) take the
// same three-second hold. A ring fills around what is held. The gestures
// live here, on the engine's keys and clock, so headless runs can test them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

namespace engine {

class InputRouter;
class RenderSystem;
struct Sprite;

class ToddlerLock : public System {
 public:
  static constexpr double kHoldSeconds = 3;
  static constexpr std::string_view kWord = "quit";
  /// Where the note to grown-ups lies, in view pixels: at the top, between
  /// the corners where the screens keep their buttons. Its left square holds
  /// the Escape ring.
  static constexpr Rect kNote{{134, 6}, {460, 100}};

  /// Listens to the router's keys; with a render system, shows the note and
  /// the rings on its screen layer. Both must live as long as the lock (the
  /// engine owns all three). `notePicture` names the note's picture in the
  /// game's language now ("pictures/ui/lock_note_en"); without one, or when it
  /// can't be loaded, an English note of the engine's own is shown.
  ToddlerLock(InputRouter& router, RenderSystem* render, std::function<std::string()> notePicture = {});

  /// Opens the gate to end the program (Engine::Quit) once Escape has been
  /// the only key held for kHoldSeconds of game time, or the word is typed
  /// (in any letter case: Shift and Caps Lock don't break it).
  void Step() override;

  /// How far the Escape hold has come, 0 to 1.
  float EscapeProgress() const;

  /// A page was opened for a grown-up: the window stops holding on to the
  /// keyboard, the pointer and the top of the screen, so the browser comes
  /// forward, until the game has the focus again (Resume).
  void StepAside();
  /// Whether the lock has stepped aside for a page.
  bool SteppedAside() const { return _aside; }
  /// The game has the focus again after stepping aside: the lock holds again.
  void Resume();

 private:
  void OnKey(const KeyEvent& key);
  void Draw(DrawList& list);
  void DrawNote(DrawList& list);
  void Leave(const std::string& how);

  std::set<std::string, std::less<>> _held;  // folded key names
  std::optional<double> _escapeAloneSince;
  std::string _typed;  // the last letters typed, at most as many as the word has
  bool _aside = false;
  std::function<std::string()> _notePicture;
  std::optional<std::string> _noteShown;  // the picture asked for, "" for none; unset before the first frame
  std::shared_ptr<Sprite> _note;
  std::vector<std::shared_ptr<Texture>> _ownNote;  // its lines, made on first use
};

/// Adds the lock to the engine at Phase::Input, after the input router
/// (which must be installed) and a grown-up's gate (made here when there is
/// none), with its note on the render system if there is one.
ToddlerLock& InstallToddlerLock(Engine& engine, std::function<std::string()> notePicture = {});

/// The current engine's lock, or nullptr when it has none.
ToddlerLock* CurrentToddlerLock();

}  // namespace engine
