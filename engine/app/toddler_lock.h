// The toddler lock's way out and its sign. While the lock is on, keys and
// the window's close button stay in the game (the window loop grabs them);
// a grown-up ends the program by holding Escape alone for three seconds or
// by typing the word "quit", as a note at the top of the view says, in the
// game's language. Buttons that leave the game (GrownUpHold) take the same
// three-second hold. A ring fills around what is held. The gestures live
// here, on the engine's keys and clock, so headless runs can test them.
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

  /// Ends the program (Engine::Quit) once Escape has been the only key held
  /// for kHoldSeconds of game time; typing the word ends it at once. Starts
  /// the frame's rings afresh.
  void Step() override;

  /// How far the Escape hold has come, 0 to 1.
  float EscapeProgress() const;
  /// Shows a ring around a view rectangle in this frame, filled `progress` (0 to 1) of the way round.
  void ShowRing(const Rect& around, float progress);

  /// Runs `act` as a grown-up's: inside it, GrownUpActing() is true.
  void ActAsGrownUp(const std::function<void()>& act);
  bool GrownUpActing() const { return _grownUp; }

 private:
  struct Ring {
    Vector2 centre;
    float radius = 0;
    float progress = 0;
  };

  void OnKey(const KeyEvent& key);
  void Draw(DrawList& list);
  void DrawNote(DrawList& list);
  void Leave(const std::string& how);

  std::set<std::string, std::less<>> _held;  // folded key names
  std::optional<double> _escapeAloneSince;
  std::string _typed;  // the last letters typed, at most as many as the word has
  std::vector<Ring> _rings;
  bool _grownUp = false;
  std::function<std::string()> _notePicture;
  std::optional<std::string> _noteShown;  // the picture asked for, "" for none; unset before the first frame
  std::shared_ptr<Sprite> _note;
  std::vector<std::shared_ptr<Texture>> _ownNote;  // its lines, made on first use
};

/// Adds the lock to the engine at Phase::Input, after the input router
/// (which must be installed), with its note on the render system if there is one.
ToddlerLock& InstallToddlerLock(Engine& engine, std::function<std::string()> notePicture = {});

/// The current engine's lock, or nullptr when it has none.
ToddlerLock* CurrentToddlerLock();

}  // namespace engine
