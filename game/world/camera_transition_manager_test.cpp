#include "game/world/camera_transition_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/camera_link.h"
#include "game/world/look_to_camera_horizontal.h"
#include "game/world/pad_testing.h"
#include "platform/cameras/camera.h"
#include "platform/cameras/camera_brain.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_data_testing.h"

namespace garrison::world {
namespace {

using testing::TourRig;

// Tours with a 0.5 s start, 0.5 s flights, 1 s per point and a 0.5 s way back.
class CameraTourTest : public ::testing::Test {
 protected:
  std::vector<engine::Ref<engine::Transform>> Points(int n) {
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < n; ++i) {
      engine::Transform* p = engine.CreateObject("Point" + std::to_string(i))->transform();
      p->SetPosition({10.0f * static_cast<float>(i + 1), 0, 5});
      points.emplace_back(p);
    }
    return points;
  }
  // Runs the engine until `t` seconds after the first tour was asked for.
  void At(double t) {
    engine.RunSeconds(t - now);
    now = t;
  }
  bool HasControl() const { return rig.mover->enabled; }

  engine::LogCapture log;
  engine::Engine engine;
  TourRig rig{engine};
  double now = 0;
};

struct TourCase {
  const char* name;
  int points;
};

class CameraTourTiming : public CameraTourTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(CameraTourTiming, TakesControlWhenTheCameraTakesOverAndGivesItBackAfterTheWayBack) {
  const int n = GetParam().points;
  const auto points = Points(n);
  const float stayEnd = 0.5f + static_cast<float>(n);  // before delay + n stays
  rig.manager->ChangeToUnZoomView(points);

  // Step 1: tour camera on and on point 0, not yet live; the player still walks.
  EXPECT_TRUE(rig.camera->gameObject()->activeSelf());
  EXPECT_EQ(rig.camera->priority(), 0);
  EXPECT_EQ(rig.target->position(), points[0]->position());
  At(0.45);
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(rig.camera->priority(), 0);

  // Step 2: live camera, no control, for n stays.
  At(0.55);
  EXPECT_FALSE(HasControl());
  EXPECT_TRUE(rig.TourCameraLive());
  for (int i = 1; i < n; ++i) {
    // Each flight starts one stay after the last and lands half a second later.
    At(0.5 + i + 0.55);
    EXPECT_EQ(rig.target->position(), points[static_cast<std::size_t>(i)]->position()) << "point " << i;
  }
  At(stayEnd - 0.05);
  EXPECT_TRUE(rig.TourCameraLive());
  EXPECT_FALSE(HasControl());

  // Step 4: the camera goes back to the player, who still stands.
  At(stayEnd + 0.05);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  EXPECT_EQ(rig.camera->priority(), 0);
  EXPECT_FALSE(HasControl());
  At(stayEnd + 0.45);
  EXPECT_FALSE(HasControl());

  // Step 5: control back after the way-back delay.
  At(stayEnd + 0.55);
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(rig.manager->RunningTours(), 0);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraTourTiming,
                         ::testing::Values(TourCase{"OnePoint", 1}, TourCase{"ThreePoints", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two tours that overlap: control (and the tour camera) come back only when
// the one that ends last is over.
struct OverlapCase {
  const char* name;
  int firstPoints;
  int secondPoints;
  double secondStart;
};

class OverlappingTours : public CameraTourTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingTours, ControlReturnsWhenTheLastTourEnds) {
  const OverlapCase c = GetParam();
  const double firstEnd = 1.0 + c.firstPoints;
  const double secondEnd = c.secondStart + 1.0 + c.secondPoints;
  const double lastEnd = std::max(firstEnd, secondEnd);
  const double earlierEnd = std::min(firstEnd, secondEnd);

  rig.manager->ChangeToUnZoomView(Points(c.firstPoints));
  At(c.secondStart);
  rig.manager->ChangeToUnZoomView(Points(c.secondPoints));
  EXPECT_EQ(rig.manager->RunningTours(), 2);

  At(earlierEnd + 0.05);  // one tour is over
  EXPECT_FALSE(HasControl());
  At(lastEnd - 0.55);  // the last tour is in its last stay
  EXPECT_TRUE(rig.TourCameraLive()) << "the running tour keeps its camera";
  At(lastEnd - 0.45);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  EXPECT_FALSE(HasControl());
  At(lastEnd + 0.05);
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(rig.manager->RunningTours(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tours, OverlappingTours,
    ::testing::Values(OverlapCase{"ShortTourInsideALongOne", 3, 1, 1.0}, OverlapCase{"LongTourAfterAShortOne", 1, 3, 1.0},
                      OverlapCase{"SecondStartsDuringTheFirstsWayBack", 1, 1, 1.75}),
    [](const auto& info) { return std::string(info.param.name); });

// Two one-point tours started a gap apart (0.5 s before, 1 s on the point,
// 0.5 s back): however close their ends, the player's camera is live again
// once both are over, and control is back.
struct StartGapCase {
  const char* name;
  double gap;
};

class ToursStartedAGapApart : public CameraTourTest, public ::testing::WithParamInterface<StartGapCase> {
 protected:
  ToursStartedAGapApart() {
    engine::GameObject* main = engine.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<engine::cameras::Camera>();
    brain = main->AddComponent<engine::cameras::CameraBrain>();
    playerCamera = engine.CreateObject("PlayerCamera")->AddComponent<engine::cameras::VirtualCamera>();
    playerCamera->SetPriority(10);
  }
  engine::cameras::CameraBrain* brain = nullptr;
  engine::cameras::VirtualCamera* playerCamera = nullptr;
};

TEST_P(ToursStartedAGapApart, ThePlayersCameraIsLiveAgainWhenBothAreOver) {
  const double gap = GetParam().gap;
  rig.manager->ChangeToUnZoomView(Points(1));
  At(gap);
  rig.manager->ChangeToUnZoomView(Points(1));

  At(gap + 1.45);  // the later tour is on its point
  EXPECT_TRUE(rig.TourCameraLive());
  EXPECT_FALSE(HasControl());
  At(gap + 1.55);  // both are done with their points
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  EXPECT_EQ(rig.camera->priority(), 0);
  EXPECT_FALSE(HasControl()) << "the later tour is on its way back";
  At(gap + 2.05);
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(rig.manager->RunningTours(), 0);
  EXPECT_EQ(rig.manager->ToursOnCamera(), 0);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  EXPECT_EQ(brain->ActiveVirtualCamera(), playerCamera);
}

INSTANTIATE_TEST_SUITE_P(Gaps, ToursStartedAGapApart,
                         ::testing::Values(StartGapCase{"SameFrame", 0}, StartGapCase{"Gap0_2s", 0.2},
                                           StartGapCase{"Gap0_45s", 0.45}, StartGapCase{"Gap0_6s", 0.6},
                                           StartGapCase{"Gap1_2s", 1.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTourTest, ManagerSwitchedOffMidTourGivesControlBack) {
  rig.manager->ChangeToUnZoomView(Points(2));
  At(1.0);
  ASSERT_FALSE(HasControl());
  rig.manager->SetEnabled(false);
  EXPECT_TRUE(HasControl());
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  At(5.0);  // the stopped tour never comes back to take it again
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(rig.manager->RunningTours(), 0);
}

TEST_F(CameraTourTest, ATourWithoutPointsIsRefused) {
  std::vector<engine::Ref<engine::Transform>> gone = Points(1);
  engine::Destroy(gone[0]->gameObject());
  engine.Frame();
  log.Clear();
  rig.manager->ChangeToUnZoomView(gone);
  rig.manager->ChangeToUnZoomView({});
  EXPECT_EQ(log.Count(engine::LogKind::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "a camera tour needs at least one point"));
  EXPECT_EQ(rig.manager->RunningTours(), 0);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());
  EXPECT_TRUE(HasControl());
}

TEST_F(CameraTourTest, ALinkPlaysItsTourOnlyWhenItIsATransition) {
  auto* link = engine.CreateObject("Link")->AddComponent<CameraLink>();
  link->_transitionObjects = Points(2);
  link->Construct(rig.manager);

  link->LinkCamera();  // _isTransition is off by default
  EXPECT_EQ(rig.manager->RunningTours(), 0);
  EXPECT_FALSE(rig.camera->gameObject()->activeSelf());

  link->_isTransition = true;
  link->LinkCamera();
  EXPECT_EQ(rig.manager->RunningTours(), 1);
  EXPECT_EQ(rig.manager->PointsOfAttention().size(), 2u);
  EXPECT_EQ(rig.target->position(), link->_transitionObjects[0]->position());
}

TEST(CameraTransitionManagerSceneData, MissingTourCameraIsReportedAndToursAreSkipped) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* holder = engine.CreateObject("Tours");
  auto* manager = engine::testing::AddFromData<CameraTransitionManager>(*holder);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Tours: _unzoomCamera is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Tours: _target is not set"));
  EXPECT_FALSE(manager->isActiveAndEnabled());
  manager->ChangeToUnZoomView({engine.CreateObject("Point")->transform()});
  EXPECT_EQ(manager->RunningTours(), 0);
}

TEST(LookToCameraHorizontal, LabelsTakeTheMainCamerasRotationAfterTheUpdates) {
  engine::Engine engine;
  engine::GameObject* main = engine.CreateObject("Main Camera");
  main->SetTag("MainCamera");
  main->AddComponent<engine::cameras::Camera>();
  main->transform()->SetEulerAngles({40, 30, 0});
  engine::GameObject* label = engine.CreateObject("Label");
  label->transform()->SetEulerAngles({0, 90, 10});
  label->AddComponent<LookToCameraHorizontal>();

  engine.Frame();
  const engine::Quaternion q = main->transform()->rotation();
  const engine::Quaternion l = label->transform()->rotation();
  EXPECT_NEAR(std::abs(glm::dot(q, l)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace garrison::world
