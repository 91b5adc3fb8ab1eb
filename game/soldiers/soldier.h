#pragma once
// A recruit, as far as the stations need it today: it carries its own
// ItemStack and changes into uniform at the uniform table. Its behaviour
// states, walker, experience and the rest come with the soldiers' work.
#include "game/items/stack_item.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class Soldier : public engine::Behaviour, public items::IStackableCharacter {
 public:
  items::ItemStack* GetItemStack() const override { return ItemStack.get(); }
  void SetItemStack(items::ItemStack* stack) override;

  // Puts the uniform on: the item jumps up onto the soldier, shrinks and
  // turns, and is used up (back to the pool) after _wearingTime. Returns
  // _wearingTime at once.
  virtual float WearUniform(items::IStackItem* item);

  static void Reflect(engine::TypeBuilder<Soldier>& t);
  GARRISON_TYPE_NAME(Soldier)

  engine::Ref<items::ItemStack> _stack;
  float _wearingTime = 0;

 protected:
  void Awake() override;

 private:
  engine::Ref<items::ItemStack> ItemStack;
};

}  // namespace garrison::soldiers
