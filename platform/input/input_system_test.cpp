/*
 * Exercises the input system through real engine frames: each test feeds events, runs frames and
 * reads the resulting state. A fresh Engine per test keeps held keys and touches from carrying
 * over. The last test checks how vibration requests are recorded, and LogCapture counts the
 * messages logged for bad names and kinds.
 */
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/input/vibration.h"

namespace engine::input {
namespace {

TEST(InputSystem, KeysChangeAtTheInputPhaseAndReportTheirEdges) {
  Engine engine;
  auto& input = engine.Service<InputSystem>();
  input.FeedKey(Key::Space, true);
  EXPECT_FALSE(input.GetKey(Key::Space));  // queued until the input phase
  engine.Frame();
  EXPECT_TRUE(input.GetKey("space"));
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  // A frame without events keeps the key held but clears its edge.
  engine.Frame();
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  input.FeedKey(Key::Space, false);
  input.FeedKey(Key::Space, false);  // a second release changes nothing
  engine.Frame();
  EXPECT_FALSE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetKeyUp(Key::Space));

  LogCapture log;
  EXPECT_FALSE(input.GetKey("Hyper"));
  // The name is remembered after the first lookup, so the second one logs nothing.
  EXPECT_FALSE(input.GetKey("Hyper"));
  EXPECT_EQ(log.Count(LogKind::Error), 1u);
}

TEST(InputSystem, AxesFromKeysRawAndSmoothed) {
  Engine engine;  // 1/60 s frames
  auto& input = engine.Service<InputSystem>();
  input.FeedKey(Key::D, true);
  // Each frame adds 3 / 60 = 0.05, so ten frames reach 0.5.
  engine.RunFrames(10);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4);  // 3 per second
  // Thirty more frames would add 1.5, but the value stops at the raw 1.
  engine.RunFrames(30);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);
  input.FeedKey(Key::D, false);
  input.FeedKey(Key::Left, true);
  // The old value 1 opposes the raw -1, so it snaps to 0 and takes one step of 0.05.
  engine.Frame();
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.05f, 1e-4);  // through zero at once
  EXPECT_EQ(input.GetAxis("Vertical"), 0);
  LogCapture log;
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_EQ(log.Count(LogKind::Error), 1u);
}

TEST(InputSystem, MultiTouchSwitchIgnoresASecondFingerUntilItLifts) {
  Engine engine;
  auto& input = engine.Service<InputSystem>();
  input.FeedPointerDown(1, {10, 10});
  input.FeedPointerDown(2, {500, 500});
  engine.Frame();
  EXPECT_EQ(input.touchCount(), 2);

  input.FeedPointerUp(1, {10, 10});
  input.FeedPointerUp(2, {500, 500});
  engine.Frame();
  // The first frame marks both touches as ended and still lists them; the second drops them.
  engine.Frame();
  EXPECT_EQ(input.touchCount(), 0);

  input.SetMultiTouchEnabled(false);
  input.FeedPointerDown(1, {10, 10});
  // Finger 1 is already down when this is applied, so neither this press nor the following move
  // may add a touch or shift the primary position.
  input.FeedPointerDown(2, {500, 500});
  input.FeedPointerMove(2, {520, 500});
  engine.Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].pointerId, 1);
  EXPECT_EQ(input.pointerPosition(), Vector2(10, 10));
  EXPECT_TRUE(input.GetPointerDown());
  input.FeedPointerMove(1, {30, 10});
  engine.Frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[0].deltaPosition, Vector2(20, 0));
  EXPECT_EQ(input.pointerPosition(), Vector2(30, 10));
}

TEST(Vibration, RecordsEveryRequestAndRefusesUnknownKinds) {
  Engine engine;
  auto& v = engine.Service<Vibration>();
  LogCapture log;
  v.Haptic(Vibration::kSelection);
  v.Haptic(Vibration::kHeavy);
  // 7 and -1 each log a warning and leave no request, which accounts for the two warnings and four
  // recorded entries below.
  v.Haptic(7);
  v.Haptic(-1);
  v.Vibrate();
  v.HandheldVibrate();
  using S = VibrationRequest::Source;
  EXPECT_EQ(v.requests(), (std::vector<VibrationRequest>{{S::Haptic, 0, 0}, {S::Haptic, 6, 0}, {S::Default, 0, 0},
                                                         {S::Handheld, 0, 0}}));
  EXPECT_EQ(log.Count(LogKind::Warning), 2u);
  v.Clear();
  EXPECT_TRUE(v.requests().empty());
}

}  // namespace
}  // namespace engine::input
