/*
 * Keeps a flat list of timed calls and runs the due ones once per frame. Finished or cancelled
 * entries are only flagged, then erased together at the end of Service, so indices stay valid
 * while operations schedule or cancel others.
 */
#include "engine/core/invoker.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

void Invoker::Schedule(Component& target, std::string operation, float delay, float period, double now, uint64_t frame,
                       std::function<void(Component&)> call) {
  _entries.push_back({Ref<Component>(target), std::move(operation), std::move(call), now + delay, period, frame});
}

void Invoker::Cancel(const Component& target) {
  for (Entry& e : _entries) {
    if (e.target.Raw() == &target) e.cancelled = true;
  }
}

void Invoker::Service(double now, uint64_t frame) {
  // Index loop: an operation may schedule more (appended, due later).
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (_entries[i].cancelled || _entries[i].scheduledFrame == frame || _entries[i].next > now) continue;
    // Copied out because the call may append to _entries and move its storage.
    Ref<Component> target = _entries[i].target;
    std::string operation = _entries[i].operation;
    std::function<void(Component&)> call = _entries[i].call;
    if (_entries[i].period > 0) {
      // Counts from the due time, not from now, so lateness doesn't add up: due at 11 with period
      // 1 and served at 11.25, it is next due at 12.
      _entries[i].next += _entries[i].period;
    } else {
      _entries[i].cancelled = true;
    }
    Component* c = target.TryGet();
    if (!c) {
      _entries[i].cancelled = true;
      continue;
    }
    // The turn is already used up here, so an inactive object loses this call, and a one-shot is
    // dropped.
    if (!c->Object().ActiveInHierarchy()) continue;
    Guard(
        [&] {
          if (call) {
            call(*c);
          } else if (!c->Call(operation)) {
            throw std::runtime_error("it has no operation named " + operation);
          }
        },
        [&] { return "invoking " + operation + " on " + c->Describe(); });
  }
  std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
