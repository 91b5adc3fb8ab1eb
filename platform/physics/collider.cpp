/*
 * Turns a collider's local centre, size fields and chain of parents into a world-space shape, and
 * keeps the collider registered with the physics world while it is enabled. worldShape computes
 * the shape afresh on each call, while Sample caches it together with the collider's body. Both
 * end in the ShapeFor of the concrete type, and ShapeParams tells Sample which fields that shape
 * depends on.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// Calls level(transform) from `t` up to the root while carrying `centre`
// from t's local space to world space; returns the pose.
template <class F>
physics::Pose WalkPose(const Transform* t, const Vector3& centre, F&& level) {
  physics::Pose pose;
  Vector3 p = centre;
  Quaternion r(1, 0, 0, 0);
  Vector3 s(1);
  for (; t; t = t->parent()) {
    if (!level(t)) break;
    // Scale, then rotation, then translation, one level at a time: a centre of (0, 1, 0) under a
    // scale of 2 at the origin lands at (0, 2, 0).
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    r = t->localRotation() * r;
    s = t->localScale() * s;
  }
  pose.centre = p;
  pose.rotation = glm::normalize(r);
  pose.scale = s;
  return pose;
}

std::uint32_t g_nextSerial = 0;

float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
  // A collider destroyed while live must withdraw the pointer that OnEnable gave to the world.
  if (world_ && liveIndex_ >= 0) world_->Remove(this);
}

void Collider::OnEnable() {
  auto& world = Engine::Current().Service<physics::PhysicsWorld>();
  world_ = &world;
  ++generation_;
  world.Add(this);
  OnLiveChanged(true);
}

void Collider::OnDisable() {
  if (world_ && liveIndex_ >= 0) world_->Remove(this);
  OnLiveChanged(false);
}

physics::WorldShape Collider::worldShape() const {
  return ShapeFor(WalkPose(transform(), center_, [](const Transform*) { return true; }));
}

bool Collider::Overlaps(const Collider& other) const { return physics::Overlap(worldShape(), other.worldShape()); }

const physics::WorldShape* Collider::Sample() {
  if (IsDestroyPending()) return nullptr;
  // Compare the way to the root with the last sample.
  bool sameChain = true;
  // Two separate answers: sameValues decides whether the shape can be reused, sameChain whether
  // the body can. Plain movement clears only the first, a new parent clears both. Starting from
  // shapeValid_ makes a collider with a non-finite shape try again at every sample.
  bool sameValues = shapeValid_;
  std::size_t depth = 0;
  for (const Transform* t = transform(); t; t = t->parent(), ++depth) {
    if (t->gameObject()->IsDestroyPending()) return nullptr;
    if (depth < levels_.size() && levels_[depth].transform == t) {
      const Level& l = levels_[depth];
      if (sameValues && (l.position != t->localPosition() || l.rotation != t->localRotation() || l.scale != t->localScale()))
        sameValues = false;
    } else {
      sameChain = sameValues = false;
    }
  }
  // Catches a chain that got shorter: with three stored levels and two left, both can match in the
  // loop and only the count differs.
  if (depth != levels_.size()) sameChain = sameValues = false;
  const std::array<float, 3> shape = ShapeParams();
  const std::array<float, 6> params{center_.x, center_.y, center_.z, shape[0], shape[1], shape[2]};
  if (params != params_) sameValues = false;

  if (!sameValues) {
    levels_.clear();
    for (const Transform* t = transform(); t; t = t->parent())
      levels_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    params_ = params;
  }
  // Must come before the early return, since a body component can come or go without anything
  // moving.
  if (!sameChain || bodyVersion_ != physics::detail::BodyLayoutVersion()) ResolveBody();
  if (sameValues) return &shape_;

  // Carry the centre up through the local poses, as Transform::TransformPoint does.
  physics::Pose pose;
  Vector3 p = center_;
  Quaternion r(1, 0, 0, 0);
  Vector3 sc(1);
  for (const Level& l : levels_) {
    p = l.position + l.rotation * (l.scale * p);
    r = l.rotation * r;
    sc = l.scale * sc;
  }
  pose.centre = p;
  pose.rotation = glm::normalize(r);
  pose.scale = sc;
  shape_ = ShapeFor(pose);
  // Counted for every recomputation, so a holder of an older number can tell that the shape has
  // been rebuilt.
  ++shapeVersion_;
  shapeValid_ = shape_.finite();
  if (!shapeValid_) {
    if (!warnedShape_) {
      warnedShape_ = true;
      Log::Warningf("Collider on '{}' has a position or size that is not a finite number; physics ignores it",
                    gameObject()->name());
    }
    return nullptr;
  }
  bounds_ = shape_.bounds();
  return &shape_;
}

void Collider::ResolveBody() {
  body_ = physics::FindBody(gameObject());
  forwardTo_.Reset();
  // Set only for a KinematicBody above this object. When the body is the collider's own object, or
  // is another kind of body, it stays empty.
  if (body_ && body_ != gameObject() && body_->GetComponent<KinematicBody>()) forwardTo_ = Ref<GameObject>(body_);
  bodyVersion_ = physics::detail::BodyLayoutVersion();
}

physics::WorldShape BoxCollider::ShapeFor(const physics::Pose& pose) const {
  // The box is described by half extents, so a size of (1, 4, 40) at scale 1 becomes (0.5, 2, 20).
  return physics::WorldShape::Box(pose.centre, pose.rotation, glm::abs(size_ * pose.scale) * 0.5f);
}

physics::WorldShape SphereCollider::ShapeFor(const physics::Pose& pose) const {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under (1, 3, 2) becomes 1.5.
  return physics::WorldShape::Sphere(pose.centre, std::abs(radius_) * MaxAbs(pose.scale));
}

physics::WorldShape CapsuleCollider::ShapeFor(const physics::Pose& pose) const {
  const int d = std::clamp(static_cast<int>(direction_), 0, 2);
  const Vector3 s = glm::abs(pose.scale);
  // The modulo picks the two axes across the capsule: for Y (1) these are z (2) and x (0).
  const float r = std::abs(radius_) * std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
  // The caps are part of the height, so they are taken off first. Under a scale of (2, 1, 1) an
  // upright capsule of radius 0.5 and height 2 has r = 1 and half = 0, a sphere.
  const float half = std::max(0.0f, std::abs(height_) * s[d] * 0.5f - r);
  Vector3 local(0);
  local[d] = 1;
  const Vector3 axis = pose.rotation * local;
  return physics::WorldShape::Capsule(pose.centre - axis * half, pose.centre + axis * half, r);
}

}  // namespace engine
