#pragma once
// A stand-in for the body-inertia IK modifier: each listed body lags behind
// its transform as if it had mass, and the renderer adds the lag, scaled by
// `weight`, when it poses the body (a carried stack sways while its carrier
// walks). Nothing here draws.
//
// Every LateUpdate each body's lagging point moves towards the body's world
// position: gap ← gap · exp(−Δt / lag), Δt the frame's game time. The sway of
// a body is (lagging point − world position) · weight. A body whose transform
// is gone reads no sway. The first LateUpdate, and ResetBodies, put every
// lagging point on its body (no sway, nothing carried over).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::animation {

struct InertiaBody {
  Ref<Transform> transform;
  float lag = 0.15f;  // seconds; 0 follows rigidly

  static void Reflect(TypeBuilder<InertiaBody>& t) {
    t.Field("transform", &InertiaBody::transform).Field("lag", &InertiaBody::lag);
  }
};

class BodyInertia : public Behaviour {
 public:
  static void Reflect(TypeBuilder<BodyInertia>& t) {
    t.Field("weight", &BodyInertia::weight_).Field("bodies", &BodyInertia::bodies_);
  }
  GARRISON_TYPE_NAME(BodyInertia)

  // 0 (no sway) … 1 (full sway); values outside are clamped.
  float weight() const { return Clamp01(weight_); }
  void SetWeight(float weight) { weight_ = Clamp01(weight); }

  const std::vector<InertiaBody>& bodies() const { return bodies_; }
  void AddBody(Transform* body, float lag = 0.15f);

  // Puts every body back at rest: lagging points onto the bodies.
  void ResetBodies();
  // How often the bodies were reset (for the renderer and tests).
  int resetCount() const { return resetCount_; }

  // The weighted sway of body `index` (zero for an index out of range).
  Vector3 GetSway(int index) const;

 protected:
  void LateUpdate() override;

 private:
  void Settle();

  float weight_ = 1;
  std::vector<InertiaBody> bodies_;
  std::vector<Vector3> lagging_;  // runtime, one per body
  bool settled_ = false;
  int resetCount_ = 0;
};

}  // namespace engine::animation
