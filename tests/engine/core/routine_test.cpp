/*
 * Drives the engine's coroutines frame by frame and checks how many steps they took and when. A
 * case creates an engine first, then a host component, starts small coroutines on it and advances
 * time with RunFrame. The coroutines report back through pointers to locals of the test, so those
 * locals have to stay in place until the last frame has run. Later cases stop routines by handle,
 * by name or along with their host, and the last one repeats a method call on a timer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "support/spy_component.h"

using engine::Engine;

namespace {

// Has no end of its own, so it counts as running until it is stopped or its host goes. The counter
// rises before the suspension: its value is one for the starting call plus one for each frame that
// resumed it.
engine::Routine CountFrames(int* steps) {
  while (true) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

engine::Routine WaitThenMark(float seconds, double* when) {
  co_await engine::WaitSeconds{seconds};
  *when = engine::GameTime();
}

engine::Routine MarkAtEndOfFrame(std::vector<std::string>* journal) {
  co_await engine::EndOfFrame{};
  journal->push_back("end of frame");
}

engine::Routine Fail() {
  // Suspends first, so that the throw comes out of a later RunFrame and not out of the
  // StartRoutine call.
  co_await engine::NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST(Routine, FirstStepRunsInsideTheStartingCall) {
  Engine engine;
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  int steps = 0;
  host.StartRoutine(CountFrames(&steps));
  EXPECT_EQ(steps, 1);
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(steps, 3);
}

TEST(Routine, StartedDuringAFrameStepsAgainOnlyInTheNext) {
  struct Starter : engine::Component {
    int steps = 0;
    bool started = false;
    // Starts the routine from inside a running frame. If the frame also resumed routines begun
    // during it, the count would already be 2 after the first RunFrame.
    void Update() override {
      if (!started) StartRoutine(CountFrames(&steps));
      started = true;
    }
  };
  Engine engine;
  auto& starter = engine::CreateObject("S").AddComponent<Starter>();
  engine.RunFrame(0);
  EXPECT_EQ(starter.steps, 1);
  engine.RunFrame(0.1f);
  EXPECT_EQ(starter.steps, 2);
}

TEST(Routine, WaitsForGameTime) {
  Engine engine;
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  double when = -1;
  host.StartRoutine(WaitThenMark(0.5f, &when));
  // Game time passes 0.2 and 0.4 before 0.6 reaches the wait of 0.5. A routine resumes only on a
  // frame, so it notes 0.6 and not 0.5.
  for (float dt : {0.2f, 0.2f, 0.2f}) engine.RunFrame(dt);
  EXPECT_NEAR(when, 0.6, 1e-6);
}

TEST(Routine, EndOfFrameComesAfterUpdateInTheSameFrame) {
  Engine engine;
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  std::vector<std::string> journal;
  host.StartRoutine(MarkAtEndOfFrame(&journal));
  EXPECT_TRUE(journal.empty());
  engine.RunFrame(0);
  EXPECT_EQ(journal.size(), 1u);
}

TEST(Routine, StopsByHandleAndWithItsHost) {
  Engine engine;
  auto& object = engine::CreateObject("Host");
  auto& host = object.AddComponent<test::Spy>();
  int a = 0, b = 0;
  engine::RoutineHandle ha = host.StartRoutine(CountFrames(&a));
  host.StartRoutine(CountFrames(&b));
  host.StopRoutine(ha);
  engine.RunFrame(0.1f);
  // The stopped routine has only its starting step, while the other one took a second step in the
  // frame.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  engine::Destroy(object);
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  // Two frames follow the Destroy but only one step is added, from 2 to 3: the routine still runs
  // in the first of them and is gone by the second.
  EXPECT_EQ(b, 3);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

engine::Routine EndAtOnce() { co_return; }

TEST(Routine, HandlesStayRightWhileStoppedRoutinesWaitToBeSwept) {
  // Stops by handle, routines that end in their first step, and the
  // sweeps they bring about, in one frame and across frames.
  Engine engine;
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  // Sized once and not grown afterwards, because each routine keeps a pointer to its element.
  std::vector<int> steps(300);
  std::vector<engine::RoutineHandle> handles;
  for (int& s : steps) {
    handles.push_back(host.StartRoutine(CountFrames(&s)));
    host.StartRoutine(EndAtOnce());
  }
  // Stops indices 0, 3, up to 297, which is 100 of the 300. The routines that ended at once aren't
  // counted, so 200 remain.
  for (size_t i = 0; i < handles.size(); i += 3) host.StopRoutine(handles[i]);
  EXPECT_EQ(engine.Routines().Count(), 200u);
  engine.RunFrame(0.1f);
  for (size_t i = 1; i < handles.size(); i += 3) host.StopRoutine(handles[i]);
  engine.RunFrame(0.1f);
  for (size_t i = 0; i < steps.size(); ++i) {
    // The first group has its starting step only, the second also got one frame before its stop,
    // and the third got both frames.
    const int expected = i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 3;
    EXPECT_EQ(steps[i], expected) << "routine " << i;
    EXPECT_EQ(engine.Routines().IsRunning(handles[i]), i % 3 == 2) << "routine " << i;
  }
  EXPECT_EQ(engine.Routines().Count(), 100u);
  host.StopRoutine(handles[0]);  // stopped long ago, swept since: nothing happens
  EXPECT_EQ(engine.Routines().Count(), 100u);
}

TEST(Routine, StopsItsNamedRoutinesOnly) {
  Engine engine;
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  int named = 0, other = 0;
  host.StartRoutine(CountFrames(&named), "_Invoke");
  host.StartRoutine(CountFrames(&other));
  host.StopRoutines("_Invoke");
  engine.RunFrame(0.1f);
  EXPECT_EQ(named, 1);
  EXPECT_EQ(other, 2);
}

TEST(Routine, AnErrorIsLoggedAndEndsThatRoutine) {
  Engine engine;
  engine::Log::Clear();
  auto& host = engine::CreateObject("Host").AddComponent<test::Spy>();
  int steps = 0;
  host.StartRoutine(Fail(), "Fail");
  host.StartRoutine(CountFrames(&steps));
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  // The failing routine was started first, yet this one has its starting step and both frames: the
  // error doesn't cut the frame short for the routines after it.
  EXPECT_EQ(steps, 3);
  // Two frames but one error, since the failed routine isn't resumed again.
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  EXPECT_TRUE(engine::Log::Contains("routine broke"));
  EXPECT_EQ(engine.Routines().Count(), 1u);
}

TEST(Invoker, RepeatsAnOperationByNameOrByMemberAndCancelsAll) {
  for (bool byMember : {false, true}) {
    SCOPED_TRACE(byMember ? "by member" : "by name");
    std::vector<std::string> journal;
    Engine engine;
    test::RegisterSpyKind();
    auto& spy = engine::CreateObject("Pool").AddComponent<test::Spy>(&journal);
    auto pings = [&] { return std::count(journal.begin(), journal.end(), "spy.Ping"); };
    if (byMember) {
      spy.InvokeRepeating(&test::Spy::Ping, 0.5f, 1.0f);
    } else {
      spy.InvokeRepeating("Ping", 0.5f, 1.0f);
    }
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.25f);  // up to 2.5 s: at 0.5, 1.5, 2.5
    EXPECT_EQ(pings(), 3);
    spy.CancelInvoke();
    // Another 2.5 s, in which calls at 3.5 and 4.5 would have fallen due without the cancel.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.25f);
    EXPECT_EQ(pings(), 3);
  }
}

}  // namespace
