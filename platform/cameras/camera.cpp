/*
 * Maps points between world, viewport and screen, and builds the matrices and rays for one camera.
 * HalfExtent sets the view size for both the projection matrix and the viewport functions, which
 * keeps them in agreement. The screen functions only scale by the pixel size and pass on to the
 * viewport ones. Cameras enter the CameraSystem's list when enabled and leave it when disabled,
 * and main() searches that list.
 */
#include "platform/cameras/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/camera_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/screen.h"

namespace engine::cameras {

GARRISON_REGISTER_COMPONENT(Camera);

namespace {
constexpr float kTiny = 1e-6f;
// Moves values near zero out to ±1e-6 and keeps the sign, so divisions by them stay finite and a
// point just behind the camera still counts as behind.
float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }
}  // namespace

Camera* Camera::main() {
  CameraSystem* s = CameraSystem::Find();
  if (!s) return nullptr;
  for (Camera* c : s->cameras())
    if (c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  CameraSystem* s = CameraSystem::Find();
  return s ? s->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { Engine::Current().Service<CameraSystem>().AddCamera(this); }
void Camera::OnDisable() {
  if (auto* s = CameraSystem::Find()) s->RemoveCamera(this);
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const int w = ui::Screen::width(), h = ui::Screen::height();
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}
// Zero, negative or non-finite input stores 0, which makes aspect() follow the screen again.
void Camera::SetAspect(float a) { aspectOverride_ = a > 0 && std::isfinite(a) ? a : 0; }
int Camera::pixelWidth() const { return std::max(1, ui::Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, ui::Screen::height()); }

Vector2 Camera::HalfExtent() const {
  // In perspective, 60 degrees gives tan(30°), about 0.577 per unit of distance.
  const float h = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  const float half = NonZero(h);
  return {half * aspect(), half};
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // For a unit quaternion the conjugate is the inverse. The product moves the camera to the origin
  // first and then undoes its rotation; the other order would misplace points for a rotated
  // camera.
  const Matrix4 rotation = glm::mat4_cast(glm::conjugate(t->rotation()));
  Matrix4 translation(1.0f);
  translation[3] = Vector4(-t->position(), 1.0f);
  return rotation * translation;
}

Matrix4 Camera::projectionMatrix() const {
  const Vector2 e = HalfExtent();
  const float n = near_, f = far_;
  const float range = NonZero(f - n);
  Matrix4 m(0.0f);  // column-major: m[column][row]
  if (orthographic_) {
    m[0][0] = 1.0f / e.x;
    m[1][1] = 1.0f / e.y;
    m[2][2] = 1.0f / range;
    m[3][2] = -n / range;
    m[3][3] = 1.0f;
  } else {
    m[0][0] = 1.0f / e.x;
    m[1][1] = 1.0f / e.y;
    m[2][2] = f / range;
    // Depth after dividing by w is f(z − n) / (z(f − n)): 0 at z = n and 1 at z = f.
    m[3][2] = -n * f / range;
    m[2][3] = 1.0f;  // w = camera-space z
  }
  return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  const Vector3 local = glm::conjugate(t->rotation()) * (world - t->position());
  const Vector2 e = HalfExtent();
  const float scale = orthographic_ ? 1.0f : NonZero(local.z);
  return {0.5f + 0.5f * local.x / (e.x * scale), 0.5f + 0.5f * local.y / (e.y * scale), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform* t = transform();
  const Vector2 e = HalfExtent();
  const float scale = orthographic_ ? 1.0f : viewport.z;
  const Vector3 local{(viewport.x * 2 - 1) * e.x * scale, (viewport.y * 2 - 1) * e.y * scale, viewport.z};
  return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 a = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (orthographic_) return {a, transform()->forward()};
  // A second point one unit deeper gives the direction. Depth 0 could not serve as the start,
  // since there every perspective viewport point falls on the camera position.
  const Vector3 b = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1.0f});
  return {a, Normalized(b - a)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine::cameras
