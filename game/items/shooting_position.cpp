/*
 * Trades one item from the rack for one permission to act, polled every frame. The permission flag
 * on the spot is the only state kept between frames.
 */
#include "game/items/shooting_position.h"

#include "game/frame/target_marker.h"
#include "game/items/ammo_placement.h"
#include "game/items/item_stack.h"
#include "game/soldiers/stay_point.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(ShootingPosition);

void ShootingPosition::Reflect(engine::TypeBuilder<ShootingPosition>& t) {
  t.Field("_ammoPlacement", &ShootingPosition::_ammoPlacement)
      .Required()
      .Field("_stayPoint", &ShootingPosition::_stayPoint)
      .Required()
      .Field("_target", &ShootingPosition::_target)
      .Required();
}

void ShootingPosition::Update() {
  soldiers::StayPoint* spot = _stayPoint.get();
  AmmoPlacement* rack = _ammoPlacement.get();
  if (!spot || !rack) return;
  if (!spot->IsBusy || spot->IsAllowedToAct()) return;
  // Asked every frame while a soldier waits: no list of the rack's stacks.
  ItemStack* from = rack->FirstNotEmpty();
  if (!from) {
    if (_target) _target->SetEnabled(true);  // a soldier waits for ammunition
    return;
  }
  // Pop has to come before Despawn, because despawning does not remove an item from the stack that
  // holds it.
  if (IStackItem* round = from->Pop()) round->Despawn();
  // From the next frame on, this flag triggers the early return above, so no second round is spent
  // until it is cleared.
  spot->SetIsAllowedToAct(true);
  rack->UpdateCapacityBar();
  if (_target) _target->SetEnabled(false);
}

}  // namespace garrison::items
