// Repeating invocations of a component's operation (by name, or a member
// the compiler checks): a first delay and a period in game time, cancelled
// all at once per component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;

class Invoker {
 public:
  /// `period` <= 0 calls once. `call` runs the operation on the target; when
  /// empty, the target's operation named `operation` is called.
  void Schedule(Component& target, std::string operation, float delay, float period, double now, uint64_t frame,
                std::function<void(Component&)> call = {});
  void Cancel(const Component& target);
  /// Calls what is due, at most once per entry and frame, never in the frame
  /// that scheduled it.
  void Service(double now, uint64_t frame);
  size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    Ref<Component> target;
    std::string operation;
    std::function<void(Component&)> call;
    double next;
    float period;
    uint64_t scheduledFrame;
    bool cancelled = false;
  };
  std::vector<Entry> _entries;
};

}  // namespace engine
