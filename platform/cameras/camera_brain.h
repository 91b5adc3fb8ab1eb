#pragma once
// The camera brain: sits on a real camera (normally the main one) and, every
// camera phase (Phase::Cameras, after LateUpdate and after the virtual cameras
// have updated), puts that camera where its live virtual camera says.
//
// - The live camera is the enabled virtual camera with the highest priority;
//   on equal priorities the most recently activated one (camera_system.h).
//   Priorities and activation changes take effect in the next camera phase.
// - When the live camera changes, the brain blends from the outgoing camera
//   to the incoming one with `defaultBlend` (2 s EaseInOut unless set). The
//   outgoing camera keeps moving while it stays enabled; when it was disabled
//   or destroyed, the blend starts from its last state. A change during a
//   blend starts a new blend from the current mix. The very first live
//   camera, a Cut style or a blend time ≤ 0 cut at once.
// - Blend timing: in the camera phase that starts a blend the output is the
//   outgoing state; every later camera phase adds the frame's game time (real
//   time with `ignoreTimeScale`) and the output is the two states mixed by the
//   eased progress; the first phase whose elapsed time reaches the blend time
//   puts the camera on the incoming camera, ends the blend and raises
//   OnBlendFinished.
// - With no enabled virtual camera the camera stays where it is.
// - The output goes to this object's transform (position and rotation) and
//   to its Camera's lens (field of view, orthographic size, clip planes).
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/curve.h"
#include "platform/engine/event.h"

namespace engine::cameras {

enum class CameraBlendStyle {
  Cut,
  EaseInOut,  // 3t² − 2t³
  EaseIn,     // t²
  EaseOut,    // 1 − (1 − t)²
  Linear,     // t
  Custom,     // `curve` over 0..1
};

}  // namespace engine::cameras

GARRISON_ENUM_NAMES(engine::cameras::CameraBlendStyle, {"Cut", engine::cameras::CameraBlendStyle::Cut},
                    {"EaseInOut", engine::cameras::CameraBlendStyle::EaseInOut},
                    {"EaseIn", engine::cameras::CameraBlendStyle::EaseIn},
                    {"EaseOut", engine::cameras::CameraBlendStyle::EaseOut},
                    {"Linear", engine::cameras::CameraBlendStyle::Linear},
                    {"Custom", engine::cameras::CameraBlendStyle::Custom});

namespace engine::cameras {

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  // seconds
  AnimationCurve curve;  // Custom only

  static void Reflect(TypeBuilder<CameraBlendDefinition>& t) {
    t.Field("style", &CameraBlendDefinition::style)
        .Field("time", &CameraBlendDefinition::time)
        .Field("curve", &CameraBlendDefinition::curve);
  }
  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0); }
  // Eased progress for a linear progress t (clamped to 0..1).
  float Evaluate(float t) const;
};

// A running blend.
struct CameraBlend {
  Ref<VirtualCamera> from;  // null when blending from a mix or a destroyed camera
  Ref<VirtualCamera> to;
  CameraBlendDefinition definition;
  float elapsed = 0;
  float duration() const { return definition.time; }
  float progress() const { return definition.Evaluate(duration() > 0 ? elapsed / duration() : 1.0f); }
};

class CameraBrain : public Behaviour {
 public:
  static void Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend_).Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale_);
  }
  GARRISON_TYPE_NAME(CameraBrain)

  const CameraBlendDefinition& defaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(const CameraBlendDefinition& blend) { defaultBlend_ = blend; }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

  // The live virtual camera (the incoming one while blending), or null.
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // The running blend, or null.
  const CameraBlend* ActiveBlend() const { return blending_ ? &blend_ : nullptr; }
  // The active camera, or the camera a running blend comes from.
  bool IsLive(const VirtualCamera* camera) const;
  // What the brain last put on its camera.
  const CameraState& output() const { return output_; }

  // (incoming, outgoing): raised in the camera phase where the live camera
  // changes; outgoing is null for the first one.
  Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;
  // The live camera changed without a blend.
  Event<VirtualCamera*> OnCameraCut;
  // A blend reached its incoming camera.
  Event<VirtualCamera*> OnBlendFinished;

  // One update (the camera system calls it every camera phase).
  void UpdateBrain();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraState& state);

  CameraBlendDefinition defaultBlend_;
  bool ignoreTimeScale_ = false;

  Ref<VirtualCamera> active_;
  bool blending_ = false;
  CameraBlend blend_;
  CameraState fromState_;  // the outgoing state, refreshed while that camera is enabled
  CameraState output_;
  bool hasOutput_ = false;
};

}  // namespace engine::cameras
