#pragma once
// How a character is moved: the player's movement component implements it.
#include <functional>

#include "platform/engine/math.h"

namespace engine {
class Transform;
}

namespace garrison::player {

class IMoveController {
 public:
  virtual ~IMoveController() = default;

  // Horizontal speed above 0.05 units per second.
  virtual bool IsMoving() const = 0;
  virtual bool IsEnabled() const = 0;
  // Off also switches the body's collider off and zeroes the motion.
  virtual void SetIsEnabled(bool enabled) = 0;
  // Speed at full acceleration, units per second.
  virtual float MoveSpeed() const = 0;
  // The current horizontal speed, units per second.
  virtual float GetRelativeSpeed() const = 0;
  virtual float GetSpeed() const = 0;
  // One frame of movement for a stick value (x right, y away from the camera).
  virtual void Move(engine::Vector2 input) = 0;
  // Keeps the body facing `target` until DisableLookAtTarget (the callback is unused).
  virtual void EnableFullBodyLookAt(engine::Transform* target, std::function<void()> callback = {}) = 0;
  virtual void DisableLookAtTarget() = 0;
};

}  // namespace garrison::player
