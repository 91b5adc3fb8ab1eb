/*
 * Checks that CameraConstantWidth keeps the width of a 1080 x 1920 view on screens of other
 * shapes. The parameterised cases give one camera an aspect and a blend, then read back its size
 * or field of view, and a separate test covers the angle formula alone. The remaining tests place
 * the adapter behind a virtual camera with a brain and a zoom, and hand it setups it must refuse.
 * Where an engine runs, a LogCapture is declared before it, so the log outlives the engine.
 */
#include "game/player/camera_constant_width.h"

#include <gtest/gtest.h>

#include <string>

#include "game/player/camera_controller.h"
#include "game/player/camera_controller_testing.h"
#include "platform/cameras/camera_brain.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::player {
namespace {

struct AspectCase {
  std::string name;
  bool orthographic;
  float aspect;
  // Blend between keeping the width (0) and keeping the height (1); anything above 1 acts as 1.
  float widthOrHeight;
  float expected;  // orthographic size (authored 10) or field of view (authored 60)
};

class CameraConstantWidthSizes : public ::testing::TestWithParam<AspectCase> {
 protected:
  engine::LogCapture log;
  engine::Engine engine;
};

TEST_P(CameraConstantWidthSizes, KeepsTheReferenceWidth) {
  const AspectCase& c = GetParam();
  engine::GameObject* go = engine.CreateObject("Main Camera");
  auto* cam = go->AddComponent<engine::cameras::Camera>();
  cam->SetOrthographic(c.orthographic);
  cam->SetOrthographicSize(10);
  cam->SetFieldOfView(60);
  cam->SetAspect(c.aspect);
  go->AddComponent<CameraConstantWidth>()->Setup({1080, 1920}, c.widthOrHeight);

  engine.RunFrames(3);  // steady: the adaptation does not compound
  EXPECT_NEAR(c.orthographic ? cam->orthographicSize() : cam->fieldOfView(), c.expected, 0.01f);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// The reference aspect is 1080 / 1920 = 0.5625. A 9 : 19.5 phone has 0.4615, so size 10 grows by
// 0.5625 / 0.4615 = 1.21875 to 12.1875. A 0.75 tablet would shrink it to 7.5, and the half blend
// with the authored 10 gives 8.75.
INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraConstantWidthSizes,
    ::testing::Values(AspectCase{"ReferenceAspectKeepsTheSize", true, 1080.0f / 1920.0f, 0, 10},
                      AspectCase{"TallPhoneWidensTheSize", true, 9.0f / 19.5f, 0, 12.1875f},
                      AspectCase{"KeepingTheHeightKeepsTheSize", true, 9.0f / 19.5f, 1, 10},
                      AspectCase{"TabletHalfwayBlend", true, 0.75f, 0.5f, 8.75f},
                      AspectCase{"BlendIsClampedAboveOne", true, 9.0f / 19.5f, 3, 10},
                      AspectCase{"PerspectiveReferenceAspect", false, 1080.0f / 1920.0f, 0, 60},
                      // 2·atan(tan 30° × 0.5625 ÷ (9 / 19.5))
                      AspectCase{"PerspectiveTallPhoneWidensTheView", false, 9.0f / 19.5f, 0, 70.2566f}),
    [](const auto& info) { return info.param.name; });

TEST(CameraConstantWidth, VerticalFovFromHorizontal) {
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-4f);
  // The aspect divides the tangent of the half angle, not the angle: 2·atan(tan 45° / 2) = 53.13°,
  // not 45°.
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 2), 53.1301f, 1e-3f);
}

// With a brain on the real camera the adapter works on the virtual camera's
// lens, and a zoom of that lens is adapted too.
TEST(CameraConstantWidth, OnTheVirtualCameraItSurvivesTheBrainAndFollowsTheZoom) {
  engine::LogCapture log;
  engine::Engine engine;
  // The batch delays waking until EndBatch, so the controller already has its defaultCamera and
  // logs no error.
  engine.BeginBatch();
  engine::GameObject* main = engine.CreateObject("Main Camera");
  main->SetTag("MainCamera");
  auto* cam = main->AddComponent<engine::cameras::Camera>();
  cam->SetOrthographic(true);
  cam->SetAspect(9.0f / 19.5f);
  main->AddComponent<engine::cameras::CameraBrain>();
  engine::GameObject* v = engine.CreateObject("Player Camera");
  auto* vcam = v->AddComponent<engine::cameras::VirtualCamera>();
  vcam->SetOrthographicSize(10);
  // Setup is not called, so the adapter's own defaults have to yield the 0.5625 reference.
  v->AddComponent<CameraConstantWidth>();
  engine::GameObject* cameras = engine.CreateObject("Camera Controller");
  auto* zoom = cameras->AddComponent<CameraController>();
  CameraControllerTesting::Setup(*zoom, vcam, 6, 10, 0.5f, 0);
  engine.EndBatch({main, v, cameras});
  zoom->Init();

  engine.RunFrames(3);
  EXPECT_NEAR(cam->orthographicSize(), 12.1875f, 1e-3f);

  // The controller uses the building only as an identity, so any object will do.
  zoom->ChangeOrthoSizeToInner(true, v);
  engine.RunSeconds(1);
  // With no delay and a 0.5 s blend the lens has reached 6, which the adapter widens to 6 ×
  // 1.21875 = 7.3125.
  EXPECT_NEAR(cam->orthographicSize(), 6 * 12.1875f / 10, 1e-3f);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST(CameraConstantWidth, UnusableSetupIsReportedAndSwitchedOff) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* bare = engine.CreateObject("Backdrop");
  // Outside a batch the component wakes within AddComponent, so its state can be read at once.
  EXPECT_FALSE(bare->AddComponent<CameraConstantWidth>()->enabled());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Backdrop: cam"));

  engine.BeginBatch();
  engine::GameObject* go = engine.CreateObject("Main Camera");
  auto* cam = go->AddComponent<engine::cameras::Camera>();
  cam->SetOrthographic(true);
  auto* adapter = go->AddComponent<CameraConstantWidth>();
  // A zero height gives no usable aspect. It is set inside the batch so that it is in place when
  // the adapter wakes.
  adapter->Setup({1080, 0}, 0);
  engine.EndBatch({go});
  EXPECT_FALSE(adapter->enabled());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Main Camera: defaultResolution"));
  engine.RunFrames(2);
  EXPECT_EQ(cam->orthographicSize(), 5) << "left alone";
}

}  // namespace
}  // namespace garrison::player
