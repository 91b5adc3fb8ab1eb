/*
 * Drives CameraController through a real engine and checks following, zoom timing and the count of
 * occupied buildings. The fixture wires a main camera with a brain, a virtual camera and the
 * controller, and the tests then enter and leave two buildings and read the virtual camera's size
 * at chosen moments. The times follow from a 0.5 s delay and a 1 s tween, so a full zoom is over
 * 1.5 s after the call that started it.
 */
#include "game/player/camera_controller.h"

#include <gtest/gtest.h>

#include "game/player/camera_controller_testing.h"
#include "platform/cameras/camera_brain.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::player {
namespace {

constexpr float kOutside = 10;
constexpr float kInside = 6;
constexpr float kBlendTime = 1;
constexpr float kBlendDelay = 0.5f;

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    // The controller checks defaultCamera as it wakes, so Setup has to run before EndBatch;
    // otherwise the error count below would not be zero.
    engine.BeginBatch();
    engine::GameObject* main = engine.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    mainCamera = main->AddComponent<engine::cameras::Camera>();
    mainCamera->SetOrthographic(true);
    main->AddComponent<engine::cameras::CameraBrain>();
    engine::GameObject* v = engine.CreateObject("Player Camera");
    vcam = v->AddComponent<engine::cameras::VirtualCamera>();
    vcam->SetOrthographicSize(kOutside);
    // Without damping the camera reaches its target at once, which lets the follow test compare
    // exact positions.
    vcam->SetDamping({0, 0, 0});
    engine::GameObject* holder = engine.CreateObject("Camera Controller");
    controller = holder->AddComponent<CameraController>();
    CameraControllerTesting::Setup(*controller, vcam, kInside, kOutside, kBlendTime, kBlendDelay);
    engine.EndBatch({main, v, holder});
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
    controller->Init();
    engine.Frame();
  }
  float Size() const { return vcam->orthographicSize(); }
  void Enter(const engine::Object* b) { controller->ChangeOrthoSizeToInner(true, b); }
  void Leave(const engine::Object* b) { controller->ChangeOrthoSizeToInner(false, b); }

  engine::LogCapture log;
  engine::Engine engine;
  engine::cameras::Camera* mainCamera;
  engine::cameras::VirtualCamera* vcam;
  CameraController* controller;
  // The initialisers of both buildings use engine, so they must stay declared after it.
  engine::GameObject* a = engine.CreateObject("Barracks");
  engine::GameObject* b = engine.CreateObject("Dining Hall");
};

TEST_F(CameraControllerTest, FollowsItsTarget) {
  engine::GameObject* player = engine.CreateObject("Player");
  controller->SetCameraTarget(player->transform());
  EXPECT_EQ(controller->CameraTarget(), player->transform());
  EXPECT_EQ(controller->MainCamera(), mainCamera);
  EXPECT_EQ(controller->ActiveCamera(), vcam);

  player->transform()->SetPosition({3, 0, 4});
  engine.RunFrames(2);
  EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(3, 0, 4) + vcam->followOffset());
  EXPECT_EQ(mainCamera->orthographicSize(), kOutside);
}

TEST_F(CameraControllerTest, ZoomWaitsTheBlendDelayThenTweensOverTheBlendTime) {
  Enter(a);
  engine.RunSeconds(kBlendDelay - 0.05);
  EXPECT_EQ(Size(), kOutside);
  // Now 0.65 s after entering, 0.15 s into the tween, so the size lies strictly between the two
  // ends.
  engine.RunSeconds(0.2);
  EXPECT_LT(Size(), kOutside);
  EXPECT_GT(Size(), kInside);
  engine.RunSeconds(kBlendTime);
  EXPECT_EQ(Size(), kInside);
  EXPECT_EQ(mainCamera->orthographicSize(), kInside) << "the brain carries the lens to the real camera";
}

TEST_F(CameraControllerTest, ZoomsOutOnlyWhenTheLastBuildingIsLeft) {
  Enter(a);
  Enter(b);
  engine.RunSeconds(2);
  // The other building is still listed, so this exit returns early and starts no routine.
  Leave(a);
  engine.RunSeconds(2);
  EXPECT_EQ(Size(), kInside) << "still inside the dining hall";
  EXPECT_EQ(CameraControllerTesting::InsideCount(*controller), 1);
  Leave(b);
  engine.RunSeconds(2);
  EXPECT_EQ(Size(), kOutside);
}

TEST_F(CameraControllerTest, EnteringTheSameBuildingAgainKeepsOneEntryAndRestartsTheDelay) {
  Enter(a);
  engine.RunSeconds(0.3);
  Enter(a);
  EXPECT_EQ(CameraControllerTesting::InsideCount(*controller), 1);
  // Without the restart the zoom would have begun at 0.5 s, and the size would already have
  // changed.
  engine.RunSeconds(0.35);  // 0.65 s after the first entry, 0.35 s after the second
  EXPECT_EQ(Size(), kOutside);
  // 0.6 s after the second entry, so the tween has been running for about 0.1 s.
  engine.RunSeconds(0.25);
  EXPECT_LT(Size(), kOutside);
  Leave(a);
  EXPECT_EQ(CameraControllerTesting::InsideCount(*controller), 0);
}

TEST_F(CameraControllerTest, LeavingABuildingNeverEnteredZoomsOut) {
  // Starts from the inner size so that the zoom out is visible; at the outer size the test would
  // pass without any tween.
  vcam->SetOrthographicSize(kInside);
  Leave(b);
  engine.RunSeconds(2);
  EXPECT_EQ(Size(), kOutside);
}

TEST_F(CameraControllerTest, ZoomOutDuringAZoomInLeavesTheRunningTweenAlone) {
  Enter(a);
  engine.RunSeconds(kBlendDelay + 0.3);
  // Copied by value, because the controller overwrites its own handle when the next zoom starts.
  const engine::tween::Tween zoomIn = controller->ZoomTween();
  ASSERT_TRUE(zoomIn.IsActive());
  Leave(a);
  // The zoom in is now about 0.9 s into its 1 s, and the zoom out about 0.1 s into its own, so
  // both are active together.
  engine.RunSeconds(kBlendDelay + 0.1);
  const engine::tween::Tween zoomOut = controller->ZoomTween();
  EXPECT_FALSE(zoomOut == zoomIn);
  EXPECT_TRUE(zoomOut.IsActive());
  EXPECT_TRUE(zoomIn.IsActive()) << "the earlier tween runs to its end";
  // The zoom in ends about 0.1 s into this wait. The zoom out writes alone after that and settles
  // on the outer size.
  engine.RunSeconds(kBlendTime + 0.1);
  EXPECT_EQ(Size(), kOutside) << "the newer tween writes last";
}

TEST(CameraControllerScene, MissingCameraIsReportedAndZoomIsHarmless) {
  engine::LogCapture log;
  engine::Engine engine;
  auto* controller = engine.CreateObject("Cameras")->AddComponent<CameraController>();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cameras: defaultCamera"));
  controller->Init();
  engine::GameObject* player = engine.CreateObject("Player");
  controller->SetCameraTarget(player->transform());
  controller->ChangeOrthoSizeToInner(true, player);
  engine.RunSeconds(1);
  // The entry is recorded before the routine finds that there is no camera, so the count is right
  // even though nothing zooms.
  EXPECT_EQ(CameraControllerTesting::InsideCount(*controller), 1);
}

}  // namespace
}  // namespace garrison::player
