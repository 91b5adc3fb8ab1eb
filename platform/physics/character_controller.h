#pragma once
// The character controller: an upright capsule moved by code that collides
// with and slides along the solid colliders of the level and the ground.
//
// Move(displacement) carries the capsule along the displacement in short
// sub-steps; after each one it is pushed out of every solid (non-trigger,
// live) collider it overlaps and lifted above the ground plane of the physics
// world. What is left of a push into a wall is the slide along it. Ignored as
// obstacles: triggers, colliders of the controller's own object and its
// children (what the character carries), colliders of its own body, and
// objects on layers outside `collisionMask`.
//
// The controller is a body and a collider: triggers see its capsule.
// The capsule stays upright whatever the object's rotation; its radius scales
// with the larger of the x and z scales, its height with y.
#include <cstdint>

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags mask) {
  return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(mask)) != 0;
}

class CharacterController : public Collider, public physics::BodyMarker {
 public:
  // Moves by `displacement` (world space) with collisions and returns where
  // the capsule was touched. A disabled controller, or one on an inactive
  // object, does not move and reports None and a zero velocity.
  CollisionFlags Move(const Vector3& displacement);

  // The displacement achieved by the last Move divided by the frame time it
  // ran in (Time::deltaTime); zero when that time was 0 (time scale 0) and
  // after the controller is disabled.
  const Vector3& velocity() const { return velocity_; }
  // The last Move touched the ground or a surface no steeper than slopeLimit.
  bool isGrounded() const { return Any(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }

  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  // Degrees from the horizontal: contacts whose surface is at most this steep
  // count as standing on ground.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  physics::LayerMask collisionMask() const { return collisionMask_; }
  void SetCollisionMask(physics::LayerMask m) { collisionMask_ = m; }

  static void Reflect(TypeBuilder<CharacterController>& t) {
    t.Base<Collider>()
        .Field("radius", &CharacterController::radius_)
        .Field("height", &CharacterController::height_)
        .Field("slopeLimit", &CharacterController::slopeLimit_)
        .Field("collisionMask", &CharacterController::collisionMask_);
  }
  GARRISON_TYPE_NAME(CharacterController)

 protected:
  void OnLiveChanged(bool live) override;
  bool IsCharacter() const override { return true; }
  physics::WorldShape ShapeFor(const physics::Pose& pose) const override;
  std::array<float, 3> ShapeParams() const override { return {radius_, height_, 0}; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  physics::LayerMask collisionMask_ = physics::LayerMask::Everything();
  Vector3 velocity_{0, 0, 0};
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
