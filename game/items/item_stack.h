#pragma once
// An ordered pile of items on a scene object: the column on the player's
// back, a soldier's bundle, a station's shelf, a money pile.
//
// Index 0 is the bottom, the last item the top. Each item sits at the local
// position that the layout (_stackMode) gives for its index and is parented
// to the stack while it is held. Capacity is reported (IsFull), never
// enforced: callers check it before pushing. The stack gives no haptic
// feedback itself; IsTaptic tells stations whether moves into or out of it
// should pulse.
//
// Animated pushes jump the item from wherever it is into the next slot. With
// addOnComplete the item joins the list only when its jump lands ("late
// append"): until then Count, IsFull, Pop and the layout do not see it, and a
// second late push made meanwhile aims at the same slot.
//
// An item that leaves the stack (Pop, Remove, RemoveAll, Clear) has its
// pending jump and scale tweens ended, so its old animation never pulls it
// back; while held it belongs to no physics body.
#include <span>
#include <vector>

#include "game/items/item_so.h"
#include "game/items/stack_item.h"
#include "game/items/stack_mode.h"
#include "platform/engine/event.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace garrison::items {

class ItemStack : public engine::Behaviour {
 public:
  // ---- animated adds
  // Optional scale-in from `scale` (at once, over the preset's duration), then
  // a jump into the next slot that starts after `delay` seconds and ends at
  // the local Euler `rotation`; appended now, or when the jump lands.
  void Push(IStackItem* item, const engine::Vector3& rotation, float delay, float scale, bool addOnComplete);
  // Scale 1, appended now (money piles).
  void Push(IStackItem* item, float delay, const engine::Vector3& rotation);
  // Zero rotation, scale 1, appended now.
  void Push(IStackItem* item, float delay);
  void Push(std::span<IStackItem* const> items, float delay);
  // Zero rotation, scale 1, no delay, the given append mode.
  void Push(IStackItem* item, bool addOnComplete);

  // The jump alone. The destination is fixed now: `randomItem`'s local
  // position when given, else the slot after the current list. Parenting and
  // the jump's start happen after `delay`. Its completion switches the item's
  // trigger on and, with addOnComplete, appends it; a caller that sets its own
  // OnComplete on the returned sequence replaces that step.
  engine::tween::Sequence JumpToStackAnimation(IStackItem* item, const engine::Vector3& rotation, float delay,
                                               IStackItem* randomItem, bool addOnComplete);

  // ---- instant adds: parent, unit scale, next slot, identity rotation, append.
  void SimplePush(IStackItem* item);
  void SimplePush(std::span<IStackItem* const> items);

  // ---- taking out
  // The top item, unparented where it is in the world. Callers make sure the
  // stack is not empty; on an empty stack this logs an error and gives null.
  IStackItem* Pop();
  // Takes `item` out if it is held (by identity) and re-lays the rest at once;
  // does nothing (no event) for an item that is not held.
  void Remove(IStackItem* item);
  // Every item to the slot of its index, at once (running jumps go on).
  void UpdateItemsPosition();
  // Empties the list without moving, unparenting or despawning the items.
  void RemoveAll();
  // Unparents and despawns every item (bottom first), then empties the list.
  void Clear();

  // ---- queries
  // The bottom item, or null.
  IStackItem* Pick() const;
  // A random item of the top two layers. Callers make sure the stack is not
  // empty; on an empty stack this logs an error and gives null.
  IStackItem* GetRandomTopItem() const;
  // No ReferenceItem: every type fits.
  bool IsSuit(const ItemSO* item) const;
  bool ContainsType(const ItemSO* reference) const;
  // Not empty and the bottom item is of this type.
  bool IsFirst(const ItemSO* referenceItem) const;
  // The items of this type, highest index first.
  std::vector<IStackItem*> GetItemsByType(const ItemSO* type) const;
  // The live list.
  const std::vector<IStackItem*>& GetItems() const { return _items; }

  // Overloads for asset fields.
  bool IsSuit(const engine::AssetRef<ItemSO>& item) const { return IsSuit(item.get()); }
  bool ContainsType(const engine::AssetRef<ItemSO>& reference) const { return ContainsType(reference.get()); }
  bool IsFirst(const engine::AssetRef<ItemSO>& referenceItem) const { return IsFirst(referenceItem.get()); }
  std::vector<IStackItem*> GetItemsByType(const engine::AssetRef<ItemSO>& type) const {
    return GetItemsByType(type.get());
  }

  int Count() const { return static_cast<int>(_items.size()); }
  int Capacity() const { return _capacity; }
  void SetCapacity(int count) { _capacity = count; }
  bool IsTaptic() const { return _isTaptic; }
  bool IsEmpty() const { return _items.empty(); }
  bool IsFull() const { return Count() >= _capacity; }

  // Optional type restriction read by IsSuit (none by default).
  const ItemSO* ReferenceItem() const { return _referenceItem; }
  void SetReferenceItem(const ItemSO* type) { _referenceItem = type; }

  // Scene settings, also settable from code.
  const engine::AssetRef<StackModeSO>& stackMode() const { return _stackMode; }
  void SetStackMode(engine::AssetRef<StackModeSO> mode) { _stackMode = std::move(mode); }
  const engine::AssetRef<StackAnimationSO>& stackAnimationPreset() const { return _stackAnimationPreset; }
  void SetStackAnimationPreset(engine::AssetRef<StackAnimationSO> preset) { _stackAnimationPreset = std::move(preset); }
  void SetIsTaptic(bool taptic) { _isTaptic = taptic; }

  // The local position of the slot after the first `count` items (the
  // layout's answer; the origin without a usable layout).
  engine::Vector3 SlotPosition(int count) const;

  // Raised after every change of the list.
  engine::Event<> OnCountChanged;

  static void Reflect(engine::TypeBuilder<ItemStack>& t) {
    t.Field("_stackMode", &ItemStack::_stackMode)
        .Field("_capacity", &ItemStack::_capacity)
        .Field("_isTaptic", &ItemStack::_isTaptic)
        .Field("_stackAnimationPreset", &ItemStack::_stackAnimationPreset);
  }
  GARRISON_TYPE_NAME(ItemStack)

 protected:
  // Reports unusable scene data (no layout, a grid with a zero side, no jump
  // preset) naming the object and field; the stack then lays items at its
  // origin and jumps with the default preset instead of failing later.
  void Awake() override;

 private:
  void Append(IStackItem* item);
  void TakeOut(IStackItem* item);
  // Drops items whose objects were destroyed while held (queries skip them).
  void Prune();
  bool Held(std::size_t index) const { return static_cast<bool>(_alive[index]); }
  const StackModeSO* Layout() const;
  const StackAnimationSO& Preset() const;

  engine::AssetRef<StackModeSO> _stackMode;
  int _capacity = 0;
  bool _isTaptic = false;
  engine::AssetRef<StackAnimationSO> _stackAnimationPreset;
  const ItemSO* _referenceItem = nullptr;

  std::vector<IStackItem*> _items;
  // The items' transforms, kept beside _items to tell a destroyed item.
  std::vector<engine::Ref<engine::Transform>> _alive;
};

}  // namespace garrison::items
