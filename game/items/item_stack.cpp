/*
 * Keeps an ordered list of held items beside a parallel list of transform references that tells
 * which of them still exist. An add asks the layout for the position after the current list,
 * parents the item by a jump sequence or at once, and records it through Append. Pop, Remove and
 * Clear send the item through TakeOut, which ends its tweens and unparents it. Methods that add or
 * take out items call Prune first, so slots and indices count live items, while the const queries
 * test entries with Held instead.
 */
#include "game/items/item_stack.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/body.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::items {

namespace {

// Built on first use and shared by every stack without a preset; being static, it can be returned
// by reference.
const StackAnimationSO& DefaultPreset() {
  static const StackAnimationSO preset;
  return preset;
}

// Held items belong to no physics body (a note's trigger on a pile, goods
// on a character's back): their colliders stay out of the holder's body.
void SetHeld(IStackItem* item, bool held) {
  engine::physics::SetDetachedFromBody(item->Transform()->gameObject(), held);
}

}  // namespace

// Only reports: the settings stay as loaded, and Layout and Preset deal with missing ones at each
// use.
void ItemStack::Awake() {
  if (!_stackMode) {
    engine::Log::Errorf("{}: _stackMode is not set; items are laid at the stack's origin", name());
  } else if (std::string problem = _stackMode->Problem(); !problem.empty()) {
    engine::Log::Errorf("{}: _stackMode \"{}\": {}", name(), _stackMode->assetName(), problem);
  }
  if (!_stackAnimationPreset)
    engine::Log::Errorf("{}: _stackAnimationPreset is not set; jumps use the default preset", name());
}

const StackModeSO* ItemStack::Layout() const { return _stackMode.get(); }

const StackAnimationSO& ItemStack::Preset() const {
  return _stackAnimationPreset ? *_stackAnimationPreset : DefaultPreset();
}

engine::Vector3 ItemStack::SlotPosition(int count) const {
  const StackModeSO* layout = Layout();
  if (!layout) return {0, 0, 0};
  // The span below must not reach past the list, so with 3 items a count of 10 is treated as 3.
  count = std::clamp(count, 0, Count());
  return layout->GetPosition(std::span<IStackItem* const>(_items.data(), static_cast<std::size_t>(count)));
}

// ---------------------------------------------------------------- list changes

void ItemStack::Append(IStackItem* item) {
  // Both lists grow before the event, so a handler sees the new count and Held is valid for the
  // new index.
  _items.push_back(item);
  _alive.emplace_back(item->Transform());
  OnCountChanged.Invoke();
}

void ItemStack::TakeOut(IStackItem* item) {
  engine::Transform* t = item->Transform();
  // Its jump (and scale-in) towards this stack must not pull it back later.
  engine::tween::KillTweensOf(t);
  t->SetLocalScale({1, 1, 1});
  // Keeps the world position, so the item stays where it is seen instead of jumping to its local
  // coordinates.
  t->SetParent(nullptr, true);
  SetHeld(item, false);
}

// Walks from the top down, so an erase never shifts an entry still to be checked: with 1 and 3
// destroyed out of 0 to 3, it erases 3, then 1.
void ItemStack::Prune() {
  for (std::size_t i = _alive.size(); i-- > 0;) {
    if (_alive[i]) continue;
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
    _alive.erase(_alive.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---------------------------------------------------------------- animated adds

void ItemStack::Push(IStackItem* item, const engine::Vector3& rotation, float delay, float scale, bool addOnComplete) {
  if (!item) {
    engine::Log::Errorf("{}: Push of no item", name());
    return;
  }
  Prune();
  engine::Transform* t = item->Transform();
  if (scale != 1.0f) {
    t->SetLocalScale({scale, scale, scale});
    // Not part of the jump sequence, so the push's delay does not hold it back.
    engine::tween::DoScale(t, 1.0f, Preset().Duration()).SetEase(Preset().Ease());
  } else {
    t->SetLocalScale({1, 1, 1});
  }
  JumpToStackAnimation(item, rotation, delay, nullptr, addOnComplete);
  // Must follow the jump call, which aims at SlotPosition(Count()); appending first would count
  // the item itself and send it one slot too far.
  if (!addOnComplete) Append(item);
}

void ItemStack::Push(IStackItem* item, float delay, const engine::Vector3& rotation) {
  Push(item, rotation, delay, 1.0f, false);
}

void ItemStack::Push(IStackItem* item, float delay) { Push(item, engine::Vector3{0, 0, 0}, delay, 1.0f, false); }

void ItemStack::Push(std::span<IStackItem* const> items, float delay) {
  for (IStackItem* item : items) Push(item, delay);
}

// The type of the second argument picks the overload: true lands here and 0.5f is a delay, while a
// plain 0 or 0.5 is ambiguous and does not compile.
void ItemStack::Push(IStackItem* item, bool addOnComplete) {
  Push(item, engine::Vector3{0, 0, 0}, 0.0f, 1.0f, addOnComplete);
}

engine::tween::Sequence ItemStack::JumpToStackAnimation(IStackItem* item, const engine::Vector3& rotation, float delay,
                                                        IStackItem* randomItem, bool addOnComplete) {
  if (!item) {
    engine::Log::Errorf("{}: JumpToStackAnimation of no item", name());
    return {};
  }
  Prune();
  // A given randomItem should be a child of this stack, because its local position is used as a
  // position local to this stack.
  const engine::Vector3 destination =
      randomItem ? randomItem->Transform()->localPosition() : SlotPosition(Count());
  const StackAnimationSO& preset = Preset();
  engine::Transform* t = item->Transform();
  engine::Transform* self = transform();

  engine::tween::Sequence sequence = engine::tween::NewSequence();
  // Parenting comes before the jump because the jump runs in the stack's local space; keeping the
  // world position lets it start from where the item is.
  sequence.AppendCallback([item, t, self] {
    t->SetParent(self, true);
    SetHeld(item, true);
  });
  sequence.Append(engine::tween::DoLocalJump(t, destination, preset.Strength(), 1, preset.Duration())
                      .SetEase(preset.Ease()));
  // Joined, so the turn runs alongside the jump and not after it.
  sequence.Join(engine::tween::DoLocalRotate(t, rotation, preset.Duration()).SetEase(preset.Ease()));
  sequence.SetDelay(delay);
  // Callbacks use this stack: they never run once it is gone.
  sequence.SetLink(gameObject());
  sequence.OnComplete([this, item, addOnComplete] {
    item->ChangeTriggerState(true);
    if (addOnComplete) Append(item);
  });
  return sequence;
}

// ---------------------------------------------------------------- instant adds

void ItemStack::SimplePush(IStackItem* item) {
  if (!item) {
    engine::Log::Errorf("{}: SimplePush of no item", name());
    return;
  }
  Prune();
  engine::Transform* t = item->Transform();
  t->SetParent(transform(), true);
  SetHeld(item, true);
  t->SetLocalScale({1, 1, 1});
  // Read before Append, so Count() is still the index that this item is about to get.
  t->SetLocalPosition(SlotPosition(Count()));
  t->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  Append(item);
}

void ItemStack::SimplePush(std::span<IStackItem* const> items) {
  for (IStackItem* item : items) SimplePush(item);
}

// ---------------------------------------------------------------- taking out

IStackItem* ItemStack::Pop() {
  Prune();
  if (_items.empty()) {
    engine::Log::Errorf("{}: Pop on an empty stack", name());
    return nullptr;
  }
  IStackItem* item = _items.back();
  _items.pop_back();
  _alive.pop_back();
  TakeOut(item);
  OnCountChanged.Invoke();
  return item;
}

void ItemStack::Remove(IStackItem* item) {
  Prune();
  auto it = std::find(_items.begin(), _items.end(), item);
  if (it == _items.end()) return;
  // Taken before the erase, which invalidates the iterator, so that the same entry can be dropped
  // from _alive.
  const auto index = it - _items.begin();
  _items.erase(it);
  _alive.erase(_alive.begin() + index);
  TakeOut(item);
  // Raised before the re-lay: handlers see the new count while the items above are still in their
  // old places.
  OnCountChanged.Invoke();
  UpdateItemsPosition();
}

void ItemStack::UpdateItemsPosition() {
  Prune();
  for (int i = 0; i < Count(); ++i) _items[static_cast<std::size_t>(i)]->Transform()->SetLocalPosition(SlotPosition(i));
}

void ItemStack::RemoveAll() {
  Prune();
  // The items stay where they are; they are only no longer held.
  for (IStackItem* item : _items) SetHeld(item, false);
  _items.clear();
  _alive.clear();
  OnCountChanged.Invoke();
}

void ItemStack::Clear() {
  Prune();
  // Despawning may reach back into this stack (a handler of the item); work on a copy.
  const std::vector<IStackItem*> items = _items;
  for (IStackItem* item : items) {
    // Comes before Despawn, so the item goes back without a parent, running tweens or a leftover
    // scale.
    TakeOut(item);
    item->Despawn();
  }
  _items.clear();
  _alive.clear();
  OnCountChanged.Invoke();
}

// ---------------------------------------------------------------- queries

IStackItem* ItemStack::Pick() const { return !_items.empty() && Held(0) ? _items.front() : nullptr; }

IStackItem* ItemStack::GetRandomTopItem() const {
  if (_items.empty()) {
    engine::Log::Errorf("{}: GetRandomTopItem on an empty stack", name());
    return nullptr;
  }
  const int rows = Layout() ? Layout()->LastRowCount() : 1;
  // Two layers counted from the top, cut off at the bottom: 20 items with 9 per layer give 2, and
  // 12 items give 0 instead of -6.
  const int first = std::max(0, Count() - 2 * rows);
  const auto index = static_cast<std::size_t>(engine::Random::Range(first, Count()));
  // Null is possible on a stack that is not empty, when the drawn item has been destroyed.
  return Held(index) ? _items[index] : nullptr;
}

bool ItemStack::IsSuit(const ItemSO* item) const { return _referenceItem == nullptr || item == _referenceItem; }

bool ItemStack::ContainsType(const ItemSO* reference) const {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (Held(i) && _items[i]->ReferenceType() == reference) return true;
  return false;
}

bool ItemStack::IsFirst(const ItemSO* referenceItem) const {
  return !_items.empty() && Held(0) && _items.front()->ReferenceType() == referenceItem;
}

std::vector<IStackItem*> ItemStack::GetItemsByType(const ItemSO* type) const {
  std::vector<IStackItem*> out;
  for (std::size_t i = _items.size(); i-- > 0;)
    if (Held(i) && _items[i]->ReferenceType() == type) out.push_back(_items[i]);
  return out;
}

// Lets scene data name ItemStack as a component type.
GARRISON_REGISTER_COMPONENT(ItemStack);

}  // namespace garrison::items
