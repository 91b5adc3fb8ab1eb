#pragma once
// The real camera: what the renderer draws from, and the projections between
// the world and the screen.
//
// Camera space is the camera object's own frame (its world position and
// rotation; scale is ignored): +X right, +Y up, +Z forward, left-handed like
// the world. Screen points are in pixels from the bottom-left corner of the
// screen (engine::ui::Screen); viewport points in 0..1 over the screen;
// the z of a screen or viewport point is the distance in front of the camera
// along its forward axis, in world units. A point behind a perspective camera
// projects mirrored with a negative z (callers check z).
//
// The main camera is the first enabled camera, in enable order, whose object
// is active and tagged "MainCamera".
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::cameras {

inline constexpr const char* kMainCameraTag = "MainCamera";

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_)
        .Field("depth", &Camera::depth_);
  }
  GARRISON_TYPE_NAME(Camera)

  // The main camera of the running engine, or null.
  static Camera* main();
  // Every enabled camera, in enable order.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  // Vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the visible height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  // Draw order among cameras (lower first).
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  // Width ÷ height: the screen's (1 while the screen has no area), unless set here.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectOverride_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space.
  Matrix4 worldToCameraMatrix() const;
  // Camera space to clip space: x, y in −w..w, depth 0 at the near plane and
  // w at the far plane (divide by w for normalised device coordinates).
  Matrix4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the point (z is ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half extents of the view at distance 1 (perspective) or of the view
  // itself (orthographic), never zero.
  Vector2 HalfExtent() const;

  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  float aspectOverride_ = 0;  // 0: from the screen
};

}  // namespace engine::cameras
