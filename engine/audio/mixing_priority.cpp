/*
 * Tries to lift the calling thread's scheduling, best kind first, and reports which one it ended
 * up with.
 */
#include "engine/audio/mixing_priority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <fmt/format.h>

namespace engine {

MixingPriority RaiseMixingThread() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Linux keeps scheduling and nice per thread: 0 is this thread alone.
  const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
  // The reset-on-fork flag is masked off above, as it would make a real-time policy compare
  // unequal.
  if (policy == SCHED_RR || policy == SCHED_FIFO) return MixingPriority::RealTime;
  sched_param lowest{};
  lowest.sched_priority = sched_get_priority_min(SCHED_RR);
  if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &lowest) == 0) return MixingPriority::RealTime;
  // A lower nice is a higher priority, so a thread already at -15 is left there. A failed
  // getpriority returns -1, which is above -11, and so goes on to setpriority.
  if (getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())) <= kRaisedNice ||
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kRaisedNice) == 0) {
    return MixingPriority::Raised;
  }
#elif defined(__EMSCRIPTEN__)
  return MixingPriority::Browser;
#endif
  return MixingPriority::Normal;
}

std::string MixingPriorityName(MixingPriority priority) {
  switch (priority) {
    case MixingPriority::Unknown: return "not yet known";
    case MixingPriority::RealTime: return "real-time";
    case MixingPriority::Raised: return fmt::format("raised (nice {} or lower)", kRaisedNice);
    case MixingPriority::Normal: return "normal";
    case MixingPriority::Browser: return "the browser's";
  }
  // Only a value outside the enum gets here.
  return "normal";
}

}  // namespace engine
