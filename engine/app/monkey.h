// The monkey (--monkey N): a toddler let loose on the headless game, and the
// watch kept over its run. It taps anywhere and on whatever button is on
// screen, in bursts of several fingers in one frame, drags the sliders,
// holds for 0.1 to 10 s, keeps a pointer down and drags it about, rests up
// to five fingers at once, mashes keys, presses one arrow again and again,
// goes to the settings and back, to the menu and back, and looks away for a
// while now and then. Without the toddler lock it never touches the quit
// button; under the lock nothing is out of its reach: it holds the buttons
// behind the grown-up's gate, the quit button among them, lies on the
// keyboard with Escape held and types any letter, and the run fails if the
// game quits or opens an address. Its input goes through the input queue like a
// real finger's. It draws from a random generator of its own, so the game's
// random numbers are the same as in a run without it, and one seed always
// plays the same run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/game_description.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/rect.h"

namespace engine {

class Monkey {
 public:
  /// What a toddler does; each kind counts as one action per tap, drag,
  /// hold, key or pause.
  enum class Act { TapAnywhere, TapButton, TapNamed, Burst, ArrowRun, Drag, Hold, Wander, Fingers, Keys, Pause, Count };

  /// Plays `actions` actions chosen with random numbers seeded from `seed`,
  /// on the game's `targets`. `checkInvariants` is the game's own check (""
  /// while all holds), run after every frame; it may be empty. Without
  /// `keepAudioJournal` the audio journal is emptied after every frame, so a
  /// long run keeps no record nobody reads.
  Monkey(uint64_t seed, int actions, MonkeyTargets targets, std::function<std::string()> checkInvariants,
         bool keepAudioJournal);

  /// Before the frame at game time `now`: queues the presses, moves and
  /// releases due by then, choosing new actions from what is on screen.
  /// Has the frame drawn every fourth game second.
  void Feed(Engine& engine, double now);
  /// After the frame: "" while every invariant holds, else one line saying
  /// what broke. Checks that no error reached the log, the game's own
  /// invariants, that the microphone was never opened, and, once the last
  /// action of a run of 10,000 or more is over, that the heap beyond the
  /// decoded sound kept no trend of growth (not under AddressSanitizer). Under the toddler lock, also that the
  /// game neither quit nor opened an address. The log's
  /// warnings are tallied for the summary and the log emptied: a monkey run
  /// echoes no log line (the constructor turns the echo off).
  std::string AfterFrame(Engine& engine);
  /// Whether a run of `actions` compares its memory early and late: short
  /// runs haven't filled their caches by their second tenth, and
  /// AddressSanitizer holds freed memory back (and reports leaks itself at
  /// exit).
  static bool ComparesMemory(int actions);
  /// Every action played, its gesture over, and the settling time passed.
  bool Finished(double now) const;

  int Played() const { return _played; }
  /// One line: actions per kind, game time, frames, the heap beyond the
  /// decoded sound at the first and the last sample and its trend, under the
  /// lock how often the gate's second step came up, and the warnings the
  /// game logged, the most frequent first.
  std::string Summary(double now) const;

  /// How fast the heap beyond the decoded sound may grow, in bytes an
  /// action: the slope of the line fitted to its samples at the starts of
  /// MonkeyTargets::memoryScene after the first tenth of the actions (caches
  /// have filled by then). The clips the sound families keep depend on what
  /// was played last, in which language, and swing by megabytes; what is
  /// left grows only with a leak. 100 clean runs of 20,000 actions gave at
  /// most a few bytes an action.
  static constexpr double kMostBytesPerAction = 100;
  /// Game seconds after the last action before the run ends.
  static constexpr double kSettleSeconds = 3;

 private:
  using Input = std::variant<PointerEvent, KeyEvent>;
  struct Pending {
    double at;
    Input event;
  };

  void Choose(double now);
  /// Queues `event` for the frame at game time `at`, after what is queued for it.
  void Schedule(double at, Input event);
  /// Queues a tap (press now, release `hold` seconds later) with `finger`.
  void Tap(Vector2 view, double now, int finger, double hold = 0);
  /// A point in the view that is not on the quit button.
  Vector2 AnyPoint();
  /// The centre of a random button or slider that a press there reaches.
  std::optional<Vector2> AnyButton();
  /// One of the names at random; "" for none.
  std::string Some(const std::vector<std::string>& names);
  /// The tap point of the named object, when it is active and on screen
  /// and not on the quit button.
  std::optional<Vector2> Named(const std::string& name) const;
  /// Where a long press goes: under the lock often one of the gated
  /// buttons, else a button or anywhere.
  Vector2 HoldPoint();
  /// A pointer pressed at `from`, moved to random points for `seconds`, let go.
  void Wander(Vector2 from, double now, int finger, double seconds);
  /// Whether a press at `view` would land on (or near) the quit button, as
  /// it stood when the current action was chosen.
  bool OnQuitButton(Vector2 view) const;
  void Count(Act act, int times = 1);
  /// The slope of the line fitted to the memory samples, in bytes an
  /// action; none with fewer than ten samples.
  std::optional<double> MemoryTrend() const;

  Random _random;
  bool _locked = false;  // whether the toddler lock is on, as seen at the last choice
  int _actions;
  MonkeyTargets _targets;
  int _played = 0;
  double _next = 0;               // game time of the next action
  std::optional<Rect> _quit;      // around the quit button, while it is on screen
  std::vector<Pending> _pending;  // in time order
  std::array<int, static_cast<size_t>(Act::Count)> _tally{};
  std::function<std::string()> _check;
  bool _keepJournal;
  int _addressesBefore;  // addresses this process had opened before the monkey came (a test forks it)
  uint64_t _frames = 0;
  int _gateShown = 0;  // times the grown-up's gate showed its dots
  bool _gateWasShowing = false;
  std::map<std::string, int> _warnings;  // by text
  int _warningCount = 0;
  struct MemorySample {
    int played;    // actions played by then
    double bytes;  // the heap beyond the decoded sound
  };
  std::vector<MemorySample> _memory;  // after the first tenth of the actions, in time order
  std::string _lastScene;             // the active scene after the last frame
  double _finishedAt = -1;            // game time of the last action's end, -1 until then
};

/// The resident set size of this process in megabytes; none where the
/// platform doesn't tell.
std::optional<double> ResidentMegabytes();
/// The memory the allocator has handed out and not had back, in megabytes:
/// what a leak grows, where the resident set also keeps what the allocator
/// holds for reuse. The resident set where the allocator can't tell.
std::optional<double> MemoryInUseMegabytes();
/// MemoryInUseMegabytes less the samples of every clip alive
/// (AudioClip::BytesHeld), which come and go with what the game caches.
std::optional<double> MemoryBeyondSoundMegabytes();

}  // namespace engine
