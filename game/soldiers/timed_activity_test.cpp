#include "game/soldiers/timed_activity.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/soldiers/activity_testing.h"

namespace garrison::soldiers {
namespace {

// 10 s normally, 5 s while the player yells; frames of 1/60 s.
constexpr float kNormal = 10;
constexpr float kYelled = 5;

struct PaceCase {
  std::string name;
  // Whether the player yells at the soldier during step `k` (step 0 runs
  // when the activity starts, step k in the k-th frame after).
  std::function<bool(int k)> yelled;
  int callbackFrame;
};
std::ostream& operator<<(std::ostream& o, const PaceCase& c) { return o << c.name; }

struct TimedActivityTest : ::testing::Test, testing::ActivityFixture {
  Soldier* soldier = Recruit("Eater", {0, 0, 0});
  TimedActivityTest() { engine.Frame(); }  // the soldier's first frame wires its yell trigger

  static TimedActivity::Duration Durations() {
    return [](bool yelledOn) { return yelledOn ? kYelled : kNormal; };
  }
};

struct Pace : TimedActivityTest, ::testing::WithParamInterface<PaceCase> {};

TEST_P(Pace, TheCallbackComesOnTheStepAfterTheProgressReachedOne) {
  const PaceCase& c = GetParam();
  bool yelling = false;
  auto follow = [&](int k) {
    if (c.yelled(k) != yelling) Yell(soldier, yelling = c.yelled(k));
  };
  int frame = 0, calledIn = -1;
  follow(0);
  TimedActivity::Start(soldier, nullptr, Durations(), [&] { calledIn = frame; });
  while (calledIn < 0 && frame < 1000) {
    follow(++frame);
    engine.Frame();
  }
  EXPECT_EQ(calledIn, c.callbackFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Yells, Pace,
    ::testing::Values(
        // 600 steps of 1/600, the callback on the 601st.
        PaceCase{"NeverYelled", [](int) { return false; }, 600},
        PaceCase{"YelledThroughout", [](int) { return true; }, 300},
        // Half done after 300 steps; the other half at twice the pace.
        PaceCase{"YelledFromTheMiddle", [](int k) { return k >= 300; }, 450},
        // 0.1 a second out, 0.2 a second in: 0.9 after six seconds, then
        // one more second out.
        PaceCase{"InAndOutEachSecond", [](int k) { return (k / 60) % 2 == 1; }, 420},
        PaceCase{"OutAndInEachSecond", [](int k) { return (k / 60) % 2 == 0; }, 390}),
    [](const auto& info) { return info.param.name; });

TEST(TimedActivityStep, IsTheFrameOverTheDurationClampedAndNothingWithoutADuration) {
  EXPECT_FLOAT_EQ(TimedActivity::Step(0.5f, 10), 0.05f);
  EXPECT_FLOAT_EQ(TimedActivity::Step(0.5f, 0.1f), 1);
  EXPECT_EQ(TimedActivity::Step(0.5f, 0), 0);
  EXPECT_EQ(TimedActivity::Step(0.5f, -2), 0);
  EXPECT_TRUE(TimedActivity::Done(1 - 5e-6f));
  EXPECT_FALSE(TimedActivity::Done(1 - 5e-5f));
}

TEST_F(TimedActivityTest, StoppingTheRoutineOrSwitchingTheSoldierOffSkipsTheCallback) {
  int calls = 0;
  engine::RoutineHandle h = TimedActivity::Start(soldier, nullptr, Durations(), [&] { ++calls; });
  engine.RunSeconds(2);
  soldier->StopRoutine(h);
  TimedActivity::Start(soldier, nullptr, Durations(), [&] { ++calls; });
  engine.RunSeconds(2);
  soldier->gameObject()->SetActive(false);
  engine.RunSeconds(12);
  soldier->gameObject()->SetActive(true);
  engine.RunSeconds(12);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace garrison::soldiers
