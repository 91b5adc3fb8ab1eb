/*
 * Works out the state of a virtual camera and mixes two states for a blend. UpdateState settles
 * the position first, then turns from that new position towards the look-at target, and writes the
 * result to both the transform and state_. The transform is also the input of the next update, so
 * damping continues from there.
 */
#include "platform/cameras/virtual_camera.h"

#include <cmath>

#include "platform/cameras/camera_brain.h"
#include "platform/cameras/camera_system.h"
#include "platform/engine/transform.h"

namespace engine::cameras {

GARRISON_REGISTER_COMPONENT(VirtualCamera);

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
  return {engine::Lerp(a.fieldOfView, b.fieldOfView, t), engine::Lerp(a.orthographicSize, b.orthographicSize, t),
          engine::Lerp(a.nearClipPlane, b.nearClipPlane, t), engine::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  t = Clamp01(t);
  return {a.position + (b.position - a.position) * t, Slerp(a.rotation, b.rotation, t),
          LensSettings::Lerp(a.lens, b.lens, t)};
}

void VirtualCamera::OnEnable() {
  // A camera that was off for a while jumps to its target instead of gliding in from an old
  // position.
  settled_ = false;
  stamp_ = Engine::Current().Service<CameraSystem>().AddVirtualCamera(this);
}

void VirtualCamera::OnDisable() {
  stamp_ = 0;
  if (auto* s = CameraSystem::Find()) s->RemoveVirtualCamera(this);
}

bool VirtualCamera::IsLive() const {
  CameraSystem* s = CameraSystem::Find();
  if (!s) return false;
  for (CameraBrain* b : s->brains())
    if (b->IsLive(this)) return true;
  return false;
}

void VirtualCamera::UpdateState(float deltaTime) {
  Transform* t = transform();
  Vector3 position = t->position();
  if (Transform* target = follow_.get()) {
    const Vector3 desired = target->position() + followOffset_;
    if (!settled_) {
      position = desired;
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        const float d = damping_[axis];
        // With d = 0.5 and a 1/60 s frame about 0.967 of the gap remains. A factor of 0 puts the
        // axis right on the desired value.
        const float keep = d > 0 && deltaTime >= 0 ? std::exp(-deltaTime / d) : 0.0f;
        position[axis] = desired[axis] + (position[axis] - desired[axis]) * keep;
      }
    }
    settled_ = true;
  } else {
    settled_ = false;
  }
  Quaternion rotation = t->rotation();
  if (Transform* target = lookAt_.get()) {
    const Vector3 direction = target->position() - position;
    // A target at the camera's own position gives no direction to face, so the present rotation is
    // kept.
    if (SqrMagnitude(direction) > 1e-12f) rotation = LookRotation(direction, vec::up);
  }
  t->SetPositionAndRotation(position, rotation);
  state_ = {position, rotation, lens_};
}

}  // namespace engine::cameras
