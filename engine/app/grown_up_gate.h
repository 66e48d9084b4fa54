// The grown-up's gate: one mechanism in front of everything that leaves the
// child's world (quitting, opening an address, changing what is stored
// under the toddler lock, the parent's corner, the recording mode). Its
// first step is a hold of ToddlerLock::kHoldSeconds on a button that counts
// only while the pointer stays on it (GrownUpHold), or Escape held alone, or
// the word typed; its second step, shown on screen with the ring and a note
// in the game's language, is three numbered dots at random places, touched
// in order within kDotsSeconds. Any other touch or key closes the second
// step and nothing happens. A toddler passes neither step by chance; a
// grown-up who reads the screen passes both in about five seconds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

namespace engine {

class InputRouter;
class RenderSystem;
struct Sprite;

/// When a gated button's click needs the gate.
enum class Gated {
  UnderLock,  // only while the toddler lock is on: the leaving buttons, the gear
  Always,     // with or without the lock: the parent's corner
};

class GrownUpGate : public System {
 public:
  static constexpr int kDots = 3;
  static constexpr double kDotsSeconds = 10;
  /// The dots' size in view pixels: big enough for a grown-up's finger,
  /// small enough that a toddler's random taps rarely land on one.
  static constexpr float kDotRadius = 56;
  /// Where the second step's note lies (the toddler lock's note's place).
  static constexpr Rect kNote{{134, 6}, {460, 100}};

  /// Takes presses from the router before the game does while the dots
  /// show, and listens to its keys; with a render system, draws the rings
  /// and the second step on its screen layer. `notePicture` names the second
  /// step's note in the game's language now ("pictures/ui/gate_note_en");
  /// without one, or when it can't be loaded, an English note of the
  /// engine's own is shown. The router and the render system must live as
  /// long as the gate (the engine owns all three). `seed` places the dots.
  GrownUpGate(InputRouter& router, RenderSystem* render, std::function<std::string()> notePicture = {},
              uint64_t seed = 1);

  /// Shows the second step; once its dots are touched in order, runs `act`
  /// as a grown-up's (Acting() is true inside it, its exceptions are logged).
  /// `what` names the act in the log. While the dots already show, a second
  /// ask is refused (false): one gate passed runs one act.
  bool Ask(std::string what, std::function<void()> act);
  /// Whether the second step is on screen.
  bool Showing() const { return !_dots.empty(); }
  /// Whether a passed gate's act is running now.
  bool Acting() const { return _acting; }
  /// Where the dots are, in the order they are to be touched; empty while
  /// the second step is not shown.
  const std::vector<Vector2>& Dots() const { return _dots; }
  /// How many dots have been touched so far.
  int Touched() const { return _touched; }

  /// Shows a ring around a view rectangle in this frame, filled `progress` (0 to 1) of the way round.
  void ShowRing(const Rect& around, float progress);

  /// Ends the second step when its time is up; starts the frame's rings afresh.
  void Step() override;

 private:
  struct Ring {
    Vector2 centre;
    float radius = 0;
    float progress = 0;
  };

  bool CatchPress(const PointerEvent& press);
  void OnKey(const KeyEvent& key);
  void Close(const std::string& why);
  void PlaceDots();
  void Draw(DrawList& list);
  void DrawSecondStep(DrawList& list);

  Random _random;
  std::vector<Vector2> _dots;
  int _touched = 0;
  double _shownAt = 0;
  std::string _what;
  std::function<void()> _act;
  bool _acting = false;
  std::vector<Ring> _rings;
  std::function<std::string()> _notePicture;
  std::optional<std::string> _noteShown;  // the picture asked for, "" for none; unset before the first showing
  std::shared_ptr<Sprite> _note;
  std::shared_ptr<Texture> _ownNote;                // made on first use
  std::vector<std::shared_ptr<Texture>> _numerals;  // "1" to "3", made on first use
};

/// Adds the gate to the engine at Phase::Input, after the input router
/// (which must be installed), drawing on the render system if there is one,
/// its dots placed by numbers drawn from the engine's seed (without drawing
/// from the engine's own random numbers).
GrownUpGate& InstallGrownUpGate(Engine& engine, std::function<std::string()> notePicture = {});

/// The current engine's gate, or nullptr when it has none.
GrownUpGate* CurrentGate();

/// Whether what a gated click does may happen now: inside a passed gate's
/// act; without the toddler lock also for a button gated only under it.
/// Without a gate in the engine, everything gated `UnderLock` passes. A
/// refusal says so in the log.
bool PassedGate(Gated when = Gated::UnderLock);

/// Runs `act` behind the gate: at once when PassedGate(when) already holds,
/// else after the second step (GrownUpGate::Ask). Without a gate in the
/// engine, an act gated Always never runs (with a log line).
void BehindGate(const std::string& what, Gated when, std::function<void()> act);

}  // namespace engine
