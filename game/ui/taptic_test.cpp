/*
 * Runs the haptics gate on a real engine and reads back the requests that reached the vibration
 * platform. Each test gets its own engine, and with it a fresh switch, editor flag and window.
 */
#include "game/ui/taptic.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/vibration.h"

namespace garrison::ui {
namespace {

using engine::input::Vibration;
using engine::input::VibrationRequest;

class TapticTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // 1/60 s frames of game and real time

  // Reduces the recorded requests to their kinds in order; -1 marks one that did not come through
  // Haptic, as the kinds start at 0.
  std::vector<int> Kinds() const {
    std::vector<int> out;
    for (const VibrationRequest& r : Vibration::Get().requests())
      out.push_back(r.source == VibrationRequest::Source::Haptic ? r.kind : -1);
    return out;
  }
};

TEST_F(TapticTest, RequestsAtZeroPointThreeAndPointSixGiveTwoPulses) {
  Taptic::Light();
  engine.RunSeconds(0.3);
  Taptic::Light();  // inside the window: dropped
  engine.RunSeconds(0.3);
  Taptic::Light();  // 0.6 s after the first: plays
  EXPECT_EQ(Kinds(), (std::vector<int>{Vibration::kLight, Vibration::kLight}));
  const auto& r = Vibration::Get().requests();
  // Time advances in whole frames, so the tolerance is a little over one frame of 1/60 s.
  EXPECT_NEAR(r[1].time - r[0].time, 0.6, 0.02);
}

TEST_F(TapticTest, TheWindowDropsEveryKindAndRunsOnRealTime) {
  engine::Time::SetTimeScale(0);  // paused game
  Taptic::Light();
  Taptic::Selection();
  Taptic::Vibrate();
  Taptic::Default();
  EXPECT_FALSE(Taptic::IsCanPlayTaptic());
  // 31 / 60 is about 0.517 s, just past the window.
  engine.RunFrames(31);  // a little over 0.5 s of real time
  EXPECT_TRUE(Taptic::IsCanPlayTaptic());
  Taptic::Default();
  // The first Light and this last Default; the three requests in between left no trace.
  ASSERT_EQ(Vibration::Get().requests().size(), 2u);
  EXPECT_EQ(Vibration::Get().requests()[1].source, VibrationRequest::Source::Handheld);
}

TEST_F(TapticTest, SwitchedOffOrInTheEditorNothingPlaysAndNoWindowStarts) {
  // The first pass has the switch off outside the editor, the second has it on inside, so each
  // pass tests one block alone.
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "switch off");
    Taptic::SetTapticOn(editor);
    Taptic::SetIsEditor(editor);
    Taptic::Medium();
    EXPECT_TRUE(Taptic::IsCanPlayTaptic());
  }
  EXPECT_TRUE(Kinds().empty());

  Taptic::SetIsEditor(false);
  Taptic::SetTapticOn(true);
  Taptic::Medium();  // plays at once after switching on again
  EXPECT_EQ(Kinds(), std::vector<int>{Vibration::kMedium});
}

TEST_F(TapticTest, TheSwitchFollowsTheSavedVibrationSetting) {
  persistence::SettingsData settings;
  settings.VibrationEnabled = false;
  Taptic::ApplySettings(settings);
  EXPECT_FALSE(Taptic::TapticOn());
  Taptic::Heavy();
  settings.VibrationEnabled = true;
  Taptic::ApplySettings(settings);
  // Plays without waiting, which also shows that the dropped Heavy opened no window.
  Taptic::Heavy();
  EXPECT_EQ(Kinds(), std::vector<int>{Vibration::kHeavy});
}

TEST_F(TapticTest, SwitchingOffLeavesARunningWindowAlone) {
  Taptic::Success();
  Taptic::SetTapticOn(false);
  Taptic::SetTapticOn(true);
  Taptic::Failure();  // the window of the first pulse still runs
  EXPECT_EQ(Kinds(), std::vector<int>{Vibration::kSuccess});
}

}  // namespace
}  // namespace garrison::ui
