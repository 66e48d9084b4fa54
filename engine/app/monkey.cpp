/*
 * Plays a game with random taps, drags, holds and keys, and looks after a frame for signs that
 * something broke. Feed, called before the frame, lets Choose pick actions, whose events Schedule
 * puts into one queue ordered by time, then pushes the due ones into the engine's input.
 * AfterFrame, called once the frame has run, returns a message for a broken rule or an empty
 * string, and samples the heap on the way. The two share _played, _locked and _frames, so they
 * must take turns, Feed first. Once the actions are used up and the queue has drained, AfterFrame
 * judges the memory trend, Finished waits out kSettleSeconds, and Summary words the result.
 */
#include "engine/app/monkey.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/app/grown_up_gate.h"
#include "engine/app/toddler_lock.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/microphone_system.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// View pixels added on all four sides of the quit button, so that a random point just past its
// edge is refused too.
constexpr float kQuitMargin = 8;

// Relative weights, not percentages: they add up to 102, so TapButton comes up 30 times in 102.
// The index is the value of Monkey::Act, so a new act needs its weight at the same position.
constexpr int kWeights[] = {
    20,  // TapAnywhere
    30,  // TapButton
    14,  // TapNamed
    6,   // Burst
    10,  // ArrowRun
    8,   // Drag
    4,   // Hold
    2,   // Wander
    2,   // Fingers
    5,   // Keys
    1,   // Pause
};
// Catches a missing or extra entry, but not two entries in the wrong order.
static_assert(std::size(kWeights) == static_cast<size_t>(Monkey::Act::Count));
// Summary pairs these with _tally by index, so they follow the order of Monkey::Act as well.
constexpr const char* kActNames[] = {"anywhere", "button", "named",   "burst", "arrow", "drag",
                                     "hold",     "wander", "fingers", "keys",  "pause"};
static_assert(std::size(kActNames) == static_cast<size_t>(Monkey::Act::Count));
// Keys a child's hands land on; without the lock no Q, so that "quit" is
// never typed, and no Escape, the grown-up's key (kLockedKeys adds them).
constexpr const char* kKeys[] = {"A", "B", "C",    "D",     "E",  "F",    "G",     "H",      "I",        "J",  "K",
                                 "L", "M", "N",    "O",     "P",  "R",    "S",     "T",      "U",        "V",  "W",
                                 "X", "Y", "Z",    "0",     "1",  "2",    "3",     "4",      "5",        "6",  "7",
                                 "8", "9", "Left", "Right", "Up", "Down", "Space", "Return", "Keypad 5", "F1", "Tab"};
constexpr const char* kLockedKeys[] = {"Q", "Escape", "Left Shift", "CapsLock"};
constexpr float kLongestHold = 10;
// Also bounds the pointer ids of resting fingers: kRestingFingers plus 0 to 4. A larger number
// must not run into ids used elsewhere.
constexpr int kMostFingers = 5;

// Fingers: single taps use 0, a burst 1 to 5, holds and drags their own,
// fingers resting together 10 to 14.
constexpr int kHoldFinger = 6;
constexpr int kDragFinger = 7;
constexpr int kWanderFinger = 8;
constexpr int kRestingFingers = 10;
constexpr double kFrame = 1.0 / 60;
constexpr uint64_t kFramesPerDrawing = 240;
constexpr uint64_t kFramesPerMemorySample = 60;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The right and bottom edges are outside, which is why AnyPoint and Wander stop at kViewWidth - 1
// and kViewHeight - 1.
bool InView(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < kViewWidth && p.y < kViewHeight; }

// Takes the first match in the order of the loaded scenes, so a name present in two scenes gives
// the one in the earlier scene; null when no scene has it.
SceneObject* FindActive(const std::string& name) {
  for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
    if (SceneObject* found = scene->FindByPathSuffix(name)) return found;
  }
  return nullptr;
}

/// Whether the input router can point at the object without complaining:
/// a UI object on a canvas, or an enabled collider.
bool Tappable(SceneObject& object) {
  if (auto* layout = object.GetComponent<RectTransform>(); layout && layout->GetCanvas()) return true;
  auto* collider = object.GetComponent<Collider2D>();
  return collider && collider->IsActiveAndEnabled();
}

}  // namespace

// The first two fields of statm are the total and the resident size in pages; the first is read
// just to get past it. With 4096-byte pages, 25600 resident pages give 100 MB. None when the file
// can't be read.
std::optional<double> ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return std::nullopt;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

// Takes the bytes held by audio clips off the total, so that clips coming and going don't look
// like a leak in MemoryTrend.
std::optional<double> MemoryBeyondSoundMegabytes() {
  std::optional<double> inUse = MemoryInUseMegabytes();
  if (!inUse) return std::nullopt;
  return *inUse - static_cast<double>(AudioClip::BytesHeld()) / kMegabyte;
}

std::optional<double> MemoryInUseMegabytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // Bytes in use in the arenas plus bytes in separately mapped blocks; without the second, large
  // allocations would go uncounted. mallinfo2 came with glibc 2.33, hence the version test;
  // elsewhere the resident size stands in.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / kMegabyte;
#else
  return ResidentMegabytes();
#endif
}

// The check may be empty, and AfterFrame then skips it. The count of opened addresses is taken
// here, so AfterFrame reacts to openings during the run and not to earlier ones. With
// keepAudioJournal the journal is left to grow for whoever writes it out at the end.
Monkey::Monkey(uint64_t seed, int actions, MonkeyTargets targets, std::function<std::string()> checkInvariants,
               bool keepAudioJournal)
    // Mixed so the monkey's numbers never mirror the engine's, seeded alike.
    : _random(seed ^ 0x6D6F6E6B6579ull),
      _actions(actions),
      _targets(std::move(targets)),
      _check(std::move(checkInvariants)),
      _keepJournal(keepAudioJournal),
      _addressesBefore(AddressesOpened()) {
  // Hundreds of thousands of presses would bury the one line that matters.
  Log::SetEcho(false);
}

// Choosing comes before sending, so a press scheduled for this very moment still goes into the
// coming frame. The 1e-9 absorbs rounding in frame times computed as multiples of 1/60.
void Monkey::Feed(Engine& engine, double now) {
  while (_played < _actions && _next <= now + 1e-9) Choose(now);
  // Finding the first later event is enough, because Schedule keeps the queue sorted by time;
  // everything before it is due.
  auto due = std::find_if(_pending.begin(), _pending.end(), [&](const Pending& p) { return p.at > now + 1e-9; });
  for (auto it = _pending.begin(); it != due; ++it) {
    std::visit([&](const auto& event) { engine.Input().Push(event); }, it->event);
  }
  _pending.erase(_pending.begin(), due);
  // Drawing is a good part of a headless frame's cost; a frame every four
  // seconds still puts the states the toddler reaches through the renderer.
  RenderSystem* render = FindRenderSystem();
  if (render && _frames % kFramesPerDrawing == 0) render->SetDrawing(true);
  // Counted before the frame runs, so AfterFrame already sees 1 after the first frame.
  ++_frames;
}

// Picks one act, queues its events from `now` on and sets when the next choice is due. Feed calls
// it only while actions are left, so the remainder _actions - _played is at least 1 here.
void Monkey::Choose(double now) {
  // The quit button may have moved or gone since the last choice, so its rectangle is worked out
  // afresh. Under the lock it stays empty: there the button may be pressed, and AfterFrame checks
  // that the game doesn't quit.
  _quit.reset();
  _locked = CurrentToddlerLock() != nullptr;
  if (SceneObject* quit = _targets.quit.empty() || _locked ? nullptr : FindActive(_targets.quit)) {
    if (auto* layout = quit->GetComponent<RectTransform>(); layout && layout->GetCanvas()) {
      layout->GetCanvas()->Rebuild();
      Rect rect = layout->ScreenRect();
      // A button of 100 by 40 becomes a forbidden area of 116 by 56, its corner moved 8 up and
      // left.
      _quit = Rect{rect.min - Vector2{kQuitMargin, kQuitMargin}, rect.size + Vector2{2 * kQuitMargin, 2 * kQuitMargin}};
    }
  }
  int total = 0;
  for (int w : kWeights) total += w;
  // The draw walks down the weights until it fits into one. For example 55 loses 20 and then 30,
  // and the 5 left is below 14, so the act is TapNamed.
  int pick = _random.Range(0, total);
  size_t act = 0;
  while (pick >= kWeights[act]) pick -= kWeights[act++];

  // Most taps come fast, some after a moment, a few after a while.
  const float r = _random.Value();
  // Not const: ArrowRun and Pause replace it with a gap of their own.
  double gap = r < 0.85f   ? _random.Range(0.1f, 0.3f)
               : r < 0.98f ? _random.Range(0.3f, 1.2f)
                           : _random.Range(1.2f, 3.0f);
  // AnyPoint runs even when a button is found, since it is an argument of value_or, so its random
  // draws are spent either way. Making it lazy would change what a given seed plays.
  auto buttonOrAnywhere = [&] { return AnyButton().value_or(AnyPoint()); };

  switch (static_cast<Act>(act)) {
    case Act::TapAnywhere:
      Tap(AnyPoint(), now, 0);
      Count(Act::TapAnywhere);
      break;
    case Act::TapButton:
      Tap(buttonOrAnywhere(), now, 0);
      Count(Act::TapButton);
      break;
    case Act::TapNamed: {
      // Only targets that can be pressed now enter the draw, so the weights are shared among
      // those. With weights 3 and 1 present, a draw of 3 passes the first, leaves 0 and takes the
      // second.
      std::vector<std::pair<Vector2, int>> present;
      int weights = 0;
      for (const MonkeyTargets::Named& target : _targets.named) {
        if (std::optional<Vector2> point = Named(target.name)) {
          present.emplace_back(*point, target.weight);
          weights += target.weight;
        }
      }
      int chosen = _random.Range(0, weights);
      // The fallback when no named target is present.
      Vector2 point = AnyPoint();
      for (const auto& [at, weight] : present) {
        if (chosen < weight) {
          point = at;
          break;
        }
        chosen -= weight;
      }
      Tap(point, now, 0);
      Count(Act::TapNamed);
      break;
    }
    case Act::Burst: {
      // Draws 2 to 5 fingers, cut to the actions left, as each finger counts as one: with 9998 of
      // 10000 played, a draw of 5 becomes 2.
      const int fingers = std::min(_random.Range(2, 6), _actions - _played);
      for (int finger = 1; finger <= fingers; ++finger) {
        Tap(_random.Value() < 0.5f ? buttonOrAnywhere() : AnyPoint(), now, finger);
      }
      Count(Act::Burst, fingers);
      break;
    }
    case Act::ArrowRun: {
      std::optional<Vector2> arrow = Named(Some(_targets.arrows));
      if (!arrow) {
        Tap(AnyPoint(), now, 0);
        Count(Act::TapAnywhere);
        break;
      }
      const int presses = std::min(_random.Range(2, 9), _actions - _played);
      double at = now;
      for (int i = 0; i < presses; ++i) {
        Tap(*arrow, at, 0);
        at += _random.Range(0.1f, 1.2f);
      }
      // The next choice waits until the whole run is over, so that other acts don't fall between
      // its presses.
      gap = at - now;
      Count(Act::ArrowRun, presses);
      break;
    }
    case Act::Drag: {
      const std::string name = Some(_targets.sliders);
      SceneObject* object = name.empty() ? nullptr : FindActive(name);
      InputRouter* router = CurrentInputRouter();
      const float from = _random.Value(), to = _random.Value();
      std::optional<Vector2> start, end;
      if (object && object->GetComponent<Slider>() && router) {
        start = router->FindSlidePoint(name, from);
        end = router->FindSlidePoint(name, to);
        // The press must really reach this slider; if something else lies over the start point,
        // the drag becomes a swipe.
        if (start && !(InView(*start) && router->Raycast(*start).selectable == object->GetComponent<Slider>())) {
          start.reset();
        }
      }
      // No slider on screen: a swipe across the phone instead.
      if (!start || !end) {
        start = AnyPoint();
        end = AnyPoint();
      }
      const int moves = _random.Range(3, 11);
      double at = now;
      Schedule(at, PointerEvent{PointerPhase::Press, *start, kDragFinger});
      // With 4 moves the pointer stands at 0.25, 0.5, 0.75 and 1 of the way, 1 to 3 frames apart.
      // The last move and the release share the same time, and Schedule keeps them in that order.
      for (int i = 1; i <= moves; ++i) {
        at += kFrame * _random.Range(1, 4);
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        Schedule(at, PointerEvent{PointerPhase::Move, *start + (*end - *start) * t, kDragFinger});
      }
      Schedule(at, PointerEvent{PointerPhase::Release, *end, kDragFinger});
      Count(Act::Drag);
      break;
    }
    case Act::Hold:
      // The gap is not stretched to the length of the hold, so other acts go on while this finger
      // is down.
      Tap(HoldPoint(), now, kHoldFinger, _random.Range(0.1f, kLongestHold));
      Count(Act::Hold);
      break;
    case Act::Wander:
      Wander(HoldPoint(), now, kWanderFinger, _random.Range(0.1f, kLongestHold));
      Count(Act::Wander);
      break;
    case Act::Fingers: {
      // A hand resting on the screen: fingers down a moment apart, some
      // still, some sliding, each let go on its own.
      const int fingers = std::min(_random.Range(2, kMostFingers + 1), _actions - _played);
      for (int i = 0; i < fingers; ++i) {
        // Every finger has its own start and length, so they overlap in changing numbers and lift
        // in no fixed order.
        const double at = now + _random.Range(0.0f, 0.3f), seconds = _random.Range(0.1f, kLongestHold);
        if (_random.Value() < 0.5f) {
          Tap(HoldPoint(), at, kRestingFingers + i, seconds);
        } else {
          Wander(HoldPoint(), at, kRestingFingers + i, seconds);
        }
      }
      Count(Act::Fingers, fingers);
      break;
    }
    case Act::Keys: {
      // A hand on the keyboard: a few keys at once, let go a moment later;
      // under the lock now and then a palm, many keys held for seconds.
      const bool palm = _locked && _random.Value() < 0.15f;
      const int keys = std::min(palm ? _random.Range(5, 20) : _random.Range(1, 5), _actions - _played);
      // The locked keys follow the ordinary ones in one range. There are 44 ordinary keys, so
      // under the lock a pick of 45 is entry 1 of kLockedKeys, "Escape".
      const int choices = static_cast<int>(std::size(kKeys) + (_locked ? std::size(kLockedKeys) : 0));
      for (int i = 0; i < keys; ++i) {
        const int pick = _random.Range(0, choices);
        const char* key =
            pick < static_cast<int>(std::size(kKeys)) ? kKeys[pick] : kLockedKeys[pick - std::size(kKeys)];
        Schedule(now, KeyEvent{key, true});
        Schedule(now + (palm ? _random.Range(0.5f, kLongestHold) : _random.Range(0.05f, 0.4f)), KeyEvent{key, false});
      }
      Count(Act::Keys, keys);
      break;
    }
    case Act::Pause:
      // Looking away: long enough for the idle prompt to come.
      gap = _random.Range(3.0f, 20.0f);
      Count(Act::Pause);
      break;
    case Act::Count: break;
  }
  // Counted from this frame's time, not from the old _next, so a late choice doesn't cause a
  // string of quick ones to catch up.
  _next = now + gap;
}

// Inserts after events of the same time, so those keep the order in which they were scheduled;
// otherwise a release could overtake its press. With 1.0, 1.2 and 1.5 queued, another 1.2 goes
// just before 1.5. Feed relies on this order.
void Monkey::Schedule(double at, Input event) {
  auto later =
      std::upper_bound(_pending.begin(), _pending.end(), at, [](double t, const Pending& p) { return t < p.at; });
  _pending.insert(later, {at, std::move(event)});
}

void Monkey::Tap(Vector2 view, double now, int finger, double hold) {
  Schedule(now, PointerEvent{PointerPhase::Press, view, finger});
  Schedule(now + hold, PointerEvent{PointerPhase::Release, view, finger});
}

// Draws again until the point is off the quit button, so the widened rectangle must leave part of
// the view free or the loop wouldn't end.
Vector2 Monkey::AnyPoint() {
  for (;;) {
    Vector2 p{_random.Range(0.0f, kViewWidth - 1), _random.Range(0.0f, kViewHeight - 1)};
    if (!OnQuitButton(p)) return p;
  }
}

// Gathers the centres of the enabled selectables in view, then draws among them and lets the
// router confirm the press. None when there is no router, no candidate or no confirmed draw;
// callers then fall back to AnyPoint.
std::optional<Vector2> Monkey::AnyButton() {
  InputRouter* router = CurrentInputRouter();
  if (!router) return std::nullopt;
  std::vector<std::pair<Selectable*, Vector2>> seen;
  for (Canvas* canvas : router->CanvasesInOrder()) {
    canvas->Rebuild();
    for (Selectable* selectable : canvas->Object().GetComponentsInChildren<Selectable>()) {
      auto* layout = selectable->Object().GetComponent<RectTransform>();
      if (!layout || !selectable->IsActiveAndEnabled()) continue;
      Vector2 centre = layout->ScreenRect().Center();
      // Objects listed here are left out of the random choice of buttons, but TapNamed can still
      // pick them, as can a random point that happens to hit them.
      const std::vector<std::string>& only = _targets.byNameOnly;
      const bool byNameOnly = std::find(only.begin(), only.end(), selectable->Object().Name()) != only.end();
      if (InView(centre) && !OnQuitButton(centre) && !byNameOnly) {
        seen.emplace_back(selectable, centre);
      }
    }
  }
  // Something may lie over the one drawn; a few draws find one that a press reaches.
  for (int attempt = 0; attempt < 4 && !seen.empty(); ++attempt) {
    // The same candidate can come up twice, so four failed draws don't prove that nothing can be
    // reached.
    const auto& [selectable, centre] = seen[static_cast<size_t>(_random.Range(0, static_cast<int>(seen.size())))];
    if (router->Raycast(centre).selectable == selectable) return centre;
  }
  return std::nullopt;
}

// Under the lock half of the holds aim at a gated button, where a long press matters; if none is
// on screen, the choice falls through to an ordinary button.
Vector2 Monkey::HoldPoint() {
  if (_locked && _random.Value() < 0.5f) {
    if (std::optional<Vector2> gated = Named(Some(_targets.gated))) return *gated;
  }
  return AnyButton().value_or(AnyPoint());
}

void Monkey::Wander(Vector2 from, double now, int finger, double seconds) {
  Schedule(now, PointerEvent{PointerPhase::Press, from, finger});
  // Short strays about the press, and now and then far across the screen.
  Vector2 at = from;
  double t = now;
  // The first step is taken before the test, so a short wander may hold no move at all: with 0.1
  // seconds and a step of 0.3, only the press and the release are queued.
  while ((t += _random.Range(0.05f, 0.5f)) < now + seconds) {
    at = _random.Value() < 0.8f ? Vector2{std::clamp(at.x + _random.Range(-60.0f, 60.0f), 0.0f, kViewWidth - 1),
                                          std::clamp(at.y + _random.Range(-60.0f, 60.0f), 0.0f, kViewHeight - 1)}
                                : AnyPoint();
    Schedule(t, PointerEvent{PointerPhase::Move, at, finger});
  }
  // Lets go where the last move ended, so the pointer doesn't jump on release.
  Schedule(now + seconds, PointerEvent{PointerPhase::Release, at, finger});
}

// An empty list gives an empty name, which Named and the drag take as no target.
std::string Monkey::Some(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  return names[static_cast<size_t>(_random.Range(0, static_cast<int>(names.size())))];
}

// Gives a point only if the object is found, can be pointed at, and its tap point is in view and
// off the quit button. Tappable is asked before FindTapPoint to spare the log a complaint.
std::optional<Vector2> Monkey::Named(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  SceneObject* object = FindActive(name);
  InputRouter* router = CurrentInputRouter();
  if (!object || !router || !Tappable(*object)) return std::nullopt;
  std::optional<Vector2> point = router->FindTapPoint(name);
  if (!point || !InView(*point) || OnQuitButton(*point)) return std::nullopt;
  return point;
}

bool Monkey::OnQuitButton(Vector2 view) const { return _quit && _quit->Contains(view); }

// An act of several presses counts each of them, which keeps _played in step with the limit set by
// _actions.
void Monkey::Count(Act act, int times) {
  _tally[static_cast<size_t>(act)] += times;
  _played += times;
}

// The order of the checks decides which message wins: a logged error comes before the game's own
// check, so an error logged by that check is reported first. A message returned here ends the
// headless run with status 4.
std::string Monkey::AfterFrame(Engine& engine) {
  // The game's check reads the frame's audio journal before it is emptied.
  std::string broken = _check ? _check() : std::string();
  if (Log::ErrorCount() > 0) {
    const std::vector<LogEntry>& entries = Log::Entries();
    auto last =
        std::find_if(entries.rbegin(), entries.rend(), [](const LogEntry& e) { return e.level == LogLevel::Error; });
    return "an error reached the log: " + (last == entries.rend() ? std::string("?") : last->text);
  }
  // _locked is the state at the last choice, not this frame's, so the two lock rules below judge
  // by what held when the monkey last acted.
  if (!broken.empty()) return broken;
  // The toddler property: whatever a child does under the lock, the game stays.
  if (_locked && engine.QuitRequested()) return "the game quit under the toddler lock";
  if (_locked && AddressesOpened() > _addressesBefore) return "an address was opened under the toddler lock";
  const GrownUpGate* gate = CurrentGate();
  const bool showing = gate && gate->Showing();
  // Counts the frames on which the gate appears, not those on which it stays: hidden, shown,
  // shown, hidden, shown adds 2.
  _gateShown += showing && !_gateWasShowing;
  _gateWasShowing = showing;
  // What a toddler says must never be recorded: the microphone is a grown-up's.
  if (const MicrophoneSystem* microphone = engine.FindSystem<MicrophoneSystem>();
      microphone && microphone->OpenCount()) {
    return "the microphone was opened";
  }
  if (AudioSystem* audio = engine.FindSystem<AudioSystem>(); audio && !_keepJournal) audio->Journal().Clear();
  // Without errors the log holds only warnings and notes, which the summary tallies.
  constexpr size_t kDistinctWarnings = 200;
  for (const LogEntry& entry : Log::Entries()) {
    if (entry.level != LogLevel::Warning) continue;
    ++_warningCount;
    // Once 200 different texts are held, a new one adds only to _warningCount, while known ones
    // are still tallied. This bounds the map when warnings carry changing numbers.
    if (_warnings.size() < kDistinctWarnings || _warnings.count(entry.text)) ++_warnings[entry.text];
  }
  Log::Clear();
  // The heap swings by megabytes with the clips the sound families keep;
  // beyond them, sampled at one quiet moment again and again, it stays
  // level, and a leak tilts it.
  const std::string& scene = engine.Scenes().ActiveScene().Name();
  // Without a memory scene a sample falls due every 60 frames; with one, only on the frame where
  // that scene becomes the active one, so the samples are taken at comparable moments.
  const bool measured = _targets.memoryScene.empty() ? _frames % kFramesPerMemorySample == 0
                                                     : scene == _targets.memoryScene && scene != _lastScene;
  _lastScene = scene;
  // The first tenth of the actions is left out, as memory still grows there while things load for
  // the first time. In a run of 20000, sampling starts at 2000.
  if (measured && _played >= _actions / 10 && _played < _actions) {
    if (std::optional<double> now = MemoryBeyondSoundMegabytes()) _memory.push_back({_played, *now * kMegabyte});
  }
  // Waits for the queue to drain so that held fingers and keys are let go first. Setting
  // _finishedAt makes this block run once.
  if (_finishedAt < 0 && _played >= _actions && _pending.empty()) {
    _finishedAt = engine.GetClock().time;
    const std::optional<double> trend = MemoryTrend();
    if (trend && ComparesMemory(_actions) && *trend > kMostBytesPerAction) {
      char line[240];
      std::snprintf(line, sizeof line,
                    "the heap beyond the decoded sound grew by %.0f bytes an action (from %.2f MB to %.2f MB over "
                    "%zu samples; at most %.0f)",
                    *trend, _memory.front().bytes / kMegabyte, _memory.back().bytes / kMegabyte, _memory.size(),
                    kMostBytesPerAction);
      return line;
    }
  }
  return {};
}

// The slope of the least-squares line through the samples, in bytes per action. Samples at 0, 10
// and 20 actions with 100, 200 and 300 bytes would give 2000 / 200, that is 10; fewer than ten
// samples give none.
std::optional<double> Monkey::MemoryTrend() const {
  constexpr size_t kFewestSamples = 10;
  if (_memory.size() < kFewestSamples) return std::nullopt;
  double meanPlayed = 0, meanBytes = 0;
  for (const MemorySample& sample : _memory) {
    meanPlayed += sample.played;
    meanBytes += sample.bytes;
  }
  meanPlayed /= static_cast<double>(_memory.size());
  meanBytes /= static_cast<double>(_memory.size());
  double spread = 0, together = 0;
  for (const MemorySample& sample : _memory) {
    spread += (sample.played - meanPlayed) * (sample.played - meanPlayed);
    together += (sample.played - meanPlayed) * (sample.bytes - meanBytes);
  }
  // Samples all taken at the same number of actions have no slope, and dividing would be by zero.
  if (spread <= 0) return std::nullopt;
  return together / spread;
}

// A short run has too little play to tell a leak from ordinary swings. AddressSanitizer builds are
// left out because its allocator holds on to freed memory and pads blocks.
bool Monkey::ComparesMemory(int actions) {
  constexpr int kShortestRun = 10000;
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // Nested instead of joined with the test above, because a compiler without __has_feature can't
  // parse the call.
  return false;
#endif
#endif
  return actions >= kShortestRun;
}

bool Monkey::Finished(double now) const { return _finishedAt >= 0 && now >= _finishedAt + kSettleSeconds; }

std::string Monkey::Summary(double now) const {
  std::string line = "monkey: " + std::to_string(_played) + " actions (";
  for (size_t i = 0; i < _tally.size(); ++i) {
    line += (i ? ", " : "") + std::string(kActNames[i]) + " " + std::to_string(_tally[i]);
  }
  char rest[240];
  std::snprintf(rest, sizeof rest, ") in %.1f s of game time, %llu frames", now,
                static_cast<unsigned long long>(_frames));
  line += rest;
  // A trend exists only with ten samples or more, so front() and back() below have something to
  // return.
  if (std::optional<double> trend = MemoryTrend()) {
    std::snprintf(rest, sizeof rest,
                  "; the heap beyond the decoded sound %.2f MB after the first tenth, %.2f MB at the end, %+.1f bytes "
                  "an action%s",
                  _memory.front().bytes / kMegabyte, _memory.back().bytes / kMegabyte, *trend,
                  ComparesMemory(_actions) ? "" : " (not compared)");
    line += rest;
  }
  if (_locked) line += "; the gate's dots shown " + std::to_string(_gateShown) + " times, never passed";
  line += "; " + std::to_string(_warningCount) + " warnings";
  std::vector<std::pair<int, std::string>> often;
  // Counts are negated so that a plain ascending sort puts the most frequent first: 7 and 3 become
  // -7 and -3. Equal counts fall back to the order of the text.
  for (const auto& [text, count] : _warnings) often.emplace_back(-count, text);
  std::sort(often.begin(), often.end());
  constexpr size_t kShown = 5;
  for (size_t i = 0; i < often.size() && i < kShown; ++i) {
    line += (i ? ", " : ": ") + std::to_string(-often[i].first) + "x '" + often[i].second + "'";
  }
  return line;
}

}  // namespace engine
