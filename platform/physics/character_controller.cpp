/*
 * Moves an upright capsule through the level. Move starts from the shape that Collider::Sample
 * returns, gathers obstacles once for the whole path, then advances a local centre in sub-steps
 * and resolves overlaps after each. The transform is written once, at the end. The flags and
 * velocity stay readable until the next Move or until the controller stops being live.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// Extra distance left between the capsule and a wall it was pushed out of,
// so the next sub-step does not start in contact.
constexpr float kSkin = 1e-4f;
// With radius 0.5 a sub-step is 0.25, so 256 of them cover 64 units; a longer move gets longer
// sub-steps.
constexpr int kMaxSubSteps = 256;
constexpr int kResolveRounds = 8;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

physics::WorldShape CharacterController::ShapeFor(const physics::Pose& pose) const {
  const Vector3 s = glm::abs(pose.scale);
  const float r = std::abs(radius_) * std::max(s.x, s.z);
  // Half the length between the cap centres: radius 0.5 and height 2 at scale 1 give 0.5. A height
  // below twice the radius gives 0, a sphere.
  const float half = std::max(0.0f, std::abs(height_) * s.y * 0.5f - r);
  return physics::WorldShape::Capsule(pose.centre - vec::up * half, pose.centre + vec::up * half, r);
}

void CharacterController::OnLiveChanged(bool live) {
  if (live) return;
  velocity_ = vec::zero;
  flags_ = CollisionFlags::None;
}

CollisionFlags CharacterController::Move(const Vector3& displacement) {
  flags_ = CollisionFlags::None;
  const physics::WorldShape* sampled = live() && world_ && isActiveAndEnabled() ? Sample() : nullptr;
  if (!sampled) {
    velocity_ = vec::zero;
    return flags_;
  }
  if (!Finite(displacement)) {
    Log::Warningf("CharacterController on '{}': Move with a displacement that is not a finite number is ignored",
                  gameObject()->name());
    velocity_ = vec::zero;
    return flags_;
  }
  const physics::WorldShape me = *sampled;
  const float dt = Time::deltaTime();
  const Vector3 start = (me.a + me.b) * 0.5f;
  const Vector3 halfAxis = (me.b - me.a) * 0.5f;
  const float r = me.radius;

  physics::Bounds area = me.bounds();
  // Covers start and end plus a margin, because obstacles are not gathered again when a push moves
  // the capsule off the straight path.
  area = area.Including({area.min + displacement, area.max + displacement}).Expanded(r + 0.05f);
  std::vector<physics::WorldShape> obstacles;
  world_->CollectObstacles(this, area, obstacles);

  const float groundY = world_->groundHeight();
  const bool ground = world_->groundEnabled();
  // A surface tilted by some angle has a normal whose y is the cosine of it. At a limit of 45 this
  // is about 0.707, so a 30 degree slope (0.866) counts as Below.
  const float walkable = std::cos(std::clamp(slopeLimit_, 0.0f, 90.0f) * kDeg2Rad);

  auto resolve = [&](Vector3& c) {
    // Leaving one obstacle can press the capsule into another, so rounds repeat until one pushes
    // nothing or the limit is reached.
    for (int round = 0; round < kResolveRounds; ++round) {
      bool pushed = false;
      if (ground) {
        const float bottom = c.y - halfAxis.y - r;
        if (bottom < groundY - 1e-5f) {
          c.y += groundY - bottom;
          flags_ = flags_ | CollisionFlags::Below;
          pushed = true;
        }
      }
      for (const physics::WorldShape& o : obstacles) {
        Vector3 n;
        float depth;
        if (!physics::PushOut(physics::WorldShape::Capsule(c - halfAxis, c + halfAxis, r), o, n, depth)) continue;
        c += n * (depth + kSkin);
        pushed = true;
        if (n.y >= walkable)
          flags_ = flags_ | CollisionFlags::Below;
        else if (n.y <= -walkable)
          flags_ = flags_ | CollisionFlags::Above;
        else
          flags_ = flags_ | CollisionFlags::Sides;
      }
      if (!pushed) break;
    }
  };

  // Sub-steps of at most half a radius, so thin walls are not passed through.
  const float length = Magnitude(displacement);
  const float stepLength = std::max(r * 0.5f, 0.01f);
  // At least one step, so a zero displacement still resolves overlaps. A move of 6 with radius 0.5
  // takes 24 steps of 0.25.
  const int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, kMaxSubSteps);
  const Vector3 delta = displacement / static_cast<float>(steps);
  Vector3 c = start;
  for (int k = 0; k < steps; ++k) {
    c += delta;
    resolve(c);
  }

  const Vector3 moved = c - start;
  // Applied as an offset, since the capsule's centre need not be the object's position.
  transform()->SetPosition(transform()->position() + moved);
  velocity_ = dt > 0 ? moved / dt : vec::zero;
  return flags_;
}

}  // namespace engine
