/*
 * Checks the view and shadow matrices against the camera's own viewport-to-world conversion. Each
 * test builds its camera from the case at hand, takes world points from ViewportToWorldPoint and
 * projects them again through Ndc. The fixture sets the static screen size before a test and
 * resets it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/render/draw_list.h"
#include "platform/ui/screen.h"

namespace engine::render {
namespace {

struct CameraCase {
  const char* name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
};

class ViewTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  ViewTest() { ui::Screen::SetSize(1280, 720); }
  ~ViewTest() override { ui::Screen::Reset(); }
  cameras::Camera* MakeCamera() {
    const auto& c = GetParam();
    auto* go = engine.CreateObject("cam");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<cameras::Camera>();
    cam->SetOrthographic(c.orthographic);
    cam->SetOrthographicSize(9);
    // The tests repeat these clip distances as the depths 0.3 and 200, so change them together.
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(200);
    return cam;
  }
  Engine engine;
};

// Divides by w to get from clip space to the -1..1 range. An orthographic projection leaves w at
// 1, so there the division changes nothing.
Vector3 Ndc(const Matrix4& m, Vector3 p) {
  const Vector4 c = m * Vector4(p, 1);
  return Vector3(c) / c.w;
}

// The GL matrices must put every point where the camera's own projection
// says it is on screen, with GL's depth range: -1 at the near plane, 1 at
// the far plane.
TEST_P(ViewTest, AgreesWithTheCameraProjection) {
  cameras::Camera* cam = MakeCamera();
  const View v = ViewOf(*cam);
  for (Vector3 viewport : {Vector3(0.5f, 0.5f, 10), Vector3(0.1f, 0.8f, 3), Vector3(0.9f, 0.2f, 50)}) {
    const Vector3 world = cam->ViewportToWorldPoint(viewport);
    const Vector3 ndc = Ndc(v.viewProjection, world);
    // Viewport fractions run 0..1 and GL's range -1..1, so 0.1 must land at -0.8.
    EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-3f);
    EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-3f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
  }
  EXPECT_NEAR(Ndc(v.viewProjection, cam->ViewportToWorldPoint({0.5f, 0.5f, 0.3f})).z, -1, 1e-3f);
  EXPECT_NEAR(Ndc(v.viewProjection, cam->ViewportToWorldPoint({0.5f, 0.5f, 200})).z, 1, 1e-3f);
  EXPECT_NEAR(glm::dot(v.forward, cam->transform()->forward()), 1, 1e-5f);
}

// Everything the camera sees within the shadow distance is inside the
// sun's view.
TEST_P(ViewTest, ShadowViewHoldsWhatTheCameraSees) {
  cameras::Camera* cam = MakeCamera();
  const View v = ViewOf(*cam);
  const Vector3 sun = Euler(50, 30, 0) * vec::forward;
  // The distance of 40 is also the largest depth sampled below. The 27 points include the corners
  // of the visible volume, which bound everything between them.
  const Matrix4 shadow = ShadowViewProjection(v, sun, 40, 60, 2048);
  for (float x : {0.0f, 0.5f, 1.0f})
    for (float y : {0.0f, 0.5f, 1.0f})
      for (float d : {0.3f, 20.0f, 40.0f}) {
        const Vector3 p = Ndc(shadow, cam->ViewportToWorldPoint({x, y, d}));
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(p.y), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(p.z), 1.0f + 1e-3f);
      }
}

// With a pitch of 90 the view direction is parallel to the world's up axis, where a basis built by
// crossing the two would collapse.
INSTANTIATE_TEST_SUITE_P(Cameras, ViewTest,
                         ::testing::Values(CameraCase{"TopDownOrthographic", true, {-10, 14.14f, -10}, {45, 45, 0}},
                                           CameraCase{"Perspective", false, {0, 5, -12}, {20, 0, 0}},
                                           CameraCase{"StraightDown", false, {3, 30, 2}, {90, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::render
