/*
 * Turns a stick value into a step of the character controller and a turn of the visible body. Move
 * scales the stick, rotates it by the camera's yaw, applies the acceleration curve and gravity,
 * moves the controller and then calls Turn, which uses the direction Move has just stored.
 * SetIsEnabled gates all of this. A look-at target, when set, replaces the walking direction as
 * the thing to face.
 */
#include "game/player/player_movement_controller.h"

#include "platform/cameras/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(PlayerMovementController);

namespace {

// Look directions shorter than this have no heading.
constexpr float kMinLookSqr = 1e-12f;

engine::Transform* MainCameraTransform() {
  engine::cameras::Camera* main = engine::cameras::Camera::main();
  return main ? main->transform() : nullptr;
}

}  // namespace

void PlayerMovementController::Awake() {
  if (!characterController_) characterController_ = GetComponent<engine::CharacterController>();
  if (!characterController_)
    engine::Log::Errorf("{}: characterController is not set and the object has none; the player cannot move",
                        name());
  if (!playerMovementData)
    engine::Log::Errorf("{}: playerMovementData is not set; the code defaults are used", name());
  if (!rotationObject_) engine::Log::Errorf("{}: rotationObject is not set; the player will not turn", name());
  if (!cameraTransform_) cameraTransform_ = MainCameraTransform();
}

const PlayerMovementData& PlayerMovementController::Data() const {
  // One shared default object stands in for missing data, so callers get a valid reference and
  // need no null check.
  static const PlayerMovementData defaults;
  return playerMovementData ? *playerMovementData : defaults;
}

void PlayerMovementController::SetIsEnabled(bool enabled) {
  isEnabled = enabled;
  // GetRelativeSpeed tests this same flag, so the reported speed drops to 0 as soon as movement is
  // switched off.
  if (engine::CharacterController* c = characterController_.get()) c->SetEnabled(enabled);
  if (!enabled) {
    velocity = engine::vec::zero;
    acceleration = 0;
    moveDirection = engine::vec::zero;
  }
}

float PlayerMovementController::GetRelativeSpeed() const {
  const engine::CharacterController* c = characterController_.get();
  if (!c || !c->enabled()) return 0;
  engine::Vector3 v = c->velocity();
  // Falling must not count as walking: a velocity of (3, -7, 4) gives a speed of 5.
  v.y = 0;
  return engine::Magnitude(v);
}

float PlayerMovementController::Yaw() {
  // The camera may wake after the player in a scene; look again until found.
  if (!cameraTransform_) cameraTransform_ = MainCameraTransform();
  if (engine::Transform* cam = cameraTransform_.get()) return cam->eulerAngles().y;
  // Yaw is called on each move, so the flag limits the warning to one per component.
  if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    engine::Log::Warningf("{}: there is no main camera; the stick is read in world axes", name());
  }
  return 0;
}

void PlayerMovementController::Move(engine::Vector2 input) {
  if (!isEnabled) return;
  const PlayerMovementData& data = Data();
  const float deltaTime = engine::Time::deltaTime();

  engine::Vector3 v(input.x, 0, input.y);
  // Only sticks longer than 1 are shortened, so diagonals are no faster: (1, 1) becomes about
  // (0.71, 0.71), while (0.3, 0) keeps its length for slow walking.
  if (engine::SqrMagnitude(v) > 1) v = v / engine::Magnitude(v);
  // Only the yaw is used; the camera's pitch would tilt the direction into the ground.
  moveDirection = engine::Euler(0, Yaw(), 0) * v;
  acceleration = data.AccelerationCurve().Evaluate(engine::Magnitude(moveDirection));
  const float step = acceleration * data.MoveSpeed() * deltaTime;
  // The horizontal parts are a distance for this frame, not a speed. The stick's length counts
  // twice, in the curve and in moveDirection: at length 0.5, curve value 0.5, speed 5 and 0.02 s,
  // step is 0.05 and the distance 0.025.
  velocity = engine::Vector3(moveDirection.x * step, engine::physics::Gravity().y * deltaTime, moveDirection.z * step);
  if (engine::CharacterController* c = characterController_.get()) c->Move(velocity);

  Turn(input, deltaTime);
}

void PlayerMovementController::Turn(engine::Vector2 input, float deltaTime) {
  const PlayerMovementData& data = Data();
  engine::Transform* body = rotationObject_.get();
  // Becomes null when looking is off or the target is gone, and the body then faces the walking
  // direction again.
  engine::Transform* target = isLookAtTargetEnabled ? currentLookAtTarget.get() : nullptr;
  // A weak stick leaves the heading alone, but with a target the turn goes on, since the angle to
  // it can change while the player stands still.
  if (engine::Magnitude(engine::Vector3(input.x, input.y, 0)) < data.MinInput() && !target) return;

  // The same horizontal offset as the step given to the controller, so the point lies ahead in the
  // walking direction.
  inputLookAtPosition = engine::Vector3(moveDirection.x, 0, moveDirection.z) * (deltaTime * data.MoveSpeed() * acceleration);
  engine::Vector3 point;
  if (target) {
    point = target->position();
    point.y = 0;
  } else {
    point = transform()->position() + inputLookAtPosition;
  }
  if (!body) return;
  // No direction, no heading: keep facing the way the body faces now.
  if (engine::SqrMagnitude(point - body->position()) < kMinLookSqr) return;

  // The turn is restarted towards the newest point, and the old tween must stop so that two do not
  // rotate the body at once.
  rotationTween.Kill();
  rotationTween = engine::tween::DoLookAt(body, point, data.RotateTime());
}

void PlayerMovementController::EnableFullBodyLookAt(engine::Transform* target, std::function<void()> /*callback*/) {
  currentLookAtTarget = target;
  isLookAtTargetEnabled = true;
}

void PlayerMovementController::DisableLookAtTarget() {
  isLookAtTargetEnabled = false;
  currentLookAtTarget = nullptr;
}

}  // namespace garrison::player
