/*
 * Plays animations of a test skeleton in steps of 0.25 s and checks which events come, when and in
 * what order. Player subscribes to the state's start, complete and end events and turns them into
 * journal lines, which most tests compare as a whole. Each frame updates the state, resets and
 * applies the pose, then dispatches events, so handlers see the finished pose. Animations are set
 * either between calls to Run or from its callback, just before the frame of a given time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "doll.h"
#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"

using engine::AnimationState;
using engine::TrackEntry;
using Journal = std::vector<std::string>;

namespace {

// A quarter is exact in binary, so adding it up gives no rounding drift.
constexpr float kFrame = 0.25f;

/// Runs frames of 0.25 s as the skeleton system does (update, pose, events)
/// and writes every event as "<time> <event> <animation>".
class Player {
 public:
  // The handlers capture this, so a Player must stay where it was built.
  Player() : _doll(test::Doll()), skeleton(_doll), state(_doll) {
    state.Start.Subscribe(this, [this](TrackEntry& e) { Note("start", e); });
    state.Complete.Subscribe(this, [this](TrackEntry& e) { Note("complete", e); });
    state.End.Subscribe(this, [this](TrackEntry& e) { Note("end", e); });
  }

  /// Frames at 0, 0.25, ... up to `until`; `at` runs before the frame of its time.
  void Run(float until, const std::function<void(float, AnimationState&)>& at = {}) {
    // The time carries over between calls: after Run(0) it is 0.25, so Run(0.25) runs just one
    // more frame. The small tolerance keeps the last frame in.
    for (; _time <= until + 1e-4f; _time += kFrame) {
      if (at) at(_time, state);
      // The first frame advances by nothing, so an entry set at 0 is still at its own time 0
      // there.
      state.Update(_first ? 0 : kFrame);
      _first = false;
      // Apply writes what the current animations key. Without the reset, a slot changed by an
      // earlier animation would keep that change.
      skeleton.ResetPose();
      state.Apply(skeleton);
      skeleton.UpdateWorldTransforms();
      // Handlers may set animations; those take part from the next frame's pose, as this one is
      // done.
      state.DispatchEvents();
    }
  }

  float Now() const { return _time; }
  Journal journal;

 private:
  void Note(const char* event, TrackEntry& e) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f %s %s", _time, event, e.Animation().name.c_str());
    journal.push_back(line);
  }

  // Declared before skeleton and state because members are built in order of declaration and both
  // are made from it.
  std::shared_ptr<engine::SkeletonData> _doll;
  float _time = 0;
  bool _first = true;

 public:
  engine::Skeleton skeleton;
  AnimationState state;
};

bool At(float now, float time) { return std::abs(now - time) < 1e-4f; }

// The callback runs before every frame, so each case picks its moments with At.
struct QueueCase {
  const char* what;
  float until;
  std::function<void(float, AnimationState&)> at;
  Journal expected;
};

// happy and blink last 1 s and 0.25 s, wave 0.5 s, idle loops every 2 s.
TEST(AnimationState, QueuedEntriesStartWhenDueWithStartCompleteAndEndInOrder) {
  // The last argument of AddAnimation is the delay: zero waits for the end of the entry before, a
  // positive value counts from that entry's start and a negative one back from its end. At a
  // change the old entry ends before the new one starts.
  const QueueCase cases[] = {
      {"queued after the entry before it completes",
       3,
       [](float t, AnimationState& s) {
         if (At(t, 0)) {
           s.SetAnimation(0, "happy", false);
           s.AddAnimation(0, "idle", true, 0);
         }
       },
       {"0.00 start happy", "1.00 complete happy", "1.00 end happy", "1.00 start idle", "3.00 complete idle"}},
      {"queued after a loop: at the end of the loop it is in",
       4.5f,
       [](float t, AnimationState& s) {
         if (At(t, 0)) s.SetAnimation(0, "idle", true);
         // At 2.5 s idle is in its second loop, from 2 to 4, so happy starts at 4.
         if (At(t, 2.5f)) s.AddAnimation(0, "happy", false, 0);
       },
       {"0.00 start idle", "2.00 complete idle", "4.00 complete idle", "4.00 end idle", "4.00 start happy"}},
      {"a positive delay counts from the start of the entry before",
       1,
       [](float t, AnimationState& s) {
         // Wave takes over at 0.5 while happy still has half a second to go, so happy ends without
         // completing.
         if (At(t, 0)) {
           s.SetAnimation(0, "happy", false);
           s.AddAnimation(0, "wave", false, 0.5f);
         }
       },
       {"0.00 start happy", "0.50 end happy", "0.50 start wave", "1.00 complete wave"}},
      {"a negative delay starts it before the end",
       1,
       [](float t, AnimationState& s) {
         // Happy lasts 1 s, so -0.5 means a start at 0.5; blink then completes at 0.75.
         if (At(t, 0)) {
           s.SetAnimation(0, "happy", false);
           s.AddAnimation(0, "blink", false, -0.5f);
         }
       },
       {"0.00 start happy", "0.50 end happy", "0.50 start blink", "0.75 complete blink"}},
      {"the same animation twice, then a loop",
       1.5f,
       [](float t, AnimationState& s) {
         if (At(t, 0)) {
           s.SetAnimation(0, "wave", false);
           s.AddAnimation(0, "wave", false, 0);
           s.AddAnimation(0, "idle", true, 0);
         }
       },
       {"0.00 start wave", "0.50 complete wave", "0.50 end wave", "0.50 start wave", "1.00 complete wave",
        "1.00 end wave", "1.00 start idle"}},
      {"queued on an empty track: now, or after its delay",
       1,
       [](float t, AnimationState& s) {
         // With nothing before it, the delay counts from the moment of adding.
         if (At(t, 0)) {
           s.AddAnimation(1, "blink", false, 0);
           s.AddAnimation(2, "wave", false, 0.5f);
         }
       },
       {"0.00 start blink", "0.25 complete blink", "0.50 start wave", "1.00 complete wave"}},
      {"set replaces what plays and drops what was queued",
       1,
       [](float t, AnimationState& s) {
         if (At(t, 0)) {
           s.SetAnimation(0, "happy", false);
           s.AddAnimation(0, "idle", true, 0);
         }
         // Idle never started, so dropping it from the queue raises no event.
         if (At(t, 0.5f)) s.SetAnimation(0, "wave", false);
       },
       {"0.00 start happy", "0.50 end happy", "0.50 start wave", "1.00 complete wave"}},
      {"a finished entry with nothing after it stays, ending only when cleared",
       1.5f,
       [](float t, AnimationState& s) {
         if (At(t, 0)) s.SetAnimation(0, "wave", false);
         // Wave completed at 0.5 but stayed on its track for a second; its end comes with the
         // clearing.
         if (At(t, 1.5f)) s.ClearTracks();
       },
       {"0.00 start wave", "0.50 complete wave", "1.50 end wave"}},
      {"clear ends the entry of every track",
       0.5f,
       [](float t, AnimationState& s) {
         if (At(t, 0)) {
           s.SetAnimation(0, "happy", false);
           s.SetAnimation(3, "idle", true);
           s.AddAnimation(3, "wave", false, 0);
         }
         // The queued wave leaves silently too, and the ends come in track order.
         if (At(t, 0.5f)) s.ClearTracks();
       },
       {"0.00 start happy", "0.00 start idle", "0.50 end happy", "0.50 end idle"}},
  };
  for (const QueueCase& c : cases) {
    Player player;
    player.Run(c.until, c.at);
    EXPECT_EQ(player.journal, c.expected) << c.what;
  }
}

TEST(AnimationState, ALoopCompletesAtTheEndOfEveryLoop) {
  Player player;
  player.state.SetAnimation(0, "idle", true);
  player.Run(6);
  EXPECT_EQ(player.journal,
            (Journal{"0.00 start idle", "2.00 complete idle", "4.00 complete idle", "6.00 complete idle"}));
  TrackEntry* current = player.state.GetCurrent(0);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->Animation().name, "idle");
  // Track time keeps growing across loops, while animation time wraps: 6 s into a 2 s loop is 0.
  EXPECT_NEAR(current->TrackTime(), 6, 1e-4f);
  EXPECT_NEAR(current->AnimationTime(), 0, 1e-4f);
  EXPECT_EQ(player.state.GetCurrent(1), nullptr);
}

TEST(AnimationState, EntryHandlersRunBeforeStateHandlersAndAFailureEndsOnlyItsCall) {
  engine::Log::Clear();
  Player player;
  Journal order;
  player.state.Start.Subscribe(&order, [&](TrackEntry&) { order.push_back("state"); });
  TrackEntry& happy = player.state.SetAnimation(0, "happy", false);
  // Subscribing after SetAnimation still catches the start, because events wait for
  // DispatchEvents.
  happy.Start.Subscribe(nullptr, [&](TrackEntry&) { order.push_back("entry"); });
  // The throw is logged with the skeleton, track, animation and event, and the state's handler
  // still runs after it.
  happy.Start.Subscribe(nullptr, [](TrackEntry&) { throw std::runtime_error("boom"); });
  TrackEntry& idle = player.state.AddAnimation(0, "idle", true, 0);
  idle.Start.Subscribe(nullptr, [&](TrackEntry& e) { order.push_back("entry " + e.Animation().name); });
  player.Run(1);
  EXPECT_EQ(order, (Journal{"entry", "state", "entry idle", "state"}));
  EXPECT_TRUE(engine::Log::Contains("skeleton 'doll' track 0 'happy' start: boom", engine::LogLevel::Error));
}

TEST(AnimationState, EventsRunAfterThePoseOfTheirFrame) {
  Player player;
  engine::Color seen;
  TrackEntry& tint = player.state.SetAnimation(0, "tint", false);
  // Tint completes in the frame at 1 s. Dispatched before Apply, the handler would read the pose
  // of 0.75 s.
  tint.Complete.Subscribe(nullptr, [&](TrackEntry&) { seen = player.skeleton.FindSlot("body")->color; });
  player.Run(1);
  EXPECT_EQ(seen, (engine::Color{1, 0, 0, 1})) << "the colour at 1 s, not the frame before";
}

TEST(AnimationState, ASetAnimationShowsItsFirstFrameAndTheSlotsComeBackWhenItEnds) {
  Player player;
  // Runs the frame at 0 first, so that blink is set between two frames and the next update passes
  // a full 0.25 s.
  player.Run(0);
  player.state.SetAnimation(0, "blink", false);
  player.Run(kFrame);
  EXPECT_EQ(player.skeleton.FindSlot("eyes")->GetAttachment()->name, "closed");
  player.state.SetAnimation(0, "happy", false);
  player.Run(2 * kFrame);
  // Happy leaves the eyes alone, so the reset alone brings back the open ones.
  EXPECT_EQ(player.skeleton.FindSlot("eyes")->GetAttachment()->name, "open");
  EXPECT_NEAR(player.state.GetCurrent(0)->TrackTime(), 0, 1e-6f) << "set during a frame, it starts at that frame";
}

TEST(AnimationState, UnknownNamesAndTracksThrowNamingThem) {
  Player player;
  try {
    player.state.SetAnimation(0, "dance", true);
    ADD_FAILURE() << "an unknown animation was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "skeleton 'doll' has no animation 'dance'");
  }
  EXPECT_THROW(player.state.AddAnimation(0, "dance", true, 0), std::runtime_error);
  EXPECT_THROW(player.state.SetAnimation(-1, "idle", true), std::runtime_error);
  // kTracks is the number of tracks, so the highest valid index is one less.
  EXPECT_THROW(player.state.SetAnimation(AnimationState::kTracks, "idle", true), std::runtime_error);
  // The failed calls leave the track empty.
  EXPECT_EQ(player.state.GetCurrent(0), nullptr);
}

TEST(AnimationState, HandlersThatKeepSettingAnimationsCannotHangAFrame) {
  engine::Log::Clear();
  Player player;
  // Setting wave ends the entry that plays, which raises another end and calls this handler again.
  // Dispatching stops at the limit with a warning, so Run returns.
  player.state.End.Subscribe(nullptr, [&](TrackEntry&) { player.state.SetAnimation(0, "wave", false); });
  player.state.SetAnimation(0, "happy", false);
  player.state.SetAnimation(0, "wave", false);
  player.Run(0);
  EXPECT_TRUE(engine::Log::Contains("more than 1000 animation events in one frame", engine::LogLevel::Warning));
}

}  // namespace
