#pragma once
// The ammunition rack of the shooting range: takes the ammunition the
// characters carry (each item counts at once) and holds it for the shooting
// spots, which take one item per turn.
#include "game/items/interaction_stack.h"

namespace garrison::ui {
class CapacityBar;
}

namespace garrison::items {

class AmmoPlacement : public InteractionStack {
 public:
  // Count over capacity of all stacks, the bar kept visible when empty.
  void UpdateCapacityBar() override;

  static void Reflect(engine::TypeBuilder<AmmoPlacement>& t);
  GARRISON_TYPE_NAME(AmmoPlacement)

  engine::Ref<ui::CapacityBar> _capacityBar;

 protected:
  void Awake() override;
  engine::Routine TransferItems(engine::Ref<ItemStack> fromStack) override;
  bool CheckDenyCondition(IStackableCharacter* character) override;
  void LayTaken(ItemStack& onto, IStackItem* item) override;
};

}  // namespace garrison::items
