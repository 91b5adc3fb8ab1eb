/*
 * Checks the real camera's conversions between world, screen, viewport and clip space, its aspect
 * ratio and the choice of the main camera. The parameterised tests run the same checks on
 * perspective and orthographic cameras, upright and turned, and compare independent routes to the
 * same point. The remaining tests build their own engine and cameras. Screen size is set through
 * static calls, so the tests that change it reset it at the end.
 */
#include "platform/cameras/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/screen.h"

namespace engine::cameras {
namespace {

using ui::Screen;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct ProjectionCase {
  const char* name;
  bool orthographic;
  int width, height;
  Vector3 position;
  Vector3 euler;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

// The lens numbers set here are repeated in the tests: size 8, half of the 50 degree field of
// view, and clip planes at 0.5 and 200. Change them together.
class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {
 protected:
  void SetUp() override {
    const auto& p = GetParam();
    Screen::SetSize(p.width, p.height);
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPositionAndRotation(p.position, Euler(p.euler.x, p.euler.y, p.euler.z));
    cam = go->AddComponent<Camera>();
    cam->SetOrthographic(p.orthographic);
    cam->SetOrthographicSize(8);
    cam->SetFieldOfView(50);
    cam->SetNearClipPlane(0.5f);
    cam->SetFarClipPlane(200);
  }
  void TearDown() override { Screen::Reset(); }
  Engine engine;
  Camera* cam = nullptr;
};

TEST_P(ProjectionTest, WorldScreenRoundTripAndMatricesAgree) {
  const Matrix4 clipFromWorld = cam->projectionMatrix() * cam->worldToCameraMatrix();
  const Transform* t = cam->transform();
  // The points are in the camera's own axes, with z between the clip planes. The third lies
  // outside the visible area in each case, so the conversions must hold off screen as well.
  for (const Vector3 local : {Vector3(0, 0, 10), Vector3(3, -2, 25), Vector3(-7, 6, 1), Vector3(0.5f, 0.5f, 150)}) {
    const Vector3 world = t->position() + t->rotation() * local;
    const Vector3 screen = cam->WorldToScreenPoint(world);
    // Screen z is the depth along the view axis, not the distance to the point: (3, -2, 25) gives
    // 25.
    EXPECT_NEAR(screen.z, local.z, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f, "round trip");

    const Ray ray = cam->ScreenPointToRay(screen);
    // For a unit direction the length of this cross product is the distance from the point to the
    // ray's line. The dot product below then rules out a ray that points backwards.
    EXPECT_NEAR(Magnitude(glm::cross(world - ray.origin, ray.direction)), 0.0f, 2e-3f) << "ray misses the point";
    EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f);

    const Vector4 clip = clipFromWorld * Vector4(world, 1.0f);
    const Vector3 viewport = cam->WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1, so the viewport
    // centre 0.5 maps to 0.
    EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4f);
    const float depth = clip.z / clip.w;
    EXPECT_TRUE(depth > 0 && depth < 1) << depth;
  }
  // The view centre is the screen centre; the near and far planes map to depth 0 and 1.
  const Vector3 centre = cam->WorldToScreenPoint(t->position() + t->forward() * 10.0f);
  EXPECT_NEAR(centre.x, GetParam().width / 2.0f, 1e-2f);
  EXPECT_NEAR(centre.y, GetParam().height / 2.0f, 1e-2f);
  const Vector4 nearClip = clipFromWorld * Vector4(t->position() + t->forward() * 0.5f, 1.0f);
  const Vector4 farClip = clipFromWorld * Vector4(t->position() + t->forward() * 200.0f, 1.0f);
  EXPECT_NEAR(nearClip.z / nearClip.w, 0.0f, 1e-5f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-5f);
}

TEST_P(ProjectionTest, TopEdgeOfTheView) {
  // Orthographic: the size is half the visible height; perspective: the
  // vertical field of view spans the screen height.
  const Transform* t = cam->transform();
  const float d = 20;
  // Half of the 50 degree view at depth 20 reaches 20 * tan(25°), about 9.33 units up. The
  // orthographic height is 8 at any depth.
  const float halfHeight = GetParam().orthographic ? 8.0f : d * std::tan(25.0f * kDeg2Rad);
  const Vector3 top = cam->WorldToScreenPoint(t->position() + t->rotation() * Vector3(0, halfHeight, d));
  EXPECT_NEAR(top.y, static_cast<float>(GetParam().height), 0.05f);
  // The width follows from the height: at 1080 by 1920 the aspect is 0.5625, so an orthographic
  // half height of 8 gives a half width of 4.5.
  const float halfWidth = halfHeight * cam->aspect();
  const Vector3 right = cam->WorldToScreenPoint(t->position() + t->rotation() * Vector3(halfWidth, 0, d));
  EXPECT_NEAR(right.x, static_cast<float>(GetParam().width), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectionTest,
    ::testing::Values(ProjectionCase{"PerspectivePortrait", false, 1080, 1920, {0, 0, 0}, {0, 0, 0}},
                      ProjectionCase{"PerspectiveTurned", false, 1920, 1080, {4, 12, -6}, {35, 120, 10}},
                      ProjectionCase{"OrthographicPortrait", true, 1080, 1920, {0, 0, 0}, {0, 0, 0}},
                      ProjectionCase{"OrthographicTopDown", true, 1080, 2340, {-3, 30, -30}, {45, -30, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Engine engine;
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  Screen::SetSize(900, 1800);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  cam->SetAspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->ResetAspect();
  // Comes after ResetAspect, since an aspect set by hand would hide the screen's. A height of 0
  // must not end in a division by zero.
  Screen::SetSize(0, 0);  // a minimised window reads as square
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  Screen::Reset();
}

TEST(CameraTest, OrthographicRayRunsAlongTheView) {
  Engine engine;
  auto* go = GameObject::Create("Camera");
  go->transform()->SetEulerAngles({45, 0, 0});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographic(true);
  const Ray a = cam->ScreenPointToRay({0, 0, 0});
  const Ray b = cam->ScreenPointToRay({500, 700, 0});
  ExpectNear(a.direction, go->transform()->forward(), 1e-5f);
  ExpectNear(b.direction, go->transform()->forward(), 1e-5f);
  // Parallel rays can differ only in where they start, so the two screen points must give separate
  // origins.
  EXPECT_GT(Distance(a.origin, b.origin), 1.0f);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  // An enabled camera without the tag must not be picked, even when it is the only one.
  auto* untagged = GameObject::Create("Untagged")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = GameObject::Create("First");
  first->SetTag(kMainCameraTag);
  auto* firstCam = first->AddComponent<Camera>();
  auto* second = GameObject::Create("Second");
  second->SetTag(kMainCameraTag);
  auto* secondCam = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), firstCam);
  first->SetActive(false);
  EXPECT_EQ(Camera::main(), secondCam);
  secondCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Second is still disabled, so First is the only tagged candidate, whatever its place in the
  // order after being switched on again.
  first->SetActive(true);
  EXPECT_EQ(Camera::main(), firstCam);
  // Untagged and First: the disabled camera is left out of the list.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  engine.DestroyImmediate(first);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

}  // namespace
}  // namespace engine::cameras
