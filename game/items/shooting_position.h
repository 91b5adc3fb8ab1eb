#pragma once
// A shooting stand of the range: while a soldier holds its spot and has not
// been allowed to shoot yet, it takes one ammunition item from the rack
// (the first stack that has one), uses it up and lets the soldier shoot one
// turn; with the rack empty it points the player to the rack instead. The
// soldier's shooting clears the permission when its turn ends.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::frame {
class TargetMarker;
}
namespace garrison::soldiers {
class StayPoint;
}

namespace garrison::items {

class AmmoPlacement;

class ShootingPosition : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<ShootingPosition>& t);
  GARRISON_TYPE_NAME(ShootingPosition)

  engine::Ref<AmmoPlacement> _ammoPlacement;
  engine::Ref<soldiers::StayPoint> _stayPoint;
  engine::Ref<frame::TargetMarker> _target;

 protected:
  void Update() override;
};

}  // namespace garrison::items
