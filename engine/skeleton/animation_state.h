// What a skeleton plays: numbered tracks, each with a current entry and a
// queue of entries that follow it, and the start, complete and end events
// of every entry. Higher tracks are applied over lower ones. Switching is
// instant (no mixing).
//
// Events are queued as they happen and run, each through engine::Guard,
// by DispatchEvents, which the skeleton system calls after the frame's pose
// update. They run in the order they happened: calls made between updates
// first (SetAnimation: the replaced entry's End, then the new entry's
// Start), then, track by track from track 0, what the update did: an
// entry's Complete, then its End, then the next entry's Start. For each
// event the entry's own handlers run before the state-wide ones. Events
// raised by handlers run in the same dispatch.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class TrackEntry {
 public:
  TrackEntry(const AnimationData& animation, int track, bool loop)
      : _animation(&animation), _track(track), _loop(loop) {}

  const AnimationData& Animation() const { return *_animation; }
  int Track() const { return _track; }
  bool Loop() const { return _loop; }
  /// Seconds played since it started.
  float TrackTime() const { return _trackTime; }
  /// Where it is in its animation: wrapping round for a loop, holding the
  /// end otherwise.
  float AnimationTime() const;

  /// When it starts playing.
  Event<TrackEntry&> Start;
  /// Each time it reaches the end of its animation: once, or once a loop.
  Event<TrackEntry&> Complete;
  /// When it stops playing: replaced, cleared, or followed by the next entry.
  /// An entry that was queued and dropped before it started gets no events.
  Event<TrackEntry&> End;

 private:
  friend class AnimationState;
  const AnimationData* _animation;
  int _track;
  bool _loop;
  float _trackTime = 0;
  float _startAt = 0;   // queued: the time of the entry before it at which it starts
  bool _fresh = false;  // made current between updates: the next update plays it from 0
  int _completions = 0;
};

class AnimationState {
 public:
  /// Tracks are numbered from 0 to kTracks - 1.
  static constexpr int kTracks = 32;

  /// `data` must not be null.
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& Data() const { return *_data; }

  /// Plays `animation` on `track` from its start, now: the entry playing
  /// gets End and the queued ones are dropped. The entry is valid while it
  /// is on its track and while its events run. Throws std::runtime_error
  /// naming an unknown animation or a track out of range.
  TrackEntry& SetAnimation(int track, const std::string& animation, bool loop);
  /// Queues `animation` after the last entry of `track`. With `delay` > 0 it
  /// starts when the entry before it has played `delay` seconds; with
  /// `delay` <= 0 when the entry before it completes (a loop: at the end of
  /// the loop it is in), plus `delay`. On an empty track it starts now, or
  /// after `delay` seconds. Throws as SetAnimation does.
  TrackEntry& AddAnimation(int track, const std::string& animation, bool loop, float delay);
  /// The entry playing on `track`, or nullptr.
  TrackEntry* GetCurrent(int track) const;
  /// Ends the entry playing on the track and drops the queued ones.
  void ClearTrack(int track);
  /// ClearTrack on every track, in track order.
  void ClearTracks();

  /// Advances every track by `delta` seconds, starting queued entries when
  /// they are due. An entry made current since the last update plays from
  /// time 0 in this one, so it starts at the game time it was set.
  void Update(float delta);
  /// Poses `skeleton` (of the same data; others are left alone) with the
  /// current entries, track 0 first, after putting back the setup
  /// attachments of slots that stopped animations drove.
  void Apply(Skeleton& skeleton);
  /// Runs the queued events (see the top of this file).
  void DispatchEvents();

  /// State-wide events, raised for every entry after the entry's own.
  Event<TrackEntry&> Start;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;

 private:
  enum class EventType { Start, Complete, End };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
    float waited = 0;  // an empty track: how long its first queued entry has waited
    bool waitFresh = false;
  };
  struct PendingEvent {
    EventType type;
    std::shared_ptr<TrackEntry> entry;
  };

  const AnimationData& FindAnimation(const std::string& name) const;
  Track& TrackAt(int track);
  std::shared_ptr<TrackEntry> MakeCurrent(Track& track, const std::string& animation, int index, bool loop);
  void EndCurrent(Track& track);
  void UpdateTrack(Track& track, float delta);
  void Advance(Track& track, float step);
  void CountCompletion(const std::shared_ptr<TrackEntry>& entry);
  void Queue(EventType type, const std::shared_ptr<TrackEntry>& entry);
  void Raise(const PendingEvent& event);

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Track> _tracks;
  std::vector<PendingEvent> _events;
  std::vector<const AnimationData*> _stopped;              // ended since the last Apply
  mutable std::map<std::string, AnimationData> _standIns;  // a stand-in skeleton's animations, by name
};

}  // namespace engine
