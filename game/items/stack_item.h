#pragma once
// What a stack holds, and who carries a stack.
#include "platform/engine/transform.h"

namespace garrison::items {

class ItemSO;
class ItemStack;

// An item that an ItemStack can hold. Item kinds are behaviours on pooled
// objects, so GetComponent<IStackItem>() finds them.
class IStackItem {
 public:
  virtual ~IStackItem() = default;

  // The item's type (compared by identity); null only for a template left without one.
  virtual const ItemSO* ReferenceType() const = 0;
  // The item's scene transform: stacks parent, place and tween it.
  virtual engine::Transform* Transform() const = 0;
  // The height of the item's type.
  virtual float Height() const = 0;
  // The money value the item carries now.
  virtual int GetPrice() const = 0;
  virtual void SetPrice(int count) = 0;
  // Kept for the carrying contract; no item kind does anything here.
  virtual void Rotate(bool onHand) = 0;
  // Back to the object pool. Whoever despawns an item also takes it out of
  // the stack that held it.
  virtual void Despawn() = 0;
  // The item's own pick-up trigger on or off (only bank notes have one).
  virtual void ChangeTriggerState(bool state) = 0;
};

// A character that carries one ItemStack: the player, a recruit, the
// assistants' carrier. Stations find it as a component on the collider that
// enters them (GetComponent<IStackableCharacter>()).
class IStackableCharacter {
 public:
  virtual ~IStackableCharacter() = default;
  virtual ItemStack* GetItemStack() const = 0;
  virtual void SetItemStack(ItemStack* stack) = 0;
};

}  // namespace garrison::items
