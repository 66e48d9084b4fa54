/*
 * Runs coroutines as entries that the scheduler owns. Start takes the handle out of a Routine and
 * runs the first step; after that, StepFrame and StepEndOfFrame read the wait kind that the last
 * co_await left in the promise and resume what is due. Stopping only marks an entry and frees its
 * coroutine, while Sweep removes the entry later, once _depth shows that no step is on the stack.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::Seconds;
  // The deadline is fixed when the routine suspends: at game time 10, a wait of 0.5 is due in the
  // first StepFrame whose time is at least 10.5.
  deadline = GameTime() + w.seconds;
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    // Ownership moves with the handle; left in place, both destructors would destroy the same
    // coroutine.
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _routines) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto entry = std::make_unique<Entry>(Entry{_nextId++, handle, Ref<Component>(host), std::move(name), 0});
  // Entries live on the heap, so this reference survives growth of _routines when the first step
  // starts further routines.
  Entry& ref = *entry;
  RoutineHandle id = ref.id;  // a routine that ends in its first step is swept by Resume
  _byId.emplace(id, &ref);
  _routines.push_back(std::move(entry));
  Resume(ref, Engine::Current().GetClock().frame);
  return id;
}

void RoutineScheduler::Resume(Entry& entry, uint64_t frame) {
  // Recorded before the step, so StepFrame won't step a routine again in the frame that started
  // it.
  entry.lastStepFrame = frame;
  entry.handle.promise().wait = WaitKind::None;
  entry.resuming = true;
  ++_depth;
  entry.handle.resume();
  --_depth;
  entry.resuming = false;
  auto& promise = entry.handle.promise();
  bool ended = entry.handle.done();
  if (promise.error) {
    // The promise kept the exception because it can't leave the coroutine by itself; rethrowing it
    // inside Guard reports it with the routine's name and, if still alive, its host.
    std::exception_ptr error = std::exchange(promise.error, nullptr);
    Guard([&] { std::rethrow_exception(error); },
          [&] {
            std::string where = entry.name.empty() ? "routine" : "routine " + entry.name;
            Component* host = entry.host.TryGet();
            return host ? where + " of " + host->Describe() : where;
          });
    ended = true;
  }
  // The step may have stopped its own routine, in which case StopEntry has already counted it;
  // counting twice would spoil Count().
  if (ended && !entry.stopped) MarkStopped(entry);
  if (entry.stopped) {
    entry.handle.destroy();
    entry.handle = {};
  }
  // The sweep may free the entry, so nothing may touch it after this.
  if (_depth == 0) SweepWhenWorthIt();
}

void RoutineScheduler::MarkStopped(Entry& e) {
  e.stopped = true;
  ++_stopped;
}

void RoutineScheduler::StopEntry(Entry& e) {
  if (e.stopped) return;
  MarkStopped(e);
  // A routine stopped from inside its own step is freed once the step returns.
  if (!e.resuming && e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineHandle id) {
  auto it = _byId.find(id);
  if (it == _byId.end()) return;
  StopEntry(*it->second);
  if (_depth == 0) SweepWhenWorthIt();
}

void RoutineScheduler::StopNamed(const Component& host, const std::string& name) {
  // Raw() compares addresses without the liveness check, so this also works for a host that is
  // already dead, where Get() would throw.
  StopWhere([&](const Entry& e) { return e.host.Raw() == &host && e.name == name; });
}

void RoutineScheduler::StopAll(const Component& host) {
  StopWhere([&](const Entry& e) { return e.host.Raw() == &host; });
}

void RoutineScheduler::StopWhere(const std::function<bool(const Entry&)>& match) {
  for (auto& e : _routines) {
    if (match(*e)) StopEntry(*e);
  }
  if (_depth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle id) const {
  auto it = _byId.find(id);
  return it != _byId.end() && !it->second->stopped;
}

void RoutineScheduler::StepFrame(double time, uint64_t frame) {
  ++_depth;
  // Routines started during the loop are appended past this count and have had their first step
  // already. The raised _depth holds off sweeps, so the indexes stay valid.
  size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_routines[i];
    if (e.stopped || e.lastStepFrame == frame) continue;
    if (!e.host) {
      StopEntry(e);
      continue;
    }
    auto& promise = e.handle.promise();
    bool due = false;
    switch (promise.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Seconds: due = time >= promise.deadline; break;
      case WaitKind::Until:
        if (!Guard([&] { due = promise.until(); }, [&] { return "condition of routine " + e.name; })) {
          StopEntry(e);
          continue;
        }
        break;
      case WaitKind::EndOfFrame: break;
    }
    if (due) Resume(e, frame);
  }
  --_depth;
  Sweep();
}

void RoutineScheduler::StepEndOfFrame(uint64_t frame) {
  ++_depth;
  size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_routines[i];
    // Stopped is tested first because such an entry may have no handle. lastStepFrame isn't
    // checked: a routine may reach EndOfFrame and be resumed in the same frame.
    if (e.stopped || e.handle.promise().wait != WaitKind::EndOfFrame) continue;
    if (!e.host) {
      StopEntry(e);
      continue;
    }
    Resume(e, frame);
  }
  --_depth;
  Sweep();
}

void RoutineScheduler::SweepWhenWorthIt() {
  // Once stopped entries are half of all, so that a sweep's cost is shared
  // by as many stops as it frees: starting and stopping n routines costs n.
  if (_stopped * 2 >= _routines.size()) Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(_routines, [this](const std::unique_ptr<Entry>& e) {
    // A stopped entry that still has its handle is just being freed by a caller, for instance when
    // a destructor in the coroutine calls Stop; it stays for a later sweep.
    if (!e->stopped || e->handle) return false;
    _byId.erase(e->id);
    --_stopped;
    return true;
  });
}

}  // namespace engine
