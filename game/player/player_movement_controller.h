#pragma once
// The player's walker over the capsule character controller.
//
// Move(input), while enabled:
//   1. the stick (x, y) becomes (x, 0, y), shortened to length 1 when longer,
//      and is turned by the camera's heading (yaw about world up), so pushing
//      up walks away from the camera;
//   2. the acceleration is the settings' curve at that length; the body is
//      moved by direction × acceleration × speed × frame time horizontally and
//      by gravity × frame time vertically (a constant per-frame drop);
//   3. unless the stick is shorter than minInput (and no look-at target is
//      locked), the turning part (rotationObject) starts a look-at tween of
//      rotateTime seconds towards the way it walks, replacing the last one.
//      A look direction of zero length (a zero frame time, a curve at 0, a
//      locked target straight above) keeps the current facing.
//
// Without a main camera the heading is 0 (world +z is "up" on the stick).
// Missing scene references are reported when the component wakes; movement
// then does what it can (no controller: nothing moves; no rotationObject: no
// turning; no settings: the code defaults).
#include <functional>

#include "game/player/move_controller.h"
#include "game/player/player_movement_data.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/physics/character_controller.h"
#include "platform/tween/tween.h"

namespace garrison::player {

class PlayerMovementController : public engine::Behaviour, public IMoveController {
 public:
  static constexpr float kMovingSpeed = 0.05f;

  bool IsMoving() const override { return GetRelativeSpeed() > kMovingSpeed; }
  bool IsEnabled() const override { return isEnabled; }
  void SetIsEnabled(bool enabled) override;
  float MoveSpeed() const override { return Data().MoveSpeed(); }
  float GetRelativeSpeed() const override;
  float GetSpeed() const override { return GetRelativeSpeed(); }
  void Move(engine::Vector2 input) override;
  void EnableFullBodyLookAt(engine::Transform* target, std::function<void()> callback = {}) override;
  void DisableLookAtTarget() override;

  // The last move's world direction, displacement and acceleration factor.
  const engine::Vector3& MoveDirection() const { return moveDirection; }
  const engine::Vector3& Velocity() const { return velocity; }
  float Acceleration() const { return acceleration; }
  const engine::tween::Tween& RotationTween() const { return rotationTween; }

  // Scene references, also settable from code.
  engine::CharacterController* characterController() const { return characterController_.get(); }
  void SetCharacterController(engine::CharacterController* c) { characterController_ = c; }
  void SetMovementData(engine::AssetRef<PlayerMovementData> data) { playerMovementData = std::move(data); }
  engine::Transform* rotationObject() const { return rotationObject_.get(); }
  void SetRotationObject(engine::Transform* t) { rotationObject_ = t; }
  engine::Transform* cameraTransform() const { return cameraTransform_.get(); }
  void SetCameraTransform(engine::Transform* t) { cameraTransform_ = t; }

  static void Reflect(engine::TypeBuilder<PlayerMovementController>& t) {
    t.Field("characterController", &PlayerMovementController::characterController_)
        .Field("playerMovementData", &PlayerMovementController::playerMovementData)
        .Field("rotationObject", &PlayerMovementController::rotationObject_);
  }
  GARRISON_TYPE_NAME(PlayerMovementController)

 protected:
  // Takes the own character controller when none is set and the main
  // camera's transform; reports what is missing.
  void Awake() override;

 private:
  const PlayerMovementData& Data() const;
  float Yaw();
  void Turn(engine::Vector2 input, float deltaTime);

  engine::Ref<engine::CharacterController> characterController_;
  engine::AssetRef<PlayerMovementData> playerMovementData;
  engine::Ref<engine::Transform> rotationObject_;
  engine::Ref<engine::Transform> cameraTransform_;
  engine::Ref<engine::Transform> currentLookAtTarget;

  engine::Vector3 moveDirection{0, 0, 0};
  engine::Vector3 velocity{0, 0, 0};
  engine::Vector3 inputLookAtPosition{0, 0, 0};
  float acceleration = 0;
  bool isEnabled = true;
  bool isLookAtTargetEnabled = false;
  bool warnedNoCamera_ = false;
  engine::tween::Tween rotationTween;
};

}  // namespace garrison::player
