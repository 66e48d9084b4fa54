#include "engine/audio/mixing_priority.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

namespace {

struct Seen {
  engine::MixingPriority said = engine::MixingPriority::Unknown;
  int policy = -1;
  int nice = 0;
};

/// Raises a fresh thread, as the mixer's first buffer does, and reads back
/// what the kernel then says of that thread.
Seen RaiseAThread() {
  Seen seen;
  std::thread([&] {
    seen.said = engine::RaiseMixingThread();
    seen.policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  }).join();
  return seen;
}

// Whatever this machine allows (root gets real-time, a user in a real-time
// group too, anyone else perhaps nothing), what is reported is what the
// thread got.
TEST(MixingPriority, ReportsWhatTheThreadGot) {
  const Seen seen = RaiseAThread();
  switch (seen.said) {
    case engine::MixingPriority::RealTime:
      EXPECT_TRUE(seen.policy == SCHED_RR || seen.policy == SCHED_FIFO) << seen.policy;
      break;
    case engine::MixingPriority::Raised:
      EXPECT_EQ(seen.policy, SCHED_OTHER);
      EXPECT_LE(seen.nice, engine::kRaisedNice);
      break;
    case engine::MixingPriority::Normal:
      EXPECT_EQ(seen.policy, SCHED_OTHER);
      EXPECT_GT(seen.nice, engine::kRaisedNice);
      break;
    case engine::MixingPriority::Browser: ADD_FAILURE() << "only the browser's build mixes in the browser"; break;
    case engine::MixingPriority::Unknown: ADD_FAILURE() << "a raise must say what it got";
  }
}

// The program's other threads, and what it starts, keep normal scheduling.
TEST(MixingPriority, LeavesTheCallersOtherThreadsAlone) {
  const int policy = sched_getscheduler(0);
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  RaiseAThread();
  EXPECT_EQ(sched_getscheduler(0), policy);
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), nice);
}

}  // namespace
