/*
 * Fits the inherited taking loop to ammunition: the item template decides the accepted type, both
 * for the check on entry and for the transfer, and the bar sums all stacks of the rack.
 */
#include "game/items/ammo_placement.h"

#include "game/items/item_stack.h"
#include "game/ui/capacity_bar.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(AmmoPlacement);

void AmmoPlacement::Reflect(engine::TypeBuilder<AmmoPlacement>& t) {
  t.Base<InteractionStack>().Field("_capacityBar", &AmmoPlacement::_capacityBar);
}

void AmmoPlacement::Awake() {
  InteractionStack::Awake();
  Require(static_cast<bool>(_itemPrefab), "_itemPrefab");  // its type is the rack's type
}

void AmmoPlacement::UpdateCapacityBar() {
  if (_capacityBar) _capacityBar->UpdateBar(TotalCount(), TotalCapacity(), /*hiding=*/false);
}

bool AmmoPlacement::CheckDenyCondition(IStackableCharacter* character) {
  return !character->GetItemStack()->IsSuit(ReferenceItem());
}

engine::Routine AmmoPlacement::TransferItems(engine::Ref<ItemStack> fromStack) {
  return TakeItems(std::move(fromStack), ReferenceItem());
}

void AmmoPlacement::LayTaken(ItemStack& onto, IStackItem* item) {
  // Counted on the push, not on landing, so the UpdateCapacityBar that TakeItems calls right after
  // this already includes the item.
  onto.Push(item, engine::Vector3{0, 0, 0}, 0, 1, /*addOnComplete=*/false);
}

}  // namespace garrison::items
