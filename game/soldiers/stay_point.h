#pragma once
// One standing spot of an action place: where a soldier sleeps, eats, shoots,
// exercises or starts a running lap. It records what is done there, the
// props it shows or hands over, and three run-time flags (taken, allowed to
// act, already yelled at).
//
// A spot is active only while its parent and grandparent objects are (each
// by its own flag; the spot's own flag does not count), which is how a
// building's unlock brings its spots into play.
#include <string>
#include <vector>

#include "game/player/action_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine::paths {
class CurvePath;
}

namespace garrison::soldiers {

// An authoring record of a spot (no operation reads it).
struct MovePoint {
  engine::Ref<engine::Transform> Point;
  float DelayToMove = 0;

  static void Reflect(engine::TypeBuilder<MovePoint>& t) {
    t.Field("Point", &MovePoint::Point).Field("DelayToMove", &MovePoint::DelayToMove);
  }
};

class StayPoint : public engine::Behaviour {
 public:
  // Parent and grandparent both active by their own flags.
  bool IsActive() const;
  // Not busy and active.
  bool StayFreeCheck() const { return !IsBusy && IsActive(); }
  // The parent's local scale is zero, or else the grandparent's.
  bool IsDownScaled() const;

  bool IsAllowedToAct() const { return isAllowedToAct; }
  // Granting raises OnAllowInteract first (listeners still read false), then
  // stores true; withdrawing stores false without an event.
  void SetIsAllowedToAct(bool allowed);

  // Shows InteractObject when `state` differs from not-_showOnStay.
  void SwitchInteractObjectState(bool state);

  static void Reflect(engine::TypeBuilder<StayPoint>& t);
  GARRISON_TYPE_NAME(StayPoint)

  // Scene data.
  player::ActionType Action = player::ActionType::None;
  engine::Ref<engine::GameObject> ExtraObject;
  std::vector<MovePoint> MovePoints;
  engine::Ref<engine::paths::CurvePath> Path;  // the running lap
  engine::Vector3 OffsetPosition{0, 0, 0};
  engine::Ref<engine::GameObject> InteractObject;
  std::string ActionSprite;
  bool DefaultAllow = true;
  bool _showOnStay = false;

  // Run time.
  bool HaveObserver = false;
  bool IsBusy = false;
  engine::Event<> OnAllowInteract;

 private:
  bool isAllowedToAct = false;
};

}  // namespace garrison::soldiers
