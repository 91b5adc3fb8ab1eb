/*
 * Runs small coroutine bodies on a fresh Engine per test, steps it frame by frame, and checks on
 * which frame or physics step they resume and how they end. Two parameterised tables cover timed,
 * frame, condition and physics-step waits begun at different points of a frame; the single tests
 * cover stopping, host loss, nesting, exceptions, tasks and signals. Bodies are mostly named
 * lambdas that capture test locals by reference and record progress there, so closure and locals
 * must stay alive while frames still run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace engine {
namespace {

struct Host : Behaviour {};

struct RoutineTest : ::testing::Test {
  Engine engine;  // 1/60 s per frame
  Host* host = engine.CreateObject("host")->AddComponent<Host>();
};

// ---------------------------------------------------------------- timing table

enum class WaitKind { GameSeconds, RealSeconds, Frame, Condition };
// Where the routine is started: between frames (before frame 1), from an
// Update hook of frame 1, or from a routine resuming in frame 1's routine
// phase. Started inside a frame, no wait may resume in that same frame.
enum class StartedIn { BetweenFrames, Update, Routine };

struct TimingCase {
  std::string name;
  WaitKind kind;
  // Read only for the two seconds kinds; the other rows leave it at 0.
  float seconds;
  float timeScale;
  int frames;          // frames to run
  int expectResumedAt; // frame number of the resume, or -1 for never
  StartedIn startedIn = StartedIn::BetweenFrames;
};

// gtest prints a failing parameter through this operator instead of dumping its bytes.
std::ostream& operator<<(std::ostream& o, const TimingCase& c) { return o << c.name; }

struct RoutineTiming : RoutineTest, ::testing::WithParamInterface<TimingCase> {};

// Runs `once` in its first Update.
struct UpdateOnce : Behaviour {
  std::function<void()> once;
  void Update() override {
    // Emptied before the call, so later Updates find nothing to run.
    if (once) std::exchange(once, nullptr)();
  }
};

// Frame counts are read inside the body, at its start and after its one wait, so the test sees the
// exact frame of each. Between frames the count is still 0; the other two starts happen in frame
// 1.
TEST_P(RoutineTiming, ResumesOnTheExpectedFrame) {
  const auto& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  std::int64_t resumedAt = -1;
  std::int64_t startedAt = -1;
  bool flag = false;
  auto body = [&]() -> Routine {
    startedAt = Time::frameCount();
    switch (c.kind) {
      case WaitKind::GameSeconds: co_await WaitForSeconds(c.seconds); break;
      case WaitKind::RealSeconds: co_await WaitForSecondsRealtime(c.seconds); break;
      case WaitKind::Frame: co_await NextFrame(); break;
      case WaitKind::Condition: co_await WaitUntil([&] { return flag; }); break;
    }
    resumedAt = Time::frameCount();
  };
  flag = true;  // a condition already true still waits for the next frame
  auto start = [&] {
    host->StartRoutine(body());
    EXPECT_EQ(resumedAt, -1) << "never resumes inside the start call";
  };
  // A named lambda: a routine's captures live in the closure, which must
  // outlive the routine.
  auto outer = [&]() -> Routine {
    // Brings the start into frame 1's routine pass, where the new routine is appended behind the
    // entries being visited.
    co_await NextFrame();
    start();
  };
  switch (c.startedIn) {
    case StartedIn::BetweenFrames: start(); break;
    case StartedIn::Update: host->gameObject()->AddComponent<UpdateOnce>()->once = start; break;
    case StartedIn::Routine: host->StartRoutine(outer()); break;
  }
  engine.RunFrames(c.frames);
  EXPECT_EQ(startedAt, c.startedIn == StartedIn::BetweenFrames ? 0 : 1);
  EXPECT_EQ(resumedAt, c.expectResumedAt);
}

// Each expected frame follows from the clock. At half speed a frame adds 1/120 s, so 0.1 s takes
// 12 frames; at scale 0 the game clock never reaches it. Started in Update of frame 1, the
// deadline is 1/60 + 6/60 s, hence frame 7. Waits of zero or negative seconds are over at once by
// the clock, and only the later-frame rule holds them for one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTiming,
    ::testing::Values(
        // 1/60 s frames: 0.1 s is reached on frame 6 (6/60 = 0.1).
        TimingCase{"GameTimeTenthOfASecond", WaitKind::GameSeconds, 0.1f, 1, 20, 6},
        TimingCase{"GameTimeAtHalfSpeedTakesTwiceAsLong", WaitKind::GameSeconds, 0.1f, 0.5f, 20, 12},
        TimingCase{"GameTimeFrozenAtScaleZero", WaitKind::GameSeconds, 0.1f, 0, 30, -1},
        TimingCase{"RealTimeIgnoresScaleZero", WaitKind::RealSeconds, 0.1f, 0, 20, 6},
        TimingCase{"ZeroSecondsWaitsOneFrame", WaitKind::GameSeconds, 0, 1, 5, 1},
        TimingCase{"NegativeSecondsWaitsOneFrame", WaitKind::GameSeconds, -3, 1, 5, 1},
        TimingCase{"NextFrame", WaitKind::Frame, 0, 1, 5, 1},
        TimingCase{"TrueConditionTestedNextFrame", WaitKind::Condition, 0, 1, 5, 1},
        // Started in frame 1 (at 1/60 s).
        TimingCase{"NextFrameFromUpdate", WaitKind::Frame, 0, 1, 5, 2, StartedIn::Update},
        TimingCase{"ZeroSecondsFromUpdate", WaitKind::GameSeconds, 0, 1, 5, 2, StartedIn::Update},
        TimingCase{"RealZeroSecondsFromUpdate", WaitKind::RealSeconds, 0, 1, 5, 2, StartedIn::Update},
        TimingCase{"TrueConditionFromUpdate", WaitKind::Condition, 0, 1, 5, 2, StartedIn::Update},
        TimingCase{"GameTimeFromUpdate", WaitKind::GameSeconds, 0.1f, 1, 20, 7, StartedIn::Update},
        TimingCase{"NextFrameFromARoutine", WaitKind::Frame, 0, 1, 5, 2, StartedIn::Routine},
        TimingCase{"ZeroSecondsFromARoutine", WaitKind::GameSeconds, 0, 1, 5, 2, StartedIn::Routine},
        TimingCase{"TrueConditionFromARoutine", WaitKind::Condition, 0, 1, 5, 2, StartedIn::Routine}),
    [](const auto& info) { return info.param.name; });

// A physics-step wait begun inside a step (a FixedUpdate hook, the physics
// step itself, a trigger handler after it) resumes after the next step,
// never in the step it was begun in.
struct StepWaitCase {
  std::string name;
  std::function<void(Engine&, std::function<void()>)> hookUp;  // calls its argument once inside step 1
};
std::ostream& operator<<(std::ostream& o, const StepWaitCase& c) { return o << c.name; }

struct PhysicsStepWait : RoutineTest, ::testing::WithParamInterface<StepWaitCase> {};

struct FixedOnce : Behaviour {
  std::function<void()> once;
  void FixedUpdate() override {
    // Same one-shot guard for physics steps: without it step 2 would start a second routine and
    // overwrite startedAt.
    if (once) std::exchange(once, nullptr)();
  }
};

TEST_P(PhysicsStepWait, ResumesAfterTheNextStep) {
  std::int64_t startedAt = -1, resumedAt = -1;
  auto body = [&]() -> Routine {
    startedAt = engine.fixedStepCount();
    // Stores the current step number, 1 here, and resumes on the first step above it.
    co_await WaitForFixedUpdate();
    resumedAt = engine.fixedStepCount();
  };
  GetParam().hookUp(engine, [&] { host->StartRoutine(body()); });
  engine.RunFrames(20);  // a step every 0.02 s: 16 of them
  ASSERT_EQ(startedAt, 1);
  EXPECT_EQ(resumedAt, 2);
}

// Phase hooks are called through copies, so "once" lives outside the hook.
void InPhase(Engine& e, Phase phase, std::function<void()> fn) {
  auto pending = std::make_shared<std::function<void()>>(std::move(fn));
  e.AddPhaseHook(phase, [pending] {
    if (*pending) std::exchange(*pending, nullptr)();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, PhysicsStepWait,
    ::testing::Values(StepWaitCase{"FixedUpdate",
                                   [](Engine& e, std::function<void()> fn) {
                                     e.CreateObject("fixed")->AddComponent<FixedOnce>()->once = std::move(fn);
                                   }},
                      StepWaitCase{"PhysicsStep",
                                   [](Engine& e, std::function<void()> fn) {
                                     InPhase(e, Phase::PhysicsStep, std::move(fn));
                                   }},
                      StepWaitCase{"TriggerHandler",
                                   [](Engine& e, std::function<void()> fn) {
                                     InPhase(e, Phase::AfterPhysicsStep, std::move(fn));
                                   }}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- semantics

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
  std::vector<int> steps;
  auto body = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
  };
  host->StartRoutine(body());
  EXPECT_EQ(steps, std::vector<int>{1});
  engine.Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StopByHandleAndStoppingEndedOrEmptyHandlesIsHarmless) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  auto h = host->StartRoutine(loop());
  engine.RunFrames(2);
  // One tick from the start call and one from each of the two frames.
  EXPECT_EQ(ticks, 3);
  host->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  host->StopRoutine(h);                // ended
  host->StopRoutine(RoutineHandle{});  // never started
}

TEST_F(RoutineTest, StopAllOnHostAndDeactivationMidWaitEndWithoutResuming) {
  int resumed = 0;
  auto wait = [&]() -> Routine {
    // Three frames long, so ten frames would show any routine that was still alive.
    co_await WaitForSeconds(0.05f);
    ++resumed;
  };
  host->StartRoutine(wait());
  host->StartRoutine(wait());
  host->StopAllRoutines();
  host->StartRoutine(wait());
  host->gameObject()->SetActive(false);
  engine.RunFrames(10);
  EXPECT_EQ(resumed, 0);
  host->gameObject()->SetActive(true);
  engine.RunFrames(10);
  EXPECT_EQ(resumed, 0) << "routines do not come back with the host";
}

TEST_F(RoutineTest, DestroyingHostEndsRoutinesAndRunsLocalDestructors) {
  struct Flag {
    bool* f;
    ~Flag() { *f = true; }
  };
  bool cleaned = false;
  auto body = [&]() -> Routine {
    // Lives in the coroutine frame, so its destructor runs mid-wait only if the frame itself is
    // destroyed.
    Flag guard{&cleaned};
    // Ten seconds is 600 frames, so the wait cannot end by itself within the single frame run
    // below.
    co_await WaitForSeconds(10);
  };
  host->StartRoutine(body());
  engine.Destroy(host->gameObject());
  engine.Frame();
  EXPECT_TRUE(cleaned);
  EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineAndStoppingTheWaiterLeavesTheAwaitedRunning) {
  std::vector<std::string> log;
  auto child = [&]() -> Routine {
    co_await WaitForSeconds(0.05f);
    log.push_back("child done");
  };
  RoutineHandle childHandle = host->StartRoutine(child());
  auto parent = [&]() -> Routine {
    // Captured by reference: the second half assigns a new child to childHandle and the same
    // lambda then awaits that one.
    co_await childHandle;
    log.push_back("parent resumed");
  };
  auto p = host->StartRoutine(parent());
  engine.RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"child done", "parent resumed"}));

  log.clear();
  childHandle = host->StartRoutine(child());
  p = host->StartRoutine(parent());
  // The stopped parent stays in the child's waiter list; Finish has to skip it there rather than
  // resume a destroyed frame.
  host->StopRoutine(p);
  engine.RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"child done"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndParentContinuesWhenItEnds) {
  std::vector<int> order;
  auto inner = [&](int n) -> Routine {
    order.push_back(n);
    co_await NextFrame();
    order.push_back(n + 1);
  };
  auto outer = [&]() -> Routine {
    co_await inner(10);
    order.push_back(99);
  };
  host->StartRoutine(outer());
  EXPECT_EQ(order, std::vector<int>{10});
  engine.Frame();
  // All in one frame: inner pushes 11 and ends, and Finish resumes outer at once, without waiting
  // for another frame pass.
  EXPECT_EQ(order, (std::vector<int>{10, 11, 99}));
}

TEST_F(RoutineTest, ExceptionEndsThatRoutineOnlyAndIsLogged) {
  LogCapture log;
  int other = 0;
  auto bad = [&]() -> Routine {
    co_await NextFrame();
    // Caught by the promise's unhandled_exception and kept in the state; Finish logs it since no
    // task awaits this routine.
    throw std::runtime_error("routine failed");
  };
  auto good = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      ++other;
    }
  };
  host->StartRoutine(bad());
  host->StartRoutine(good());
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains(LogKind::Exception, "routine failed"));
  EXPECT_EQ(other, 3);
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheNextStep) {
  std::int64_t resumedStep = -1;
  auto body = [&]() -> Routine {
    // Begun before any step, so it stores 0 and step 1 ends the wait. Steps are 0.02 s apart: 1/60
    // s is too short, 2/60 s is enough for one.
    co_await WaitForFixedUpdate();
    resumedStep = engine.fixedStepCount();
  };
  host->StartRoutine(body());
  engine.Frame();  // 1/60 s: no step yet
  EXPECT_EQ(resumedStep, -1);
  engine.Frame();  // first step
  EXPECT_EQ(resumedStep, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostLogsAndReturnsEmpty) {
  LogCapture log;
  host->gameObject()->SetActive(false);
  auto body = []() -> Routine { co_return; };
  auto h = host->StartRoutine(body());
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(log.Contains(LogKind::Error, "inactive"));
}

// g++ 12 does not promise tail calls on symmetric transfer: awaiting tens of
// thousands of routines that finish at once must not grow the stack.
TEST_F(RoutineTest, ManyImmediatelyFinishedAwaitsDoNotGrowTheStack) {
  constexpr int kCount = 50000;
  int done = 0;
  auto instant = [&]() -> Routine {
    ++done;
    co_return;
  };
  auto loop = [&]() -> Routine {
    // Each child ends inside await_suspend, which then returns false, so the loop goes on in the
    // same call and unwinds the child before the next one starts.
    for (int i = 0; i < kCount; ++i) co_await instant();
  };
  host->StartRoutine(loop());
  EXPECT_EQ(done, kCount);
  RoutineHandle ended;
  {
    auto quick = []() -> Routine { co_return; };
    ended = host->StartRoutine(quick());
  }
  int awaited = 0;
  auto loop2 = [&]() -> Routine {
    for (int i = 0; i < kCount; ++i) {
      co_await ended;  // already over: no wait
      ++awaited;
    }
  };
  host->StartRoutine(loop2());
  EXPECT_EQ(awaited, kCount);
}

// g++ 12 destroys some temporaries of a co_await expression twice (a lambda
// with non-trivial captures, an awaiter built in place), which silently
// corrupts reference counts. The build uses clang for this reason; this test
// catches a compiler that does it.
TEST_F(RoutineTest, TemporariesInAnAwaitAreDestroyedOnce) {
  auto shared = std::make_shared<int>(7);
  bool flag = false;
  auto task = [&]() -> Task<> { co_await WaitUntil([keep = shared, &flag] { return flag; }); };
  // Dropping the returned Task does not stop it; the scheduler's list holds the state.
  task();
  flag = true;
  engine.RunFrames(2);
  // The predicate's copies of shared sat in the awaiter and in the stored wait. A count of 1 shows
  // that each was released exactly once: a copy still held would raise it, an extra release would
  // lower it.
  EXPECT_EQ(shared.use_count(), 1);
}

// ---------------------------------------------------------------- tasks

Task<int> Add(int a, int b) {
  // a and b are copied into the coroutine frame, so they outlast the caller's arguments across the
  // wait.
  co_await NextFrame();
  co_return a + b;
}

TEST_F(RoutineTest, TasksRunWithoutAHostAwaitEachOtherAndResumeInTheUpdatePhase) {
  std::vector<std::string> log;
  bool flag = false;
  auto task = [&]() -> Task<> {
    log.push_back("start");
    co_await WaitUntil([&] { return flag; });
    log.push_back("flag");
    // Add begins in frame 1, so its NextFrame ends in frame 2. The sum is read from the shared
    // TaskResult, because Finish destroys Add's frame before it wakes this task.
    int sum = co_await Add(2, 3);
    log.push_back("sum " + std::to_string(sum));
  };
  auto t = task();
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  flag = true;
  EXPECT_EQ(log.size(), 1u) << "the condition is never tested inside the call";
  engine.Frame();
  EXPECT_EQ(log.back(), "flag");
  engine.Frame();
  EXPECT_EQ(log.back(), "sum 5");
  EXPECT_TRUE(t.IsDone());
}

TEST_F(RoutineTest, TaskExceptionReachesTheAwaiterOrTheLog) {
  LogCapture log;
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("load failed");
  };
  std::string caught;
  auto outer = [&]() -> Task<> {
    try {
      // Awaiting marks the inner task as awaited, so Finish leaves the error unlogged and
      // await_resume throws it here.
      co_await failing();
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  outer();
  engine.RunFrames(2);
  EXPECT_EQ(caught, "load failed");
  EXPECT_FALSE(log.Contains("load failed"));

  // Held in a variable because the task's state must still be readable after the scheduler has
  // dropped it.
  auto lone = failing();  // nobody awaits it
  engine.RunFrames(2);
  EXPECT_TRUE(lone.IsFaulted());
  EXPECT_TRUE(log.Contains(LogKind::Exception, "load failed"));
}

TEST_F(RoutineTest, SignalWaitResumesInTheFrameItWasRaised) {
  auto signal = std::make_shared<Signal>();
  std::int64_t resumed = -1;
  auto task = [&]() -> Task<> {
    co_await WaitForSignal(signal);
    resumed = Time::frameCount();
  };
  task();
  engine.RunFrames(3);
  EXPECT_EQ(resumed, -1);
  // This phase has to come before the routine pass of the same frame, or the task would resume in
  // frame 5 instead of 4.
  int id = engine.AddPhaseHook(Phase::SceneActivation, [&] { signal->Raise(); });
  engine.Frame();
  EXPECT_EQ(resumed, 4);
  // The hook captures signal by reference, and engine, a fixture member, outlives that local.
  engine.RemovePhaseHook(id);
}

}  // namespace
}  // namespace engine
