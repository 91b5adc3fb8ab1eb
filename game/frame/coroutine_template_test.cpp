/*
 * Checks when the ready-made routines report, act, end and fail, counted in frames. The tests
 * start a form of CoroutineTemplate on a host, advance the engine and compare either the journal,
 * whose lines carry the frame number, or the object the routine wrote to. Whatever happens inside
 * the call itself is journalled as frame 0, so a form with a time of 0 can be checked without
 * running a frame. Value tables cover the curves, the interpolation pass, the unscaled wait and
 * the axis masks, and the single tests cover cases such as a missing action or a destroyed target.
 */
#include "game/frame/coroutine_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frame/frame_testing.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/ui/graphic.h"

namespace garrison::frame {
namespace {

using testing::EngineTest;
using testing::Host;
using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- curves

struct CurveCase {
  std::string name;
  bool ease;
  float at;
  float expected;
};
std::ostream& operator<<(std::ostream& o, const CurveCase& c) { return o << c.name; }
struct CurveValues : ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, HermiteValue) {
  const auto& c = GetParam();
  auto curve = c.ease ? CoroutineTemplate::EaseInOutCurve() : CoroutineTemplate::LinearCurve();
  EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-6f);
}

// The quarter points tell the two curves apart: at 0.25 the linear one gives 0.25 and the ease one
// 3 * 0.0625 - 2 * 0.015625 = 0.15625. At 0, 0.5 and 1 they agree.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveValues,
    ::testing::Values(CurveCase{"LinearStart", false, 0, 0}, CurveCase{"LinearQuarter", false, 0.25f, 0.25f},
                      CurveCase{"LinearHalf", false, 0.5f, 0.5f}, CurveCase{"LinearThreeQuarters", false, 0.75f, 0.75f},
                      CurveCase{"LinearEnd", false, 1, 1}, CurveCase{"LinearHeldBefore", false, -1, 0},
                      CurveCase{"LinearHeldAfter", false, 2, 1}, CurveCase{"EaseStart", true, 0, 0},
                      // 3k² - 2k³
                      CurveCase{"EaseQuarter", true, 0.25f, 0.15625f}, CurveCase{"EaseHalf", true, 0.5f, 0.5f},
                      CurveCase{"EaseThreeQuarters", true, 0.75f, 0.84375f}, CurveCase{"EaseTenth", true, 0.1f, 0.028f},
                      CurveCase{"EaseEnd", true, 1, 1}, CurveCase{"EaseHeldBefore", true, -0.5f, 0},
                      CurveCase{"EaseHeldAfter", true, 1.5f, 1}),
    [](const auto& info) { return info.param.name; });

// Default settings mean a single forward pass with no waits. A caller who names the other five
// settings but no curve still gets the linear one.
TEST(CoroutineSettings, DefaultsAndAMissingCurveGiveTheLinearCurve) {
  Settings d;
  EXPECT_FALSE(d.invokeOnceBeforeDelay);
  EXPECT_EQ(d.delay, 0);
  EXPECT_FALSE(d.pingPong);
  EXPECT_FALSE(d.repeat);
  EXPECT_EQ(d.interval, 0);
  EXPECT_EQ(d.curve, CoroutineTemplate::LinearCurve());
  Settings full(true, 1, true, true, 2);
  EXPECT_EQ(full.curve, CoroutineTemplate::LinearCurve());
  Settings eased(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
  EXPECT_EQ(eased.curve, CoroutineTemplate::EaseInOutCurve());
}

// ---------------------------------------------------------------- the interpolation pass
//
// Frames are 1/60 s. With time 0.04 the forward pass reports at t = 0, 1/60
// and 2/60 (k = 0, 0.417, 0.833), then curve(1) in frame 3 where t = 3/60.

struct PassCase {
  std::string name;
  float time;
  Settings settings;
  // An upper bound: the loop stops earlier if the routine is over. The repeating cases do not end
  // by themselves, so there it decides where the expected lines stop.
  int frames;
  Lines expected;  // "frame:value", "frame:end" (onEnd) and "frame:done" (routine over)
  float timeScale = 1;
};
std::ostream& operator<<(std::ostream& o, const PassCase& c) { return o << c.name; }
struct InterpolationPass : EngineTest, ::testing::WithParamInterface<PassCase> {};

TEST_P(InterpolationPass, ReportsOnTheExpectedFrames) {
  const auto& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  // Without a delay the first report is made inside this call, which is why the tables begin at
  // frame 0 before Frame() has run.
  auto item = CoroutineTemplate::LerpCoroutine(
      host, c.time, [&](float f) { journal.Value("", f); }, [&] { journal.Add("end"); }, c.settings);
  for (int i = 0; i < c.frames && item->Coroutine().IsRunning(); ++i) {
    engine.Frame();
    // Looked at after each frame, so "done" carries the frame in which the routine finished, which
    // is later than that of "end".
    if (!item->Coroutine().IsRunning()) journal.Add("done");
  }
  EXPECT_EQ(journal.lines, c.expected);
}

Settings S(bool invokeOnce, float delay, bool pingPong, bool repeat, float interval) {
  return Settings(invokeOnce, delay, pingPong, repeat, interval);
}

// Waits round up to whole frames: a delay of 0.06 s is 3.6 frames, so reports start in frame 4,
// and an interval of 0.11 s is 6.6 frames, so a pass that ends in frame 3 is over in frame 10. In
// the ping-pong rows frame 3 is the turning point, and frame 4 reads 1 - 0.417 = 0.583. Without an
// interval the routine still lasts one frame past onEnd, and a repeat begins in that frame. At
// half time scale k grows by 0.208 a frame.
INSTANTIATE_TEST_SUITE_P(
    Table, InterpolationPass,
    ::testing::Values(
        PassCase{"Forward", 0.04f, Settings{}, 10, {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "4:done"}},
        PassCase{"ZeroTimeReportsTheEndAtOnce", 0, Settings{}, 10, {"0:1.000", "0:end", "1:done"}},
        PassCase{"NegativeTimeIsLikeZero", -2, Settings{}, 10, {"0:1.000", "0:end", "1:done"}},
        PassCase{"ZeroTimePingPongEndsAtTheStart", 0, S(false, 0, true, false, 0), 10, {"0:0.000", "0:end", "1:done"}},
        PassCase{"Delay", 0.04f, S(false, 0.06f, false, false, 0), 12,
                 {"4:0.000", "5:0.417", "6:0.833", "7:1.000", "7:end", "8:done"}},
        PassCase{"InvokeOnceBeforeDelay", 0.04f, S(true, 0.06f, false, false, 0), 12,
                 {"0:0.000", "4:0.000", "5:0.417", "6:0.833", "7:1.000", "7:end", "8:done"}},
        PassCase{"InvokeOnceNeedsADelay", 0.04f, S(true, 0, false, false, 0), 10,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "4:done"}},
        PassCase{"NegativeDelayIsNoDelay", 0.04f, S(true, -1, false, false, 0), 10,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "4:done"}},
        PassCase{"PingPongGoesThereAndBack", 0.04f, S(false, 0, true, false, 0), 12,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "4:0.583", "5:0.167", "6:0.000", "6:end", "7:done"}},
        PassCase{"OnEndComesBeforeTheInterval", 0.04f, S(false, 0, false, false, 0.11f), 20,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "10:done"}},
        PassCase{"RepeatAfterTheInterval", 0.04f, S(false, 0, false, true, 0.06f), 10,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "7:0.000", "8:0.417", "9:0.833",
                  "10:1.000", "10:end"}},
        PassCase{"RepeatWithoutIntervalWaitsOneFrame", 0.04f, S(false, 0, false, true, 0), 7,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "3:end", "4:0.000", "5:0.417", "6:0.833", "7:1.000",
                  "7:end"}},
        PassCase{"RepeatDoesNotRepeatTheDelay", 0.04f, S(false, 0.06f, false, true, 0), 11,
                 {"4:0.000", "5:0.417", "6:0.833", "7:1.000", "7:end", "8:0.000", "9:0.417", "10:0.833",
                  "11:1.000", "11:end"}},
        PassCase{"PingPongRepeatEndsOncePerRoundTrip", 0.04f, S(false, 0, true, true, 0), 8,
                 {"0:0.000", "1:0.417", "2:0.833", "3:1.000", "4:0.583", "5:0.167", "6:0.000", "6:end", "7:0.000",
                  "8:0.417"}},
        PassCase{"HalfTimeScaleTakesTwiceTheFrames", 0.04f, Settings{}, 10,
                 {"0:0.000", "1:0.208", "2:0.417", "3:0.625", "4:0.833", "5:1.000", "5:end", "6:done"}, 0.5f}),
    [](const auto& info) { return info.param.name; });

// The curve's output is used as the fraction without clamping. This curve ends at 2, so the last
// value is 10 + 10 * 2 = 30, past the target of 20.
TEST_F(EngineTest, CurveValuesOutsideZeroToOneOvershoot) {
  Settings s;
  s.curve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // twice as far as the plain curve
  std::vector<float> seen;
  CoroutineTemplate::LerpCoroutine(host, 0.04f, 10.0f, 20.0f, [&](float v) { seen.push_back(v); }, {}, s);
  engine.RunFrames(4);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 10, 1e-4);
  EXPECT_NEAR(seen[2], 10 + 10 * 2 * (2.0f / 2.4f), 1e-3);
  EXPECT_NEAR(seen[3], 30, 1e-4);
}

// With a time of 0 each call reports its end value before it returns, so the captured locals can
// be compared without running a frame.
TEST_F(EngineTest, TypedValuesInterpolateEachComponent) {
  engine::Color lastColor;
  engine::Vector2 lastV2;
  engine::Vector3 lastV3;
  engine::Quaternion midQ;
  Settings s(false, 0, false, false, 0);
  CoroutineTemplate::LerpCoroutine(host, 0, engine::Color(0, 0, 0, 0), engine::Color(1, 0.5f, 0.25f, 1),
                                   [&](engine::Color c) { lastColor = c; });
  CoroutineTemplate::LerpCoroutine(host, 0, engine::Vector2(1, 2), engine::Vector2(3, -2),
                                   [&](engine::Vector2 v) { lastV2 = v; });
  CoroutineTemplate::LerpCoroutine(host, 0, engine::Vector3(1, 2, 3), engine::Vector3(4, 5, 6),
                                   [&](engine::Vector3 v) { lastV3 = v; });
  EXPECT_EQ(lastColor, engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(lastV2, engine::Vector2(3, -2));
  EXPECT_EQ(lastV3, engine::Vector3(4, 5, 6));

  // Half way through a quarter turn is an eighth of a turn.
  s.curve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  // The constant curve gives 0.5 even at the end of the pass, so the one report of a zero-time
  // call is the midpoint.
  CoroutineTemplate::LerpCoroutine(host, 0, engine::IdentityQuaternion(), engine::Euler(0, 90, 0),
                                   [&](engine::Quaternion q) { midQ = q; }, {}, s);
  EXPECT_NEAR(engine::Angle(midQ, engine::Euler(0, 45, 0)), 0, 0.01f);
}

// The typed forms need their action. The delay of 0.06 s ends in frame 4, where the first report
// throws: the exception is logged, the routine ends and onEnd is skipped.
TEST_F(EngineTest, TypedInterpolationWithoutActionFailsAtItsFirstReport) {
  engine::LogCapture log;
  bool ended = false;
  auto item = CoroutineTemplate::LerpCoroutine(host, 0.04f, 0.0f, 1.0f, nullptr, [&] { ended = true; },
                                               Settings(false, 0.06f, false, false, 0));
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u) << "nothing is reported during the delay";
  engine.RunFrames(5);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
  EXPECT_FALSE(item->Coroutine().IsRunning());
  EXPECT_FALSE(ended);
}

// Unlike the typed forms, the form that reports the bare fraction skips a missing action, so the
// pass runs its full length and onEnd comes in frame 3.
TEST_F(EngineTest, PlainFractionToleratesAMissingAction) {
  engine::LogCapture log;
  bool ended = false;
  CoroutineTemplate::LerpCoroutine(host, 0.04f, CoroutineTemplate::Action<float>{}, [&] { ended = true; });
  engine.RunFrames(4);
  EXPECT_TRUE(ended);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

// onEnd marks a completed pass, not just the end of the routine. This pass would complete in frame
// 3, but the host goes inactive after frame 1 and nothing resumes it.
TEST_F(EngineTest, DeactivatingTheHostEndsTheRoutineWithoutOnEnd) {
  bool ended = false;
  auto item = CoroutineTemplate::LerpCoroutine(host, 0.04f, [](float) {}, [&] { ended = true; });
  engine.Frame();
  host->gameObject()->SetActive(false);
  engine.RunFrames(5);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(item->Coroutine().IsRunning());
}

// Base only builds the routine; its body waits for the host to start it. The time of 0 puts the
// first report inside StartRoutine, so the count changes without a frame.
TEST_F(EngineTest, BareRoutineStartsOnlyWhenStarted) {
  int reports = 0;
  engine::Routine r = CoroutineTemplate::Base(0, [&](float) { ++reports; });
  EXPECT_EQ(reports, 0);
  host->StartRoutine(std::move(r));
  EXPECT_EQ(reports, 1);
}

// ---------------------------------------------------------------- waits

TEST_F(EngineTest, WaitAndDoAndNextFrame) {
  CoroutineTemplate::WaitAndDoCoroutine(host, 0.11f, [&] { journal.Add("wait"); });
  // Even a wait of 0 acts in the next frame and not inside the call. It shares frame 1 with the
  // form below, and the two act in the order they were started.
  CoroutineTemplate::WaitAndDoCoroutine(host, 0, [&] { journal.Add("zero"); });
  CoroutineTemplate::DoAfterNextFrameCoroutine(host, [&] { journal.Add("next"); });
  CoroutineTemplate::WaitAndDoCoroutine(host, 0.01f, nullptr);  // a missing action is fine
  engine.RunFrames(10);
  EXPECT_EQ(journal.lines, (Lines{"1:zero", "1:next", "7:wait"}));
}

struct UnscaledCase {
  std::string name;
  float time;
  int frame;  // with 0.4 ms frames: 0.001 s is reached on frame 3
};
std::ostream& operator<<(std::ostream& o, const UnscaledCase& c) { return o << c.name; }
struct UnscaledWait : ::testing::TestWithParam<UnscaledCase> {};

TEST_P(UnscaledWait, WaitsAtLeastAMillisecondOfRealTime) {
  // Needs an engine of its own, since a minimum of 1 ms would not show in frames of 1/60 s. At 0.4
  // ms a frame, 1 ms is 2.5 frames, so the action comes in frame 3.
  engine::Engine engine(std::make_unique<engine::FixedStepClock>(0.0004));
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  engine::Time::SetTimeScale(0);  // real time runs on
  std::int64_t ranAt = -1;
  CoroutineTemplate::WaitAndDoCoroutineUnscaled(host, GetParam().time, [&] { ranAt = engine::Time::frameCount(); });
  engine.RunFrames(10);
  EXPECT_EQ(ranAt, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Times, UnscaledWait,
                         ::testing::Values(UnscaledCase{"Zero", 0, 3}, UnscaledCase{"Negative", -5, 3},
                                           UnscaledCase{"BelowTheMinimum", 0.0005f, 3},
                                           UnscaledCase{"AboveTheMinimum", 0.0021f, 6}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- repeats

TEST_F(EngineTest, CountedRepeatWaitsBeforeEachActionThenEnds) {
  // One second is 60 frames. The wait comes before each action, so index 0 acts in frame 60, and
  // onEnd follows the last action in the same frame.
  CoroutineTemplate::RepeatCoroutine(
      host, 3, 1.0f, [&](int i) { journal.Add("a" + std::to_string(i)); }, [&] { journal.Add("end"); });
  engine.RunFrames(240);
  EXPECT_EQ(journal.lines, (Lines{"60:a0", "120:a1", "180:a2", "180:end"}));
}

// A count of zero or below skips the waits as well as the actions, so onEnd runs inside the call,
// in frame 0.
TEST_F(EngineTest, CountedRepeatWithNoRepetitionsOnlyEndsAtOnce) {
  for (int n : {0, -3}) {
    journal.lines.clear();
    CoroutineTemplate::RepeatCoroutine(
        host, n, 1.0f, [&](int i) { journal.Add("a" + std::to_string(i)); }, [&] { journal.Add("end"); });
    EXPECT_EQ(journal.lines, (Lines{"0:end"})) << n;
  }
}

TEST_F(EngineTest, EndlessRepeatActsFirstThenWaits) {
  auto item = CoroutineTemplate::RepeatCoroutine(host, 0.11f, [&](int i) { journal.Add("a" + std::to_string(i)); });
  engine.RunFrames(15);
  // Without the stop, further actions would come in frames 21, 28, 35 and 42, within the 30 frames
  // that follow.
  item->Stop();
  engine.RunFrames(30);
  EXPECT_EQ(journal.lines, (Lines{"0:a0", "7:a1", "14:a2"}));
}

// Both random forms act first and then wait, unlike the counted form with a fixed wait. The
// counted random form also waits once more after its last action, before onEnd.
TEST_F(EngineTest, RandomRepeatsWaitWithinTheRange) {
  engine::Random::InitState(1234);
  std::vector<std::int64_t> frames;
  std::int64_t endFrame = -1;
  CoroutineTemplate::RepeatCoroutine(
      host, 3, engine::Vector2(0.1f, 0.2f), [&](int) { frames.push_back(engine::Time::frameCount()); },
      [&] { endFrame = engine::Time::frameCount(); });
  auto endless = CoroutineTemplate::RepeatCoroutine(host, engine::Vector2(0.1f, 0.2f), [&](int i) {
    if (i == 0) {
      EXPECT_EQ(engine::Time::frameCount(), 0) << "the endless form acts at once";
    }
  });
  // The three waits take at most 3 * 13 = 39 frames, so the counted routine is over by then.
  engine.RunFrames(60);
  endless->Stop();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], 0) << "the first action comes at once";
  frames.push_back(endFrame);  // one random wait after the last action
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const auto gap = frames[i] - frames[i - 1];
    EXPECT_GE(gap, 6) << i;   // 0.1 s
    EXPECT_LE(gap, 13) << i;  // 0.2 s, rounded up to a frame
  }
}

// The endless form acts at once, so the missing action throws while the call is still running. The
// exception is logged and does not reach the caller, who gets an item that has already ended.
TEST_F(EngineTest, RepeatWithoutActionFailsInsideTheRoutine) {
  engine::LogCapture log;
  auto item = CoroutineTemplate::RepeatCoroutine(host, 0.5f, nullptr);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
  EXPECT_FALSE(item->Coroutine().IsRunning());
}

// ---------------------------------------------------------------- axis masks and transform steps

struct AxisCase {
  std::string name;
  Axis axis;
  engine::Vector3 expected;  // value (1, 2, 3) written over keep (7, 8, 9)
};
std::ostream& operator<<(std::ostream& o, const AxisCase& c) { return o << c.name; }
struct AxisMask : ::testing::TestWithParam<AxisCase> {};

// The six input numbers all differ, so each result shows which vector a component came from.
TEST_P(AxisMask, WritesOnlyTheNamedComponents) {
  EXPECT_EQ(CoroutineTemplate::ApplyAxis(GetParam().axis, {1, 2, 3}, {7, 8, 9}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisMask,
                         ::testing::Values(AxisCase{"X", Axis::X, {1, 8, 9}}, AxisCase{"Y", Axis::Y, {7, 2, 9}},
                                           AxisCase{"Z", Axis::Z, {7, 8, 3}}, AxisCase{"XY", Axis::XY, {1, 2, 9}},
                                           AxisCase{"XZ", Axis::XZ, {1, 8, 3}}, AxisCase{"YZ", Axis::YZ, {7, 2, 3}},
                                           AxisCase{"ALL", Axis::ALL, {1, 2, 3}},
                                           AxisCase{"UnknownChangesNothing", static_cast<Axis>(9), {7, 8, 9}}),
                         [](const auto& info) { return info.param.name; });

// Each step reads the transform again and writes its present Y back, so a change that others make
// on a masked axis survives while X and Z go from 1 to 3.
TEST_F(EngineTest, ScaleOnXZLeavesYAsTheTransformHasItAtEachStep) {
  auto* t = engine.CreateObject("hand")->transform();
  auto item = CoroutineTemplate::ScaleTo(host, t, {3, 3, 3}, 0.04f, Axis::XZ);
  EXPECT_EQ(t->localScale(), engine::Vector3(1, 1, 1));
  engine.Frame();
  t->SetLocalScale({t->localScale().x, 5, t->localScale().z});  // someone else changes Y
  engine.RunFrames(5);
  EXPECT_EQ(t->localScale(), engine::Vector3(3, 5, 3));
}

// The argument order differs between the forms. With a vector, the target comes first and the time
// after it; with three numbers, the time comes first and the numbers are an offset from the
// present position.
TEST_F(EngineTest, MoveInWorldOrSelfSpaceAndByComponents) {
  auto* parent = engine.CreateObject("parent")->transform();
  parent->SetPosition({10, 0, 0});
  auto* t = engine.CreateObject("child")->transform();
  t->SetParent(parent, false);

  CoroutineTemplate::MoveTo(host, t, engine::Vector3(1, 2, 3), 0, Axis::ALL, Space::World);
  EXPECT_EQ(t->position(), engine::Vector3(1, 2, 3));
  // Self space is measured from the parent at x = 10, so a local x of 1 is 11 in the world.
  CoroutineTemplate::MoveTo(host, t, engine::Vector3(1, 2, 3), 0, Axis::ALL, Space::Self);
  EXPECT_EQ(t->position(), engine::Vector3(11, 2, 3));
  // The local position (1, 2, 3) plus (0.5, 0, -1) gives (1.5, 2, 2).
  CoroutineTemplate::MoveTo(host, t, 0, 0.5f, 0, -1, Axis::ALL, Space::Self);  // by an offset
  EXPECT_EQ(t->localPosition(), engine::Vector3(1.5f, 2, 2));
  CoroutineTemplate::MoveTo(host, t, 0, 5, 5, 5, Axis::Y);  // only Y of the offset
  EXPECT_EQ(t->localPosition(), engine::Vector3(1.5f, 7, 2));

  // The host's own transform when none is given; half way after 1.2 of 2.4 frames.
  auto* own = host->transform();
  CoroutineTemplate::MoveTo(host, engine::Vector3(0, 0, 4), 0.04f);
  engine.Frame();
  EXPECT_NEAR(own->position().z, 4 * (1.0f / 2.4f), 1e-4);
  engine.RunFrames(3);
  EXPECT_EQ(own->position(), engine::Vector3(0, 0, 4));
}

// Masked axes behave differently here than in scaling: their angles are read once, at the call,
// and written at each step. The X of 15 set after frame 1 therefore returns to 10.
TEST_F(EngineTest, RotationsKeepTheAnglesReadAtTheCallOnMaskedAxes) {
  auto* t = engine.CreateObject("turret")->transform();
  t->SetEulerAngles({10, 20, 30});
  CoroutineTemplate::RotateTo(host, t, engine::Vector3(40, 50, 60), 0.04f, Axis::Y);
  engine.Frame();
  t->SetEulerAngles({15, t->eulerAngles().y, 30});  // changed meanwhile: the pass puts X back
  engine.RunFrames(4);
  EXPECT_NEAR(t->eulerAngles().x, 10, 1e-2);
  EXPECT_NEAR(t->eulerAngles().y, 50, 1e-2);
  EXPECT_NEAR(t->eulerAngles().z, 30, 1e-2);

  // Rotate turns by an amount, where RotateTo turns to a target: 50 + 25 = 75.
  CoroutineTemplate::Rotate(host, t, 0, 0, 25, 0);  // by components, at once
  EXPECT_NEAR(t->eulerAngles().y, 75, 1e-2);
  CoroutineTemplate::Rotate(host, t, engine::Vector3(0, 0, 10), 0, Axis::ALL, Space::Self);
  EXPECT_NEAR(t->localEulerAngles().z, 40, 1e-2);
}

// The pass would take 30 frames, so the target goes while it is under way. The next step throws,
// which ends the routine with one logged exception and without onEnd.
TEST_F(EngineTest, TransformDestroyedMeanwhileEndsTheRoutineWithAnError) {
  engine::LogCapture log;
  auto* target = engine.CreateObject("target");
  bool ended = false;
  auto item = CoroutineTemplate::MoveTo(host, target->transform(), engine::Vector3(1, 1, 1), 0.5f, Axis::ALL,
                                        Space::World, [&] { ended = true; });
  engine.Frame();
  engine::Destroy(target);
  engine.RunFrames(3);
  EXPECT_FALSE(item->Coroutine().IsRunning());
  EXPECT_FALSE(ended);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
}

// ---------------------------------------------------------------- colours

TEST_F(EngineTest, ChangeAlphaOfAGraphicKeepsItsColour) {
  auto* image = engine.CreateObject("hand")->AddComponent<engine::ui::Image>();
  image->SetColor({1, 0, 0, 1});
  // Alpha goes from 1 to 0.25, so after one frame it is 1 - 0.75 / 2.4 = 0.6875.
  CoroutineTemplate::ChangeAlpha(host, 0.04f, image, 0.25f);
  engine.Frame();
  EXPECT_NEAR(image->color().a, 1 - 0.75f / 2.4f, 1e-4);
  engine.RunFrames(3);
  EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 0.25f));
}

TEST_F(EngineTest, ChangeColorThroughAGetterAndSetterStartsFromTheColourAtTheCall) {
  engine::Color c{0, 0, 0, 1};
  Settings holdStart;  // reports the start value only
  holdStart.curve = engine::AnimationCurve::Constant(0, 1, 0);
  auto get = [&] { return c; };
  auto set = [&](engine::Color v) { c = v; };
  // The false holds the routine back until Start(). The getter is still read during this call, so
  // the black found now is the start value of later runs.
  auto item = CoroutineTemplate::ChangeColor(host, false, 0, get, set, engine::Color(0, 1, 0, 1), {}, holdStart);
  c = {0, 0, 1, 1};
  item->Start();
  EXPECT_EQ(c, engine::Color(0, 0, 0, 1)) << "the start is the colour at the call, not at the start";
  c = {1, 1, 1, 1};
  // The curve of constant 0 writes the start value. If the getter were read again at each start, c
  // would stay white here.
  item->Start();
  EXPECT_EQ(c, engine::Color(0, 0, 0, 1)) << "a second start runs the same interpolation";

  // Without the flag the routine starts at once, and with a time of 0 it writes the target before
  // the call returns.
  CoroutineTemplate::ChangeColor(host, 0, get, set, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(c, engine::Color(0, 1, 0, 1));
}

// The image is destroyed after the report made inside the call, so it is the next step that throws
// and ends the routine.
TEST_F(EngineTest, GraphicDestroyedMeanwhileEndsTheRoutine) {
  engine::LogCapture log;
  auto* image = engine.CreateObject("img")->AddComponent<engine::ui::Image>();
  auto item = CoroutineTemplate::ChangeColor(host, 0.5f, image, engine::Color::Black());
  engine::Destroy(image->gameObject());
  engine.RunFrames(3);
  EXPECT_FALSE(item->Coroutine().IsRunning());
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
}

}  // namespace
}  // namespace garrison::frame
