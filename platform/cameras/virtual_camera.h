#pragma once
// Virtual cameras: placements a brain (camera_brain.h) can put the real camera
// in. A virtual camera is a candidate while it is enabled and its object
// active; the brain picks the candidate with the highest priority (ties: the
// most recently activated) and blends to it.
//
// Every camera phase an enabled virtual camera works out its state and moves
// its own transform there:
// - With a follow target: the desired position is the target's world
//   position + `followOffset` (world axes). Each world axis closes its gap
//   with damping d seconds as gap ← gap · exp(−Δt / d) (Δt the frame's game
//   time; d = 0 is rigid). The first update with a follow target after the
//   camera was enabled, had no target, or was told SnapToTarget jumps to the
//   desired position (a new target replacing another is damped towards).
//   Without a follow target the position is wherever its transform is.
// - With a look-at target the rotation faces it (world up); otherwise it is
//   the transform's rotation.
// - The lens (field of view, orthographic size, clip planes) is copied to the
//   real camera by the brain. Its setters may be driven by tweens.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::cameras {

struct LensSettings {
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the visible height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  static void Reflect(TypeBuilder<LensSettings>& t) {
    t.Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
  }
  static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

// Where a camera is and what it sees.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  LensSettings lens;
  // Position lerped, rotation slerped, lens lerped field by field.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Behaviour {
 public:
  static void Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority_)
        .Field("follow", &VirtualCamera::follow_)
        .Field("lookAt", &VirtualCamera::lookAt_)
        .Field("followOffset", &VirtualCamera::followOffset_)
        .Field("damping", &VirtualCamera::damping_)
        .Field("lens", &VirtualCamera::lens_);
  }
  GARRISON_TYPE_NAME(VirtualCamera)

  int priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }

  Transform* follow() const { return follow_.get(); }
  void SetFollow(Transform* target) { follow_ = target; }
  Transform* lookAt() const { return lookAt_.get(); }
  void SetLookAt(Transform* target) { lookAt_ = target; }
  const Vector3& followOffset() const { return followOffset_; }
  void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
  // Seconds per world axis (x, y, z).
  const Vector3& damping() const { return damping_; }
  void SetDamping(const Vector3& seconds) { damping_ = seconds; }

  const LensSettings& lens() const { return lens_; }
  void SetLens(const LensSettings& lens) { lens_ = lens; }
  float orthographicSize() const { return lens_.orthographicSize; }
  void SetOrthographicSize(float size) { lens_.orthographicSize = size; }
  float fieldOfView() const { return lens_.fieldOfView; }
  void SetFieldOfView(float degrees) { lens_.fieldOfView = degrees; }

  // The state worked out in the last camera phase.
  const CameraState& state() const { return state_; }
  // Live on some brain: its active camera, or the one it is blending from.
  bool IsLive() const;
  // The next update jumps to the follow target instead of damping.
  void SnapToTarget() { settled_ = false; }
  // Larger for a more recent activation; 0 while disabled.
  std::uint64_t activationStamp() const { return stamp_; }

  // One update of the state (the camera system calls it every camera phase).
  void UpdateState(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 10;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_{0, 0, -10};
  Vector3 damping_{1, 1, 1};
  LensSettings lens_;

  CameraState state_;
  bool settled_ = false;
  std::uint64_t stamp_ = 0;
};

}  // namespace engine::cameras
