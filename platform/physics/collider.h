#pragma once
// Colliders: box, sphere and capsule volumes on an object, solid or trigger.
//
// A collider takes part in physics while it is enabled and its object is
// active in the hierarchy ("live"). Its shape follows the object's transform
// every physics step: centre and sizes are in the object's local space and
// scale with it (radii by the largest of the scale components across them).
// Negative sizes count as their absolute value.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/physics/body.h"
#include "platform/physics/geometry.h"

namespace engine {
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
}  // namespace engine

GARRISON_ENUM_NAMES(engine::CapsuleDirection, {"X", engine::CapsuleDirection::X}, {"Y", engine::CapsuleDirection::Y},
                    {"Z", engine::CapsuleDirection::Z});

namespace engine {

class CharacterController;

namespace physics {
class PhysicsWorld;
// An object's world pose as a collider sees it: its local centre carried to
// world space, the world rotation and the product of the scales.
struct Pose {
  Vector3 centre{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};
}  // namespace physics

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // A trigger reports contacts and never blocks anything. Character
  // controllers are never triggers.
  bool isTrigger() const { return isTrigger_ && !IsCharacter(); }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }

  // Enabled, on an active object, and known to the physics world.
  bool live() const { return liveIndex_ >= 0; }

  // The body this collider belongs to now (body.h), or null when static.
  GameObject* attachedBody() const { return physics::FindBody(gameObject()); }

  // The world-space shape and bounds from the current transforms.
  physics::WorldShape worldShape() const;
  physics::Bounds bounds() const { return worldShape().bounds(); }
  // The shapes overlap now (touching counts); no pairing rules involved.
  bool Overlaps(const Collider& other) const;

  static void Reflect(TypeBuilder<Collider>& t) { t.Field("center", &Collider::center_); }
  GARRISON_TYPE_NAME(Collider)

 protected:
  Collider();
  // Becoming live joins the physics world; each time counts as a fresh
  // arrival for triggers. Leaving raises no trigger exits.
  void OnEnable() final;
  void OnDisable() final;
  virtual void OnLiveChanged(bool /*live*/) {}
  virtual bool IsCharacter() const { return false; }
  virtual physics::WorldShape ShapeFor(const physics::Pose& pose) const = 0;
  // The fields besides the centre that the shape depends on (sizes, radius,
  // axis); a change of any of them makes the next sample recompute the shape.
  virtual std::array<float, 3> ShapeParams() const = 0;

  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;

 private:
  friend class physics::PhysicsWorld;
  friend class CharacterController;

  // The object and its parents up to the root with their local poses, as
  // last sampled.
  struct Level {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };

  // The world shape for a physics step or query, recomputed only when a local
  // pose on the way to the root or a shape field changed since the last
  // sample; refreshes the body when the parents or the body layout changed.
  // Null when the collider sits this one out (it or an object above it is
  // being destroyed, or the shape is not finite).
  const physics::WorldShape* Sample();
  void ResolveBody();

  physics::PhysicsWorld* world_ = nullptr;
  const std::uint32_t serial_;    // creation order, for the pair order
  int liveIndex_ = -1;            // slot in the world while live
  std::uint32_t generation_ = 0;  // counts arrivals (OnEnable)
  std::int64_t stepStamp_ = -1;   // last physics step this collider took part in
  // How the static grid filed this collider at the last step: the kind (-1
  // not filed, 0 solid, 1 trigger) and the shape version it was filed with.
  int staticKind_ = -1;
  std::uint64_t shapeVersion_ = 0;  // counts shape recomputations
  std::uint64_t filedVersion_ = 0;

  std::vector<Level> levels_;
  std::array<float, 6> params_{};  // centre and ShapeParams, as last sampled
  physics::WorldShape shape_;
  physics::Bounds bounds_;
  bool shapeValid_ = false;

  // Body cache: valid while levels_ keeps its transforms and the body layout is unchanged.
  std::uint64_t bodyVersion_ = 0;
  GameObject* body_ = nullptr;
  Ref<GameObject> forwardTo_;  // a KinematicBody above the collider's own object
  bool warnedShape_ = false;
};

class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }

  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>()
        .Field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger_))
        .Field("size", &BoxCollider::size_);
  }
  GARRISON_TYPE_NAME(BoxCollider)

 protected:
  physics::WorldShape ShapeFor(const physics::Pose& pose) const override;
  std::array<float, 3> ShapeParams() const override { return {size_.x, size_.y, size_.z}; }

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

  static void Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>()
        .Field("isTrigger", static_cast<bool SphereCollider::*>(&SphereCollider::isTrigger_))
        .Field("radius", &SphereCollider::radius_);
  }
  GARRISON_TYPE_NAME(SphereCollider)

 protected:
  physics::WorldShape ShapeFor(const physics::Pose& pose) const override;
  std::array<float, 3> ShapeParams() const override { return {radius_, 0, 0}; }

 private:
  float radius_ = 0.5f;
};

// A capsule: `height` end to end (caps included) along `direction`; a height
// below twice the radius gives a sphere. An upright capsule also serves as a
// round pillar.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection d) { direction_ = d; }

  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("isTrigger", static_cast<bool CapsuleCollider::*>(&CapsuleCollider::isTrigger_))
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
  }
  GARRISON_TYPE_NAME(CapsuleCollider)

 protected:
  physics::WorldShape ShapeFor(const physics::Pose& pose) const override;
  std::array<float, 3> ShapeParams() const override {
    return {radius_, height_, static_cast<float>(direction_)};
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
