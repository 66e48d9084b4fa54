/*
 * Keeps the time of each track, brings queued entries into play when they are due, and records
 * what happened as events for later. SetAnimation, AddAnimation and ClearTrack change a track at
 * once, Update steps it through UpdateTrack and Advance, and Apply writes the current entries over
 * a pose that the caller has reset. No handler runs before DispatchEvents, so the tracks never
 * change in the middle of an update. Pending events share ownership of their entries, which keeps
 * an ended entry alive until its events have run.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Frame durations add up with rounding; an end this close counts as reached.
constexpr float kEpsilon = 1e-4f;
// Handlers that keep setting animations from their events could go on for
// ever; past this many events in one dispatch the rest wait a frame.
constexpr size_t kMaxEventsPerDispatch = 1000;

// Indexed by the value of EventType, so the names must keep the order of its enumerators.
const char* EventName(int type) {
  static const char* names[] = {"start", "complete", "end"};
  return names[type];
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float d = _animation->duration;
  // Without this a loop of no length would reach fmod with a zero divisor and give NaN. For a
  // duration of 2 and a track time of 5, a loop is at 1 and a single play holds at 2.
  if (d <= 0) return 0;
  return _loop ? std::fmod(_trackTime, d) : std::min(_trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

const AnimationData& AnimationState::FindAnimation(const std::string& name) const {
  const AnimationData* found = _data->FindAnimation(name);
  if (!found && _data->standIn) {
    // An empty animation of no length: it completes at once, as the
    // reaction around it expects.
    auto [it, made] = _standIns.try_emplace(name);
    // Map nodes stay where they are when others are added, so entries can hold pointers to this
    // animation as long as the state lives.
    if (made) it->second.name = name;
    return it->second;
  }
  if (!found) throw std::runtime_error("skeleton '" + _data->name + "' has no animation '" + name + "'");
  return *found;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0 || track >= kTracks) {
    throw std::runtime_error("track " + std::to_string(track) + " is out of range (0 to " +
                             std::to_string(kTracks - 1) + ")");
  }
  // Growing can move the tracks, so a Track& from an earlier call must not be kept across this
  // one.
  if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(track + 1);
  return _tracks[track];
}

TrackEntry& AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
  // Both lookups can throw, so they come before any change: a bad name or track number leaves what
  // is playing alone.
  const AnimationData& found = FindAnimation(animation);
  Track& t = TrackAt(track);
  t.queue.clear();
  EndCurrent(t);
  auto entry = std::make_shared<TrackEntry>(found, track, loop);
  entry->_fresh = true;
  t.current = entry;
  Queue(EventType::Start, entry);
  return *entry;
}

TrackEntry& AnimationState::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
  const AnimationData& found = FindAnimation(animation);
  Track& t = TrackAt(track);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last && delay <= 0) return SetAnimation(track, animation, loop);

  auto entry = std::make_shared<TrackEntry>(found, track, loop);
  if (!last) {
    entry->_startAt = delay;
    // The wait counts from now: waitFresh makes the next update add nothing, as _fresh does for a
    // current entry.
    t.waited = 0;
    t.waitFresh = true;
  } else if (delay > 0) {
    entry->_startAt = delay;
  } else {
    float d = last->Animation().duration;
    float played = last->_trackTime;
    // The end is measured on the previous entry's own clock. With a duration of 2 and 5 seconds
    // played, a loop ends next at 6, while a single play is already over and gives 5; a delay of
    // -0.5 turns the 6 into 5.5. The epsilon makes 3.99995 count as 4, so the end just reached
    // isn't picked again.
    float end = d <= 0 ? played : last->_loop ? d * (1 + std::floor((played + kEpsilon) / d)) : std::max(d, played);
    entry->_startAt = std::max(0.0f, end + delay);
  }
  t.queue.push_back(entry);
  return *entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
  return _tracks[track].current.get();
}

void AnimationState::ClearTrack(int track) {
  Track& t = TrackAt(track);
  t.queue.clear();
  EndCurrent(t);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < _tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::EndCurrent(Track& track) {
  if (!track.current) return;
  Queue(EventType::End, track.current);
  // Noted for the next Apply, as there is no skeleton at hand here to put the attachments back on.
  _stopped.push_back(&track.current->Animation());
  track.current = nullptr;
}

void AnimationState::Update(float delta) {
  delta = std::max(delta, 0.0f);
  for (Track& track : _tracks) UpdateTrack(track, delta);
}

void AnimationState::UpdateTrack(Track& track, float delta) {
  if (track.current) {
    bool fresh = track.current->_fresh;
    track.current->_fresh = false;
    Advance(track, fresh ? 0 : delta);
    return;
  }
  if (track.queue.empty()) return;
  track.waited += track.waitFresh ? 0 : delta;
  track.waitFresh = false;
  auto next = track.queue.front();
  if (track.waited + kEpsilon < next->_startAt) return;
  track.queue.pop_front();
  track.current = next;
  Queue(EventType::Start, next);
  // The entry is given the time by which its start was overshot: due at 1 with 1.15 waited, it
  // begins at 0.15. The epsilon can let it start slightly early, and the clamp then makes that 0.
  Advance(track, std::clamp(track.waited - next->_startAt, 0.0f, delta));
}

void AnimationState::Advance(Track& track, float step) {
  float from = track.current->_trackTime;
  float to = from + step;
  // One long step can pass through several entries. At 1.9 with a step of 0.3 and the next entry
  // due at 2, the current one stops at 2 and the next begins with the 0.2 left over.
  while (!track.queue.empty() && to + kEpsilon >= track.queue.front()->_startAt) {
    // An entry may be due at a time that has already passed when it was queued; the switch then
    // happens at `from`, so the clock of the current entry never runs backwards.
    float switchAt = std::max(track.queue.front()->_startAt, from);
    // The time is set before counting, so that an end reached exactly at the switch queues its
    // Complete ahead of the End.
    track.current->_trackTime = switchAt;
    CountCompletion(track.current);
    EndCurrent(track);
    track.current = track.queue.front();
    track.queue.pop_front();
    Queue(EventType::Start, track.current);
    to = std::max(0.0f, to - switchAt);
    from = 0;
  }
  track.current->_trackTime = to;
  CountCompletion(track.current);
}

void AnimationState::CountCompletion(const std::shared_ptr<TrackEntry>& entry) {
  float d = entry->Animation().duration;
  float t = entry->_trackTime + kEpsilon;
  int reached = (!entry->_loop || d <= 0) ? (t >= d ? 1 : 0) : static_cast<int>(std::floor(t / d));
  // The number of ends reached is compared with the number already recorded, so an entry holding
  // its last frame doesn't complete again on every update.
  if (reached <= entry->_completions) return;
  entry->_completions = reached;
  Queue(EventType::Complete, entry);
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Timelines address bones and slots by index, which only fits a skeleton made from this very
  // data object.
  if (&skeleton.Data() != _data.get()) return;
  // This comes before the current entries are applied, or it would undo attachments they have just
  // set.
  for (const AnimationData* stopped : _stopped) stopped->RestoreAttachments(skeleton);
  _stopped.clear();
  for (const Track& track : _tracks) {
    if (track.current) track.current->Animation().Apply(skeleton, track.current->AnimationTime());
  }
}

void AnimationState::Queue(EventType type, const std::shared_ptr<TrackEntry>& entry) {
  _events.push_back({type, entry});
}

void AnimationState::DispatchEvents() {
  size_t done = 0;
  while (done < _events.size() && done < kMaxEventsPerDispatch) {
    // Handlers can make _events grow and move, so the loop goes by index and reads the size afresh
    // each time.
    PendingEvent event = _events[done++];  // a copy: handlers may queue more
    Raise(event);
  }
  if (done < _events.size()) {
    Log::Warning("skeleton '" + _data->name + "': more than " + std::to_string(kMaxEventsPerDispatch) +
                 " animation events in one frame; the rest wait for the next");
  }
  _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(done));
}

void AnimationState::Raise(const PendingEvent& event) {
  TrackEntry& entry = *event.entry;
  // Works for the entry and for the state alike, since both name their three events the same.
  auto pick = [&](auto& owner) -> Event<TrackEntry&>& {
    switch (event.type) {
      case EventType::Start: return owner.Start;
      case EventType::Complete: return owner.Complete;
      case EventType::End: break;
    }
    return owner.End;
  };
  auto where = [&] {
    return "skeleton '" + _data->name + "' track " + std::to_string(entry.Track()) + " '" + entry.Animation().name +
           "' " + EventName(static_cast<int>(event.type));
  };
  Guard([&] { pick(entry).Raise(entry); }, where);
  Guard([&] { pick(*this).Raise(entry); }, where);
}

}  // namespace engine
