/*
 * Chooses the live virtual camera in each update and moves the real camera to its state, or to a
 * mix of two states while a blend runs. UpdateBrain first settles which camera is live and starts
 * or advances the blend, then works out the output and passes it to Apply. Apply also stores that
 * output, and a change in mid-blend starts from the stored copy.
 */
#include "platform/cameras/camera_brain.h"

#include "platform/cameras/camera.h"
#include "platform/cameras/camera_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace engine::cameras {

GARRISON_REGISTER_COMPONENT(CameraBrain);

float CameraBlendDefinition::Evaluate(float t) const {
  t = Clamp01(t);
  switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::Custom: return curve.length() > 0 ? curve.Evaluate(t) : t;
  }
  return t;
}

void CameraBrain::OnEnable() { Engine::Current().Service<CameraSystem>().AddBrain(this); }
void CameraBrain::OnDisable() {
  if (auto* s = CameraSystem::Find()) s->RemoveBrain(this);
}

bool CameraBrain::IsLive(const VirtualCamera* camera) const {
  if (!camera) return false;
  return active_.get() == camera || (blending_ && blend_.from.get() == camera);
}

void CameraBrain::UpdateBrain() {
  const TimeState& time = Engine::Current().time();
  const float dt = ignoreTimeScale_ ? time.unscaledDeltaTime : time.deltaTime;
  CameraSystem& system = Engine::Current().Service<CameraSystem>();

  VirtualCamera* live = system.HighestPriority();
  VirtualCamera* outgoing = active_.get();
  bool changed = false;
  if (live != outgoing) {
    changed = true;
    // hasOutput_ stays true once anything was applied, so a camera that appears after a spell with
    // none live blends in from output_ instead of cutting.
    if (live && hasOutput_ && !defaultBlend_.IsCut()) {
      // Start from the mix when a blend runs, else from the outgoing camera.
      Ref<VirtualCamera> from = blending_ ? nullptr : Ref<VirtualCamera>(outgoing);
      fromState_ = from ? outgoing->state() : output_;
      blend_ = CameraBlend{from, live, defaultBlend_, 0};
      blending_ = true;
    } else {
      blending_ = false;
    }
    active_ = live;
  } else if (blending_) {
    // Time is added only in phases without a change, so the phase that starts a blend shows
    // progress 0.
    blend_.elapsed += dt;
  }

  VirtualCamera* current = active_.get();
  if (!current) {
    blending_ = false;
  } else {
    bool finished = false;
    CameraState out = current->state();
    if (blending_) {
      if (VirtualCamera* from = blend_.from.get(); from && from->isActiveAndEnabled()) fromState_ = from->state();
      // The tolerance absorbs rounding: 120 steps of 1/60 s may add up to slightly less than 2,
      // which would hold the blend open for one more frame.
      if (blend_.elapsed + 1e-5f >= blend_.duration()) {
        blending_ = false;
        finished = true;
      } else {
        out = CameraState::Lerp(fromState_, out, blend_.progress());
      }
    }
    Apply(out);
    if (changed) {
      // Raised after Apply, so handlers find the camera already moved and output() up to date.
      OnCameraActivated.Invoke(current, outgoing);
      if (!blending_) OnCameraCut.Invoke(current);
    }
    if (finished) OnBlendFinished.Invoke(current);
  }
}

void CameraBrain::Apply(const CameraState& state) {
  transform()->SetPositionAndRotation(state.position, state.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->SetFieldOfView(state.lens.fieldOfView);
    cam->SetOrthographicSize(state.lens.orthographicSize);
    cam->SetNearClipPlane(state.lens.nearClipPlane);
    cam->SetFarClipPlane(state.lens.farClipPlane);
  }
  output_ = state;
  hasOutput_ = true;
}

}  // namespace engine::cameras
