#pragma once
// A soldier's walker on its navigation agent. SetTarget replaces any earlier
// target and its arrival check, so only the newest target reports. The check
// looks at once and then every 0.1 s of game time; on target (ground-plane
// distance to the agent's destination below minArriveDistance, heights
// ignored) the plain form raises OnDestinationTarget (inside SetTarget when
// the soldier already stands there), the rotating form turns the soldier at
// standRotationSpeed and raises it when the turn ends.
//
// OnDestinationTarget's subscribers are one-shot: each removes itself when
// called.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace engine::navigation {
class NavMeshAgent;
}

namespace garrison::player {
class CharacterAnimatorController;
}

namespace garrison::soldiers {

class SoldierMoveController : public engine::Behaviour {
 public:
  static constexpr float CheckDelay = 0.1f;

  void SetTarget(const engine::Vector3& target, const engine::Quaternion& rotation);
  void SetTarget(const engine::Vector3& target);
  bool IsOnTarget() const;
  // The agent's avoidance priority becomes value + 50.
  void SetAvoidancePriority(int value);
  void SetAgentEnabled(bool enabled);
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation);
  // A linear move over `duration`, reporting at its end.
  void SetTargetTween(const engine::Vector3& position, float duration);

  engine::navigation::NavMeshAgent* Agent() const { return agent.get(); }

  engine::Event<> OnDestinationTarget;

  static void Reflect(engine::TypeBuilder<SoldierMoveController>& t);
  GARRISON_TYPE_NAME(SoldierMoveController)

  // Scene data.
  engine::Ref<engine::navigation::NavMeshAgent> agent;
  float minArriveDistance = 0.01f;
  float standRotationSpeed = 270;
  engine::Ref<player::CharacterAnimatorController> characterAnimatorController;

 private:
  void Walk(const engine::Vector3& target, std::optional<engine::Quaternion> rotation);
  engine::Routine ArrivalCheck(std::optional<engine::Quaternion> rotation);
  float AgentSpeed() const;

  engine::RoutineHandle _arrivalCheck;
  engine::tween::Tween _rotationTween;
};

}  // namespace garrison::soldiers
