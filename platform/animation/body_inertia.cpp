/*
 * Keeps one lagging point per body and reports its weighted offset from the body as sway. AddBody
 * only clears settled_, so the next LateUpdate settles all bodies again, including those already
 * swaying.
 */
#include "platform/animation/body_inertia.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine::animation {

GARRISON_REGISTER_COMPONENT(BodyInertia);

void BodyInertia::AddBody(Transform* body, float lag) {
  bodies_.push_back({Ref<Transform>(body), lag});
  settled_ = false;
}

void BodyInertia::Settle() {
  lagging_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (Transform* t = bodies_[i].transform.get()) lagging_[i] = t->position();
  settled_ = true;
}

void BodyInertia::ResetBodies() {
  Settle();
  ++resetCount_;
}

void BodyInertia::LateUpdate() {
  if (!settled_ || lagging_.size() != bodies_.size()) {
    Settle();
    return;
  }
  const float dt = Time::deltaTime();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Transform* t = bodies_[i].transform.get();
    if (!t) continue;
    const Vector3 target = t->position();
    const float lag = bodies_[i].lag;
    // The exponential makes the decay independent of frame rate: two half-length frames keep the
    // same share as one full frame. A lag of 0 skips the division.
    const float keep = lag > 0 ? std::exp(-dt / lag) : 0.0f;
    lagging_[i] = target + (lagging_[i] - target) * keep;
  }
}

Vector3 BodyInertia::GetSway(int index) const {
  // lagging_ is shorter than bodies_ between AddBody and the next settle.
  if (index < 0 || index >= static_cast<int>(bodies_.size()) || index >= static_cast<int>(lagging_.size()))
    return vec::zero;
  Transform* t = bodies_[static_cast<std::size_t>(index)].transform.get();
  if (!t) return vec::zero;
  return (lagging_[static_cast<std::size_t>(index)] - t->position()) * weight();
}

}  // namespace engine::animation
