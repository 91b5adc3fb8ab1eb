/*
 * Sends a soldier to a point and tells listeners when it has arrived. Both SetTarget forms go
 * through Walk, which cancels the earlier check and turn, gives the agent its destination and
 * starts ArrivalCheck. That routine feeds the walking animation until arrival, then either raises
 * OnDestinationTarget or turns the soldier first. SetTargetTween raises the same event after
 * moving the transform directly.
 */
#include "game/soldiers/soldier_move_controller.h"

#include <algorithm>
#include <cmath>

#include "game/player/character_animator_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(SoldierMoveController);

void SoldierMoveController::Reflect(engine::TypeBuilder<SoldierMoveController>& t) {
  t.Field("agent", &SoldierMoveController::agent).Required()
      .Field("minArriveDistance", &SoldierMoveController::minArriveDistance)
      .Field("standRotationSpeed", &SoldierMoveController::standRotationSpeed)
      .Field("characterAnimatorController", &SoldierMoveController::characterAnimatorController);
}

float SoldierMoveController::AgentSpeed() const { return agent ? engine::Magnitude(agent->velocity()) : 0.0f; }

bool SoldierMoveController::IsOnTarget() const {
  // Without an agent there is no destination to compare with, so the soldier never counts as
  // arrived.
  if (!agent) return false;
  engine::Vector3 here = transform()->position();
  engine::Vector3 there = agent->destination();
  here.y = 0;
  there.y = 0;
  return engine::Distance(here, there) < minArriveDistance;
}

void SoldierMoveController::SetTarget(const engine::Vector3& target, const engine::Quaternion& rotation) {
  Walk(target, rotation);
}

void SoldierMoveController::SetTarget(const engine::Vector3& target) { Walk(target, std::nullopt); }

void SoldierMoveController::Walk(const engine::Vector3& target, std::optional<engine::Quaternion> rotation) {
  // The old check and turn must end before the new destination is set, or they could report
  // arrival for a target that has been replaced.
  StopRoutine(_arrivalCheck);
  _arrivalCheck = {};
  _rotationTween.Kill();
  if (agent) agent->SetDestination(target);
  if (characterAnimatorController) characterAnimatorController->PlayMoveAnimation(AgentSpeed(), !IsOnTarget());
  // An inactive soldier gets its destination but no check, so this walk raises no arrival event.
  if (isActiveAndEnabled()) _arrivalCheck = StartRoutine(ArrivalCheck(rotation));
}

engine::Routine SoldierMoveController::ArrivalCheck(std::optional<engine::Quaternion> rotation) {
  while (!IsOnTarget()) {
    if (characterAnimatorController) characterAnimatorController->UpdateSpeed(AgentSpeed());
    co_await engine::WaitForSeconds(CheckDelay);
  }
  if (characterAnimatorController) characterAnimatorController->PlayMoveAnimation(0, false);
  if (!rotation) {
    OnDestinationTarget.Invoke();
    co_return;
  }
  const engine::Quaternion current = transform()->rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value picks the
  // shorter turn.
  const float dot = std::fabs(glm::dot(current, *rotation));
  // The dot product is the cosine of half the angle: 0.7071 gives 90 degrees, which at 270 degrees
  // per second takes a third of a second. Above 0.999999, under about 0.17 degrees, no turn is
  // counted.
  const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
  // A speed of zero or less gives a zero duration, which also avoids dividing by zero.
  const float duration = standRotationSpeed > 0 ? angle / standRotationSpeed : 0.0f;
  _rotationTween = engine::tween::DoRotateQuaternion(transform(), *rotation, duration)
                       .SetEase(engine::tween::Ease::InOutCubic)
                       .SetLink(this)
                       .OnComplete([this] { OnDestinationTarget.Invoke(); });
}

void SoldierMoveController::SetAvoidancePriority(int value) {
  if (agent) agent->SetAvoidancePriority(value + 50);
}

void SoldierMoveController::SetAgentEnabled(bool enabled) {
  if (agent) agent->SetEnabled(enabled);
}

void SoldierMoveController::SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}

void SoldierMoveController::SetTargetTween(const engine::Vector3& position, float duration) {
  engine::tween::DoMove(transform(), position, duration)
      .SetEase(engine::tween::Ease::Linear)
      .SetLink(this)
      .OnComplete([this] { OnDestinationTarget.Invoke(); });
}

}  // namespace garrison::soldiers
