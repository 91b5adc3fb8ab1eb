#pragma once
// The base of every station: a trigger area with item stacks of its own.
// While the player or an assistant stands in it, the station runs one
// transfer routine for that character (keyed by the character), moving items
// one at a time between the character's stack and the station's stacks.
//
// Enter (a collider tagged "Player" or "Assistant"): the ring grows (also for
// a character the station then refuses), the character's old routine stops
// and a fresh one starts. Exit: the character's routine stops; the ring
// shrinks once no routine is recorded any more.
#include <vector>

#include "game/items/base_item.h"
#include "game/items/character_routines.h"
#include "game/items/item_so.h"
#include "game/items/stack_item.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
}

namespace garrison::world {
class InteractionZone;
}

namespace garrison::items {

class ItemStack;

class InteractionStack : public engine::Behaviour {
 public:
  // The station's type: that of its item template (null without one).
  virtual const ItemSO* ReferenceItem() const;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Stops and forgets the character's routine, if one is recorded.
  void StopTransferCoroutine(IStackableCharacter* character);
  void InvokeTaken() { OnTaken.Invoke(); }

  // After every item the station moves, in either direction.
  engine::Event<> OnTaken;

  // The station's own stacks, in hierarchy order.
  std::vector<ItemStack*> Stacks() const;
  // The first stack that is not full / not empty, or null.
  ItemStack* FirstNotFull() const;
  ItemStack* FirstNotEmpty() const;

  static void Reflect(engine::TypeBuilder<InteractionStack>& t);
  GARRISON_TYPE_NAME(InteractionStack)

  engine::Ref<BaseItem> _itemPrefab;
  float _delayBeforeTake = 0;
  float _delayBetweenTake = 0;
  float _loopDelay = 0;
  engine::Ref<world::InteractionZone> _interactionZone;

 protected:
  // Finds the stacks: every ItemStack on the object and its active children.
  void Awake() override;

  // The routine for one character, given its stack.
  virtual engine::Routine TransferItems(engine::Ref<ItemStack> targetStack) = 0;
  // True refuses the character.
  virtual bool CheckDenyCondition(IStackableCharacter* character) = 0;

  // The taking routine of the tables and the rack, pass after pass: takes
  // every item of `type` that the character carries at the start of a pass.
  engine::Routine TakeItems(engine::Ref<ItemStack> fromStack, const ItemSO* type);
  // How a taken item is laid onto the chosen stack.
  virtual void LayTaken(ItemStack& onto, IStackItem* item) = 0;
  // The bar over the station, if any (count over capacity of all stacks).
  virtual void UpdateCapacityBar() {}

  int TotalCount() const;
  int TotalCapacity() const;

  // Logs "<object>: <field> is not set" and returns false when `set` is false.
  bool Require(bool set, const char* field) const;

 private:
  friend struct InteractionStackTesting;  // station_testing.h
  // The character behind an entering or leaving collider; null (logged) for
  // a tagged collider without one.
  IStackableCharacter* CharacterOf(engine::Collider* other) const;

  std::vector<engine::Ref<ItemStack>> _stacks;
  CharacterRoutines _transferCoroutines;
};

// Whether the stack holds this very item.
bool Holds(const ItemStack& stack, const IStackItem* item);

}  // namespace garrison::items
