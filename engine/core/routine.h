// Routines are C++20 coroutines hosted by a component and stepped by the
// frame loop. A routine co_awaits NextFrame{}, EndOfFrame{}, WaitSeconds{s}
// (game time) or WaitUntil{predicate}; its first step runs inside the call
// that starts it. Routines take parameters by value and hold Refs, never raw
// pointers to scene objects.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> done;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

/// Identifies a started routine; 0 means none.
using RoutineHandle = uint64_t;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    std::function<bool()> until;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame) {
      wait = WaitKind::NextFrame;
      return {};
    }
    coro::suspend_always await_transform(EndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    coro::suspend_always await_transform(WaitSeconds w);
    coro::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      until = std::move(w.done);
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  Handle _handle;
};

/// Steps every running routine once per frame, in start order.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component& host, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void StopNamed(const Component& host, const std::string& name);
  void StopAll(const Component& host);
  bool IsRunning(RoutineHandle handle) const;
  /// The routines that haven't ended or been stopped.
  size_t Count() const { return _routines.size() - _stopped; }

  /// Resumes routines waiting for a next frame, a time or a condition.
  void StepFrame(double time, uint64_t frame);
  /// Resumes routines waiting for the end of the frame.
  void StepEndOfFrame(uint64_t frame);

 private:
  struct Entry {
    RoutineHandle id;
    Routine::Handle handle;
    Ref<Component> host;
    std::string name;
    uint64_t lastStepFrame;
    bool stopped = false;
    bool resuming = false;  // its step is on the stack: free it only afterwards
  };

  void Resume(Entry& entry, uint64_t frame);
  void MarkStopped(Entry& entry);
  void StopEntry(Entry& entry);
  void StopWhere(const std::function<bool(const Entry&)>& match);
  void SweepWhenWorthIt();
  void Sweep();

  std::vector<std::unique_ptr<Entry>> _routines;
  std::unordered_map<RoutineHandle, Entry*> _byId;
  size_t _stopped = 0;  // entries stopped and not swept yet
  RoutineHandle _nextId = 1;
  int _depth = 0;  // nested steps in progress; entries are swept only at depth 0
};

}  // namespace engine
