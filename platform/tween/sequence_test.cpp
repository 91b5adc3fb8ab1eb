/*
 * Steps sequences by hand through TweenManager::Advance and compares the values they write and the
 * callbacks they run with fixed timelines. The fixture owns the engine and three floats that the
 * tweens write to, and Step stands in for the frame loop. The tests go from layout through loops,
 * completion and kills to refused calls; two parameterized suites inherit the fixture for loop
 * values and callback counts. Most steps are multiples of 0.25 s, which add up exactly in float,
 * so a test can land right on a boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/manager.h"
#include "platform/tween/tween.h"

namespace engine::tween {
namespace {

struct SequenceTest : ::testing::Test {
  Engine engine;
  // Lives inside the engine, so `engine` has to be declared before it.
  TweenManager& manager = engine.Service<TweenManager>();
  float a = 0, b = 0, c = 0;

  static Tween Linear(float& v, float end, float duration) {
    // Both lambdas hold the variable by reference, so the start value is read when the tween
    // starts and not when it is made; the capture tests depend on that. The linear ease makes the
    // value follow the progress directly.
    return To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
  }
  void Step(float dt, int times = 1) {
    // Both clocks get the same step. Advance takes in waiting tweens before it moves them, so a
    // new tween already moves in the first Step after its creation.
    for (int i = 0; i < times; ++i) manager.Advance(dt, dt);
  }
};

// ---------------------------------------------------------------- layout

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheirParts) {
  std::vector<float> calledAt;
  float clock = 0;
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1))                          // [0, 1]
      .Join(Linear(b, 1, 1))                         // [0, 1]
      .AppendInterval(0.5f)                          // nothing until 1.5
      .Append(Linear(a, 3, 1))                       // [1.5, 2.5], starts from a = 1
      .AppendCallback([&] { calledAt.push_back(clock); })  // at 2.5
      .Insert(0.25f, Linear(c, 1, 0.5f))             // [0.25, 0.75]
      .PrependInterval(0.5f);                        // everything half a second later
  // The last part ends at 2.5 s, and the interval put in front adds 0.5 s.
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  struct Expect {
    float t, a, b, c;
  };
  // Times include the prepended half second. At 2.5 the sequence is 2.0 s into its parts, halfway
  // through the second tween of `a`: 1 + (3 - 1) * 0.5 = 2.
  const std::vector<Expect> expected = {
      {0.5f, 0, 0, 0},    {1.0f, 0.5f, 0.5f, 0.5f}, {1.5f, 1, 1, 1},  {2.0f, 1, 1, 1},
      {2.5f, 2, 1, 1},    {3.0f, 3, 1, 1},
  };
  for (const auto& e : expected) {
    while (clock < e.t) {
      // Moved before the step, because the callback reads it from inside the step; the crossing at
      // 2.5 s plus 0.5 s is then recorded as 3.0.
      clock += 0.25f;
      Step(0.25f);
    }
    EXPECT_FLOAT_EQ(a, e.a) << "at " << e.t;
    EXPECT_FLOAT_EQ(b, e.b) << "at " << e.t;
    EXPECT_FLOAT_EQ(c, e.c) << "at " << e.t;
  }
  EXPECT_EQ(calledAt, std::vector<float>{3.0f});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackRunsBeforeTheTweenStartingWithItSoThatTweenStartsFromItsWork) {
  // A callback that puts the item somewhere, then a jump from there.
  Sequence s = NewSequence();
  s.AppendCallback([&] { a = 10; }).Append(Linear(a, 20, 1)).SetDelay(0.5f);
  Step(0.25f);
  EXPECT_EQ(a, 0.0f) << "the whole sequence waits for its delay";
  // Uses up the delay exactly and leaves no time over. The callback at time 0 still runs in this
  // step, and the tween behind it starts from 10, so half a second later it is at 15.
  Step(0.25f);
  EXPECT_EQ(a, 10.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 15.0f);
}

TEST_F(SequenceTest, TweensInsideCaptureTheirStartWhenTheSequenceReachesThem) {
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1)).Append(Linear(b, 10, 1));
  Step(0.5f);
  b = 6;  // changed while the first part runs
  // Ends the first part at exactly 1 s, where the second captures b = 6. Half of the way from 6 to
  // 10 is the 8 expected below; a start captured at creation would give 5.
  Step(0.5f);
  EXPECT_EQ(b, 6.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b, 8.0f);
}

TEST_F(SequenceTest, DelayedSequenceCapturesWhenItsDelayEnds) {
  Sequence s = NewSequence();
  s.Append(Linear(a, 10, 1)).SetDelay(1);
  Step(0.5f);
  // Changed during the delay, so the tween runs from 4 to 10 and is at 7 halfway.
  a = 4;
  Step(0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 7.0f);
}

TEST_F(SequenceTest, OwnLoopsOfAPartAreInItsLength) {
  bool done = false;
  Sequence s = NewSequence();
  s.Join(Linear(a, 1, 0.5f).SetLoops(2, LoopType::Yoyo))  // there and back: 1 s
      .Join(Linear(b, 1, 0.75f))
      .OnComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  // At 0.75 s the yoyo is halfway through its way back, while `b` has just arrived. The sequence
  // goes on to 1 s because its longest part sets its length.
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FALSE(done);
  Step(0.25f);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, EndlessPartCountsOnceAndAZeroCountPartOnce) {
  for (int loops : {-1, 0}) {
    SCOPED_TRACE(loops);
    a = 0;
    Sequence s = NewSequence();
    // A part that never ends would leave the sequence without a length, so inside a sequence an
    // endless loop count plays one pass, the same as a count of 0.
    s.Append(Linear(a, 1, 1).SetLoops(loops));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.5f);
    EXPECT_TRUE(s.IsComplete());
  }
}

TEST_F(SequenceTest, NestedSequencePlaysInPlace) {
  Sequence inner = NewSequence();
  inner.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1));
  Sequence outer = NewSequence();
  outer.AppendInterval(1).Append(inner).Append(Linear(c, 1, 1));
  EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
  // The inner sequence starts at 1 s, so 2.5 s is 1.5 s into it: halfway through its second tween.
  Step(2.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(c, 0.0f);
  Step(1);
  EXPECT_FLOAT_EQ(c, 0.5f);
  // The inner span was over at 3 s and it is now 3.5 s, yet the handle stays active until the
  // outer sequence ends at 4 s.
  EXPECT_TRUE(inner.IsActive());
  Step(0.5f);
  EXPECT_TRUE(inner.IsComplete()) << "parts end with their sequence";
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstStep) {
  int done = 0;
  NewSequence().OnComplete([&] { ++done; });
  // A step of zero seconds is enough, since a sequence without parts has no length to wait for.
  Step(0);
  EXPECT_EQ(done, 1);
}

// ---------------------------------------------------------------- loops

struct SequenceLoopCase {
  // Also becomes the gtest case name, so it must be unique and hold just letters, digits or
  // underscores.
  std::string name;
  int loops;
  LoopType type;
  // Seconds since the start, as a multiple of 0.25: the test turns it into a whole number of steps
  // and cuts off a remainder.
  float at;
  float expected;
  bool active;
};
std::ostream& operator<<(std::ostream& o, const SequenceLoopCase& c) { return o << c.name; }

struct SequenceLoops : SequenceTest, ::testing::WithParamInterface<SequenceLoopCase> {};

// The sequence moves `a` from 0 to 1 in its first second and on to 2 in its second.
TEST_P(SequenceLoops, ValueAtTime) {
  const auto& p = GetParam();
  Sequence s = NewSequence();
  // The second tween captures its start from the end of the first, which makes one pass a steady
  // run from 0 to 2 over 2 s.
  s.Append(Linear(a, 1, 1)).Append(Linear(a, 2, 1)).SetLoops(p.loops, p.type);
  Step(0.25f, static_cast<int>(p.at / 0.25f));
  EXPECT_FLOAT_EQ(a, p.expected);
  EXPECT_EQ(s.IsActive(), p.active);
}

// A pass lasts 2 s. For EndlessYoyo, 22.5 s is eleven whole passes and 0.5 s; the twelfth runs
// back, so the value is 2 - 0.5 = 1.5. A pass boundary belongs to the next pass (0 at 2 s), except
// at the very end, where the last value stays (2 at 4 s). Incremental does not add up on a
// sequence: it reads 0.5 at 2.5 s, like Restart.
INSTANTIATE_TEST_SUITE_P(
    Passes, SequenceLoops,
    ::testing::Values(SequenceLoopCase{"RestartPassBeginsAtTheStart", 2, LoopType::Restart, 2, 0, true},
                      SequenceLoopCase{"RestartRewinds", 2, LoopType::Restart, 2.5f, 0.5f, true},
                      SequenceLoopCase{"RestartSecondHalf", 2, LoopType::Restart, 3.5f, 1.5f, true},
                      SequenceLoopCase{"RestartEnds", 2, LoopType::Restart, 4, 2, false},
                      SequenceLoopCase{"YoyoRunsBack", 2, LoopType::Yoyo, 2.5f, 1.5f, true},
                      SequenceLoopCase{"YoyoBackThroughTheFirstPart", 2, LoopType::Yoyo, 3.5f, 0.5f, true},
                      SequenceLoopCase{"YoyoEndsAtTheStart", 2, LoopType::Yoyo, 4, 0, false},
                      SequenceLoopCase{"EndlessRestart", -1, LoopType::Restart, 20.5f, 0.5f, true},
                      SequenceLoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 22.5f, 1.5f, true},
                      SequenceLoopCase{"IncrementalRestarts", 2, LoopType::Incremental, 2.5f, 0.5f, true},
                      // No passes asked for is one pass, not none and not endless.
                      SequenceLoopCase{"ZeroCountsAsOneMidway", 0, LoopType::Restart, 1.5f, 1.5f, true},
                      SequenceLoopCase{"ZeroCountsAsOneEnds", 0, LoopType::Restart, 2.5f, 2, false}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& info) { return info.param.name; });

TEST_F(SequenceTest, LongFrameOverManyPassesEndsRight) {
  Sequence s = NewSequence();
  // With passes of 1 ms, one step crosses hundreds of them. An error in the time counts a
  // thousandfold in passes, hence the wide tolerance below.
  s.Append(Linear(a, 1, 0.001f)).SetLoops(-1, LoopType::Yoyo);
  Step(0.2505f);  // half of pass 250, a forward one
  EXPECT_NEAR(a, 0.5f, 1e-2f);
  Step(0.00075f);  // a quarter into pass 251, running back
  EXPECT_NEAR(a, 0.75f, 1e-2f);
}

struct CallbackCase {
  std::string name;
  LoopType type;
  float at;  // where the callback stands in a 1 s sequence
  // Total over all three passes, not per pass.
  int expectedCalls;
};
std::ostream& operator<<(std::ostream& o, const CallbackCase& c) { return o << c.name; }

struct SequenceCallbacks : SequenceTest, ::testing::WithParamInterface<CallbackCase> {};

// Three passes of a one-second sequence.
TEST_P(SequenceCallbacks, RunOncePerCrossing) {
  const auto& p = GetParam();
  int calls = 0;
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1)).InsertCallback(p.at, [&] { ++calls; }).SetLoops(3, p.type);
  // Twelve quarter seconds cover the three passes exactly. A callback at 0.4 falls inside a step
  // and must be caught as a crossing, not as an equal time.
  Step(0.25f, 12);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, p.expectedCalls);
}

// Yoyo goes forward, back and forward again. The end is touched at 1 s, where the two passes meet
// and count once, and at 3 s: two calls. The start is touched at 0 s and 2 s, also two. Restart
// plays the whole sequence anew, so any position gives three.
INSTANTIATE_TEST_SUITE_P(
    Passes, SequenceCallbacks,
    ::testing::Values(CallbackCase{"RestartAtStart", LoopType::Restart, 0, 3},
                      CallbackCase{"RestartInside", LoopType::Restart, 0.4f, 3},
                      CallbackCase{"RestartAtEnd", LoopType::Restart, 1, 3},
                      CallbackCase{"YoyoInsideBothWays", LoopType::Yoyo, 0.4f, 3},
                      CallbackCase{"YoyoAtEndOncePerTurn", LoopType::Yoyo, 1, 2},
                      CallbackCase{"YoyoAtStartOncePerTurn", LoopType::Yoyo, 0, 2}),
    [](const ::testing::TestParamInfo<CallbackCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- completion and kills

TEST_F(SequenceTest, ACallerMayReplaceTheCompletionStep) {
  std::vector<std::string> calls;
  auto make = [&] {
    Sequence s = NewSequence();
    s.Append(Linear(a, 1, 0.5f)).OnComplete([&] { calls.push_back("own"); });
    return s;
  };
  // OnComplete replaces the handler that make() has set; it does not add a second one.
  make().OnComplete([&] { calls.push_back("caller"); });
  Step(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"caller"});
}

TEST_F(SequenceTest, CompleteRunsEveryPartToItsEnd) {
  int called = 0;
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1)).Append(Linear(b, 2, 1)).AppendCallback([&] { ++called; });
  Step(0.25f);
  // Works at once, without another Step: the first part finishes, the second runs from its start
  // to its end, and the callback behind them is called.
  s.Complete();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, KillByTargetOfAPartKillsTheWholeSequence) {
  GameObject* item = engine.CreateObject("item");
  int completes = 0;
  Tween other = Linear(c, 1, 1);
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1).SetTarget(item)).Join(other).OnComplete([&] { ++completes; });
  Step(0.25f);
  EXPECT_TRUE(IsTweening(item));
  // One, not two: the sequence counts as a whole and its parts are not counted separately.
  EXPECT_EQ(KillTweensOf(item), 1);
  // Long enough to finish everything had it lived, so the checks below would notice a part still
  // running or a completion callback.
  Step(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_FLOAT_EQ(c, 0.25f) << "the other part stopped with its sequence";
  EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillByTargetOfTheSequenceItself) {
  GameObject* owner = engine.CreateObject("owner");
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1)).SetTarget(owner);
  // No step has run yet, so this also shows that a kill reaches tweens still waiting for their
  // first phase.
  EXPECT_EQ(KillTweensOf(owner), 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillByTargetInHierarchyFindsPartsOnChildren) {
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child");
  child->transform()->SetParent(root->transform());
  Sequence s = NewSequence();
  // The target is the child's transform, while the kill names the root object: the search has to
  // go down the hierarchy and find it on a part.
  s.Append(Linear(a, 1, 1).SetTarget(child->transform()));
  Tween elsewhere = Linear(b, 1, 1).SetTarget(engine.CreateObject("other"));
  EXPECT_EQ(KillTweensInHierarchy(root), 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(SequenceTest, APartWhoseTargetIsDestroyedEndsTheSequenceSilently) {
  GameObject* item = engine.CreateObject("item");
  int calls = 0;
  Sequence s = NewSequence();
  s.Append(Linear(a, 1, 1).SetTarget(item)).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
  Step(0.25f);
  engine.DestroyImmediate(item);
  // Would carry the sequence past its end, so both callbacks would have run if the lost target had
  // not stopped it.
  Step(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, KillingOnePartLeavesTheRestRunning) {
  Tween first = Linear(a, 1, 1);
  Sequence s = NewSequence();
  s.Join(first).Join(Linear(b, 1, 1));
  Step(0.25f);
  // `a` stays at the 0.25 it had reached, and the sequence keeps its other part.
  first.Kill();
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_TRUE(s.IsActive());
}

// ---------------------------------------------------------------- refusals

TEST_F(SequenceTest, RefusesWhatCannotBeNested) {
  LogCapture log;
  Tween running = Linear(a, 1, 1);
  // One step is enough for the tween to have begun, which bars it from joining a sequence.
  Step(0.25f);
  Sequence s = NewSequence();
  s.Append(running);
  EXPECT_TRUE(log.Contains(LogKind::Error, "has not begun"));
  // Emptied after a check so that the next one cannot match an earlier message.
  log.Clear();

  Tween part = Linear(b, 1, 1);
  s.Append(part);
  Sequence other = NewSequence();
  other.Append(part);
  EXPECT_TRUE(log.Contains(LogKind::Error, "no other sequence"));
  log.Clear();

  s.Append(s);
  EXPECT_TRUE(log.Contains(LogKind::Error, "itself"));
  log.Clear();

  // The delay is refused with a warning, so the length stays at the 1 s of this one part.
  part.SetDelay(3);
  EXPECT_TRUE(log.Contains(LogKind::Warning, "inside a sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

  // Starts the sequence; from here on its layout is fixed and the next Append is refused.
  Step(0.25f);
  s.Append(Linear(c, 1, 1));
  EXPECT_TRUE(log.Contains(LogKind::Error, "has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(running.IsActive()) << "a refused tween runs on by itself";
}

}  // namespace
}  // namespace engine::tween
