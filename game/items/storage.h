#pragma once
// The source of goods: keeps its stacks full of new items (from its item
// template) and hands them to the characters standing in it, up to what each
// can carry when it starts. Every entry schedules a refill after
// _refreshTime, whatever entered.
#include "game/items/interaction_stack.h"

namespace garrison::items {

class Storage : public InteractionStack {
 public:
  static constexpr float kPopInDuration = 0.25f;

  // Fills every stack, in order, with new items that pop in.
  void CreateItems();

  void OnTriggerEnter(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<Storage>& t) {
    t.Base<InteractionStack>().Field("_refreshTime", &Storage::_refreshTime);
  }
  GARRISON_TYPE_NAME(Storage)

  float _refreshTime = 0;

 protected:
  void Awake() override;
  void Start() override { CreateItems(); }

  engine::Routine TransferItems(engine::Ref<ItemStack> targetStack) override;
  bool CheckDenyCondition(IStackableCharacter* character) override;
  void LayTaken(ItemStack&, IStackItem*) override {}
};

}  // namespace garrison::items
