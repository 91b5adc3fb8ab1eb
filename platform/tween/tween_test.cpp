/*
 * Checks tween behaviour against two clocks: whole engine frames where frame order, time scale,
 * routines or destruction matter, and direct steps of the tween manager where exact times matter.
 * The fixture holds two floats that tweens read and write through closures, so a test sees
 * progress by looking at the float and state by asking the handle. Options are chained straight
 * after creation, before the next tween phase can read them. Handles may be dropped, since the
 * manager keeps running the tween without one.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/tween/manager.h"

namespace engine::tween {
namespace {

// A component that runs a given function once from inside a chosen part of the frame; the routine
// tests use it merely as an owner to start routines on.
struct Host : Behaviour {
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    // The slot is emptied before the call, so the function runs in one frame only and may put a
    // new one in its place while it is still running.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
};

struct TweenTest : ::testing::Test {
  // Must stay declared before `manager`, whose initialiser asks this engine for the service.
  Engine engine;  // 1/60 s per frame
  TweenManager& manager = engine.Service<TweenManager>();
  float value = 0;
  float other = 0;

  // Linear, so the expected values are plain proportions of the elapsed time.
  Tween Value(float end, float duration) {
    return To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  Tween Other(float end, float duration) {
    return To([this] { return other; }, [this](float v) { other = v; }, end, duration).SetEase(Ease::Linear);
  }
  // Tween phases with exact times, without the frame loop.
  void Step(float dt, int times = 1) {
    // The steps used in these tests are sums of quarter seconds, which floats hold exactly, so a
    // tween ends on the intended step and not one later through rounding.
    for (int i = 0; i < times; ++i) manager.Advance(dt, dt);
  }
};

// ---------------------------------------------------------------- timing

TEST_F(TweenTest, RunsOnGameTimeAndCompletesOnTheFrameItsTimeIsUp) {
  int completed = 0;
  Tween t = Value(1, 0.5f).OnComplete([&] { ++completed; });
  engine.RunFrames(15);
  // A tolerance is needed midway because 1/60 has no exact float form; the end value below is
  // compared exactly, as it must be the given end and not a rounded sum.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying());
  engine.RunFrames(15);  // 30 frames of 1/60 s: exactly 0.5 s
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  // More frames must neither repeat the callback nor keep the finished tween in the manager.
  engine.RunFrames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenTest, UsesTheDefaultEaseUnlessGivenOne) {
  To([this] { return value; }, [this](float v) { value = v; }, 1, 1);
  Step(0.5f);
  EXPECT_NEAR(value, Evaluate(kDefaultEase, 0.5f), 1e-6f);
  // 1 - (1 - 0.5)² = 0.75, where a linear tween would stand at 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-6f);  // OutQuad
}

TEST_F(TweenTest, ZeroDurationEndsAtItsFirstStep) {
  bool done = false;
  Value(3, 0).OnComplete([&] { done = true; });
  EXPECT_EQ(value, 0.0f) << "nothing moves before the tween phase";
  // Even a step of no time finishes it; what counts is that a tween phase has run.
  Step(0);
  EXPECT_EQ(value, 3.0f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, FirstAdvancesInTheNextTweenPhaseAfterItsCreation) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  float a = 0, b = 0, c = 0;
  // The closures refer to the caller's variable, not to the parameter, so they stay valid after
  // `make` returns as long as a, b and c live.
  auto make = [](float& v) { return To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1).SetEase(Ease::Linear); };
  host->onUpdate = [&] { make(a); };      // before this frame's tween phase
  host->onLateUpdate = [&] { make(b); };  // after it
  // Lasts exactly one frame, so its completion callback creates a tween while the manager is
  // advancing. That new tween has to wait for the next phase, which leaves c one frame behind a.
  Value(1, 1.0f / 60).OnComplete([&] { make(c); });  // inside it
  engine.Frame();
  EXPECT_NEAR(a, 1.0f / 60, 1e-6f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  engine.Frame();
  EXPECT_NEAR(a, 2.0f / 60, 1e-6f);
  EXPECT_NEAR(b, 1.0f / 60, 1e-6f);
  EXPECT_NEAR(c, 1.0f / 60, 1e-6f);
}

TEST_F(TweenTest, TheNewestTweenOnAValueWritesLast) {
  // Both starts are fixed at 0, so only the order of writing decides: the first writes 5, then the
  // second writes -5 over it.
  Value(10, 1).From(0.0f);
  Value(-10, 1).From(0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, -5.0f);
}

// ---------------------------------------------------------------- delays and start values

TEST_F(TweenTest, CapturesTheStartValueWhenTheDelayIsOver) {
  int started = 0;
  Value(10, 1).SetDelay(0.5f).OnStart([&] { ++started; });
  Step(0.25f);
  EXPECT_EQ(started, 0);
  value = 4;  // moved by someone else while the tween waits
  // The delay is used up exactly here: the start callback fires and 4 is captured, but no time is
  // left over to move the value.
  Step(0.25f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(value, 4.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);  // halfway from 4, not from 0
  Step(0.5f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, WithoutDelayTheStartIsReadInTheTweenPhaseNotAtCreation) {
  Value(10, 1);
  value = 6;
  Step(0.5f);
  // 6 + (10 - 6) * 0.5 = 8; a start read at creation would have given 5.
  EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ALaterTweenStartsFromWhatAnEarlierOneWroteInTheSamePhase) {
  Value(10, 1);
  Value(-10, 1);
  Step(0.5f);  // the first writes 5, the second starts there
  // 5 + (-10 - 5) * 0.5 = -2.5. Had both tweens started from 0, the result would be -5.
  EXPECT_FLOAT_EQ(value, -2.5f);
}

TEST_F(TweenTest, FromAValueSetsItAtOnceAndRunsToTheEnd) {
  value = 3;
  Value(1, 1).From(0.0f);
  // Written inside the `From` call, without waiting for a tween phase, so the old 3 is not shown
  // for another frame.
  EXPECT_EQ(value, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Step(0.5f);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, FromWithoutAValueRunsFromTheGivenEndToTheCurrentValue) {
  value = 2;
  // The roles swap: 6 becomes the start and is written at once, and the 2 found at that moment
  // becomes the end.
  Value(6, 1).From();
  EXPECT_EQ(value, 6.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  Step(0.5f);
  EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 2;
  Value(3, 1).SetRelative().SetDelay(0.5f);
  // Changed during the delay, so the offset is added to 5 and the tween ends at 8 instead of 2 + 3
  // = 5.
  value = 5;
  Step(0.5f);
  Step(1);
  EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, FromOfTheWrongTypeIsRefused) {
  LogCapture log;
  value = 1;
  // The tween runs on a float, so a vector start can't be used: it is logged as an error and the
  // value isn't touched.
  Value(2, 1).From(Vector2(5, 5));
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(log.Contains(LogKind::Error, "another type"));
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  // Number of passes; -1 repeats without end and 0 is treated as 1.
  int loops;
  LoopType type;
  float at;        // seconds into a 0 -> 1 linear tween of 1 s per pass
  float expected;
  bool active;
};
// Lets a failed case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const LoopCase& c) { return o << c.name; }

struct TweenLoops : TweenTest, ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndStateAtTime) {
  const auto& c = GetParam();
  int completed = 0;
  Tween t = Value(1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
  // `at` must be a multiple of 0.25, since the cast drops any remainder: 10.5 gives 42 steps.
  Step(0.25f, static_cast<int>(c.at / 0.25f));
  EXPECT_FLOAT_EQ(value, c.expected);
  EXPECT_EQ(t.IsActive(), c.active);
  // Completion is reported once for the whole tween, not once per pass.
  EXPECT_EQ(completed, c.active ? 0 : 1);
}

// At 1.25 s the second pass is a quarter done: Restart gives 0.25, Yoyo runs back to 1 - 0.25 =
// 0.75, and Incremental adds the finished pass for 1.25. At 11.25 s eleven passes are over, so an
// endless Yoyo is in a backward one and again gives 0.75. A Yoyo with an even number of passes
// ends at its start, with an odd number at its end.
INSTANTIATE_TEST_SUITE_P(
    Passes, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondPass", 3, LoopType::Restart, 1.25f, 0.25f, true},
                      LoopCase{"RestartEnds", 3, LoopType::Restart, 3, 1, false},
                      LoopCase{"YoyoRunsBack", 3, LoopType::Yoyo, 1.25f, 0.75f, true},
                      LoopCase{"YoyoTwiceEndsAtStart", 2, LoopType::Yoyo, 2, 0, false},
                      LoopCase{"YoyoThriceEndsAtEnd", 3, LoopType::Yoyo, 3, 1, false},
                      LoopCase{"IncrementalContinues", 3, LoopType::Incremental, 1.25f, 1.25f, true},
                      LoopCase{"IncrementalEnds", 3, LoopType::Incremental, 3, 3, false},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 10.5f, 0.5f, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 11.25f, 0.75f, true},
                      LoopCase{"ZeroCountsAsOne", 0, LoopType::Restart, 1, 1, false},
                      LoopCase{"ZeroCountsAsOneMidPass", 0, LoopType::Restart, 0.5f, 0.5f, true},
                      LoopCase{"ZeroYoyoCountsAsOne", 0, LoopType::Yoyo, 1.5f, 1, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST_F(TweenTest, YoyoPassesRetraceTheEase) {
  To([this] { return value; }, [this](float v) { value = v; }, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Step(1.25f);  // backwards pass at progress 0.75
  // 0.75² = 0.5625: the way back follows the same curve in reverse. Easing the backward pass
  // afresh would give 1 - 0.25² = 0.9375.
  EXPECT_NEAR(value, 0.5625f, 1e-6f);
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentPass) {
  bool done = false;
  Tween t = Value(1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
  Step(1.5f);
  // An endless tween has no final pass to jump to, so the one in progress, here the second, counts
  // as the last.
  t.Complete();
  EXPECT_EQ(value, 0.0f);  // the backward pass ends at the start
  EXPECT_TRUE(done);
  EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- real time

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZero) {
  Time::SetTimeScale(0);
  int realCalls = 0, gameCalls = 0;
  DelayedCall(0.5f, [&] { ++realCalls; }, /*ignoreTimeScale=*/true);
  DelayedCall(0.5f, [&] { ++gameCalls; });
  Tween game = Value(1, 1);
  Tween real = Other(1, 1).SetUpdate(true);
  // 29 frames are about 0.483 s, just short of the delay, so the call must come on the very next
  // frame.
  engine.RunFrames(29);
  EXPECT_EQ(realCalls, 0);
  engine.RunFrames(1);  // 30 real frames: 0.5 s
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(other, 0.5f, 1e-4f);
  EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenTest, DelayedCallFollowsTheTimeScale) {
  Time::SetTimeScale(0.5f);
  int calls = 0;
  DelayedCall(0.5f, [&] { ++calls; });
  // At half speed each frame adds 1/120 s of game time, so 0.5 s takes 60 frames.
  engine.RunFrames(59);
  EXPECT_EQ(calls, 0);
  engine.RunFrames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KilledDelayedCallNeverFires) {
  int calls = 0;
  Tween t = DelayedCall(0.1f, [&] { ++calls; }, true);
  t.Kill();
  // About 0.33 s, well past the 0.1 s delay, so a surviving call would have shown up.
  engine.RunFrames(20);
  EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- kill and complete

TEST_F(TweenTest, KillEndsWithoutCallbacksWhereTheValueStands) {
  int updates = 0, completes = 0;
  Tween t = Value(1, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Step(0.5f);
  t.Kill();
  Step(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
  // Tells a killed tween from one that reached its end; both are inactive.
  EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
  int starts = 0, completes = 0;
  Tween t = Value(4, 1).SetDelay(3).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
  Step(0.5f);  // still waiting for its delay
  // The remaining 2.5 s of delay are skipped, yet the start callback still runs, so code relying
  // on the pair of start and complete sees both.
  t.Kill(true);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, KillingFinishedOrEmptyHandlesDoesNothing) {
  int completes = 0;
  Tween t = Value(1, 0.25f).OnComplete([&] { ++completes; });
  Step(0.25f);
  ASSERT_EQ(completes, 1);
  // A value no tween would write, so any late jump to the end would show.
  value = 7;
  t.Kill(true);
  t.Kill();
  t.Complete();
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());

  // A default handle refers to no tween; setters on it can still be chained, which is what lets
  // functions return one on failure.
  Tween empty;
  empty.Kill();
  empty.Kill(true);
  empty.SetDelay(1).SetEase(Ease::InBack).OnComplete([] {}).Complete();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.valid());
}

TEST_F(TweenTest, CallbacksAreSlotsThatReplace) {
  std::vector<int> calls;
  Value(1, 0.25f).OnComplete([&] { calls.push_back(1); }).OnComplete([&] { calls.push_back(2); });
  Step(0.25f);
  // The second callback replaces the first instead of joining it.
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(TweenTest, ACallbackMayKillOrCompleteItsOwnTween) {
  // Declared before the tween because the callback refers to it; it is assigned by the time a step
  // runs the callback.
  Tween self;
  int completes = 0;
  self = Value(1, 1).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completes; });
  Step(0.25f);
  EXPECT_EQ(value, 1.0f);
  // Completing from inside the tween's own update must not let the outer step complete it a second
  // time.
  EXPECT_EQ(completes, 1);

  // Hides the fixture's float of the same name, hence `this->other` below.
  Tween other = Other(1, 1);
  other.OnUpdate([other] { other.Kill(); });  // holds its own handle
  Step(0.25f);
  // The value is written before the update callback runs, so the kill leaves the first step's 0.25
  // in place.
  EXPECT_FLOAT_EQ(this->other, 0.25f);
  EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheTween) {
  Tween t = Value(1, 1);
  Step(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // Paused time is not made up later: only 0.25 + 0.25 s count, so the value ends at 0.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsTween) {
  LogCapture log;
  Tween bad = Value(1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  Tween good = Other(1, 1);
  // The exception must not leave the manager's step; the second tween comes after the failing one
  // and still advances in both steps.
  Step(0.25f);
  Step(0.25f);
  EXPECT_TRUE(log.Contains(LogKind::Exception, "boom"));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(other, 0.5f);
}

// ---------------------------------------------------------------- targets

TEST_F(TweenTest, KillTweensOfEndsThoseOfTheTargetWithoutCompleting) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  int completes = 0;
  Value(1, 1).SetTarget(a).OnComplete([&] { ++completes; });
  Value(2, 1).SetTarget(a).OnComplete([&] { ++completes; });
  Tween kept = Other(1, 1).SetTarget(b);
  Step(0.25f);
  EXPECT_TRUE(IsTweening(a));
  EXPECT_EQ(KillTweensOf(a), 2);
  EXPECT_FALSE(IsTweening(a));
  Step(1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(kept.IsComplete());
  // Ended tweens no longer count as belonging to the target.
  EXPECT_EQ(KillTweensOf(a), 0);
  EXPECT_EQ(KillTweensOf(nullptr), 0);
}

TEST_F(TweenTest, KillTweensOfCanComplete) {
  GameObject* a = engine.CreateObject("a");
  int completes = 0;
  Value(5, 1).SetTarget(a).OnComplete([&] { ++completes; });
  KillTweensOf(a, /*complete=*/true);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
  GameObject* a = engine.CreateObject("a");
  GameObject* owner = engine.CreateObject("owner");
  int calls = 0;
  Tween targeted = Value(1, 1).SetTarget(a).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tween linked = Other(1, 1).SetLink(owner).OnComplete([&] { ++calls; });
  engine.Frame();
  // The first frame already counted an update; from here on no callback may run.
  calls = 0;
  engine.DestroyImmediate(a);
  // The owner still exists during the next frame's tween phase, so the linked tween lives one
  // frame longer than the one whose target is destroyed at once.
  engine.Destroy(owner);  // gone at the end of this frame
  engine.Frame();
  EXPECT_FALSE(targeted.IsActive());
  EXPECT_FALSE(targeted.IsComplete());
  EXPECT_TRUE(linked.IsActive());
  engine.Frame();
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(calls, 0);
  linked.Complete();  // nothing to complete
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ASetterIsNotCalledOnceItsTargetIsGone) {
  GameObject* a = engine.CreateObject("a");
  int writes = 0;
  // The start callback runs between the check at the beginning of the step and the first write, so
  // the target has to be checked again before the setter is called.
  Tween t = To([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1)
                .SetTarget(a)
                .OnStart([&] { engine.DestroyImmediate(a); });
  Step(0.25f);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, VectorAndColourValues) {
  Vector2 v(0, 0);
  Color col(0, 0, 0, 0);
  To([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(2, -4), 1).SetEase(Ease::Linear);
  To([&] { return col; }, [&](Color x) { col = x; }, Color(1, 0.5f, 0, 1), 1).SetEase(Ease::Linear);
  // Each component moves on its own: -4 gives -2, and green 0.5 gives 0.25.
  Step(0.5f);
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, -2);
  EXPECT_FLOAT_EQ(col.r, 0.5f);
  EXPECT_FLOAT_EQ(col.g, 0.25f);
  EXPECT_FLOAT_EQ(col.b, 0);
  EXPECT_FLOAT_EQ(col.a, 0.5f);
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
  Tween t;
  bool called = false;
  {
    Engine inner;
    // `To` takes no engine; the tween lands in the inner one and, at 10 s long, is still running
    // when that engine is destroyed. The handle must then act like a finished one.
    t = To([] { return 0.0f; }, [](float) {}, 1, 10).OnComplete([&] { called = true; });
    inner.Frame();
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  t.Kill(true);
  EXPECT_FALSE(called);
}

// ---------------------------------------------------------------- routines

TEST_F(TweenTest, ARoutineWaitsForCompletion) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  std::int64_t resumedAt = -1;
  float seen = -1;
  Tween t = Value(1, 0.5f);
  // A coroutine lambda keeps its captures in the closure object, not in the coroutine frame, so
  // `body` has to outlive the routine.
  auto body = [&]() -> Routine {
    co_await t;
    resumedAt = Time::frameCount();
    seen = value;
  };
  host->StartRoutine(body());
  engine.RunFrames(40);
  EXPECT_EQ(resumedAt, 31) << "completed in frame 30's tween phase, resumed in the next frame";
  EXPECT_EQ(seen, 1.0f);
}

TEST_F(TweenTest, AKilledTweenReleasesItsWaiters) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  bool resumed = false;
  Tween t = Value(1, 5);
  auto body = [&]() -> Routine {
    co_await t.WaitForCompletion();
    resumed = true;
  };
  host->StartRoutine(body());
  engine.RunFrames(3);
  EXPECT_FALSE(resumed);
  // Without this release the routine would wait forever, as a killed tween never completes.
  t.Kill();
  engine.RunFrames(1);
  EXPECT_TRUE(resumed);
}

TEST_F(TweenTest, AwaitingAFinishedOrEmptyTweenDoesNotWait) {
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  Tween done = Value(1, 0);
  engine.Frame();
  int reached = 0;
  auto body = [&]() -> Routine {
    co_await done;
    co_await Tween();
    reached = 1;
  };
  host->StartRoutine(body());
  // Checked before any frame runs: an await that suspended, even for a single frame, would leave
  // this at 0.
  EXPECT_EQ(reached, 1) << "ran straight through inside the start call";
}

}  // namespace
}  // namespace engine::tween
