/*
 * Runs the enter and exit protocol of a station and the taking loop that derived stations share.
 * Awake collects the stacks as tracked references, and the helpers pass over those destroyed
 * since. An entering carrier goes through CheckDenyCondition, then TransferItems is started for it
 * and recorded; leaving stops that routine. TakeItems moves matching items to the first stack with
 * room, while derived classes decide how an item is laid and what the bar shows.
 */
#include "game/items/interaction_stack.h"

#include <algorithm>

#include "game/items/item_stack.h"
#include "game/ui/taptic.h"
#include "game/world/interaction_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(InteractionStack);

void InteractionStack::Reflect(engine::TypeBuilder<InteractionStack>& t) {
  t.Field("_itemPrefab", &InteractionStack::_itemPrefab)
      .Field("_delayBeforeTake", &InteractionStack::_delayBeforeTake)
      .Field("_delayBetweenTake", &InteractionStack::_delayBetweenTake)
      .Field("_loopDelay", &InteractionStack::_loopDelay)
      .Field("_interactionZone", &InteractionStack::_interactionZone);
}

bool Holds(const ItemStack& stack, const IStackItem* item) {
  const auto& items = stack.GetItems();
  return std::find(items.begin(), items.end(), item) != items.end();
}

const ItemSO* InteractionStack::ReferenceItem() const {
  return _itemPrefab ? _itemPrefab->ReferenceType() : nullptr;
}

void InteractionStack::Awake() {
  _stacks.clear();
  for (ItemStack* s : gameObject()->GetComponentsInChildren<ItemStack>()) _stacks.emplace_back(s);
  if (_stacks.empty()) engine::Log::Errorf("{}: _stacks: no ItemStack on the station or its active children", name());
}

bool InteractionStack::Require(bool set, const char* field) const {
  if (!set) engine::Log::Errorf("{}: {} is not set", name(), field);
  return set;
}

// Destroyed stacks are left out, so the result can be shorter than the list Awake built, and a
// caller must not keep an index across a pause.
std::vector<ItemStack*> InteractionStack::Stacks() const {
  std::vector<ItemStack*> out;
  for (const auto& s : _stacks)
    if (s) out.push_back(s.get());
  return out;
}

ItemStack* InteractionStack::FirstNotFull() const {
  for (const auto& s : _stacks)
    if (s && !s->IsFull()) return s.get();
  return nullptr;
}

ItemStack* InteractionStack::FirstNotEmpty() const {
  for (const auto& s : _stacks)
    if (s && !s->IsEmpty()) return s.get();
  return nullptr;
}

int InteractionStack::TotalCount() const {
  int n = 0;
  for (const auto& s : _stacks)
    if (s) n += s->Count();
  return n;
}

int InteractionStack::TotalCapacity() const {
  int n = 0;
  for (const auto& s : _stacks)
    if (s) n += s->Capacity();
  return n;
}

// ---------------------------------------------------------------- enter and exit

IStackableCharacter* InteractionStack::CharacterOf(engine::Collider* other) const {
  auto* character = other->GetComponent<IStackableCharacter>();
  if (!character) {
    engine::Log::Errorf("{}: collider of \"{}\" is tagged \"{}\" but carries no IStackableCharacter component",
                        name(), other->name(), other->tag());
  }
  return character;
}

void InteractionStack::StopTransferCoroutine(IStackableCharacter* character) {
  _transferCoroutines.Stop(*this, character);
}

void InteractionStack::OnTriggerEnter(engine::Collider* other) {
  if (!IsCarrier(other)) return;
  if (_interactionZone) _interactionZone->Increase();
  IStackableCharacter* character = CharacterOf(other);
  if (!character) return;
  ItemStack* stack = character->GetItemStack();
  if (!stack) {
    engine::Log::Errorf("{}: the character \"{}\" has no ItemStack", name(), other->name());
    return;
  }
  if (CheckDenyCondition(character)) return;
  // Without this a second contact would leave two routines drawing on the same carried stack, and
  // two entries under one key.
  StopTransferCoroutine(character);
  // The routine runs up to its first co_await before it is recorded. A station that moves an item
  // before pausing, as DocumentsShelf does, has already taken one when Record is reached.
  _transferCoroutines.Record(character, StartRoutine(TransferItems(stack)));
}

void InteractionStack::OnTriggerExit(engine::Collider* other) {
  if (!IsCarrier(other)) return;
  if (auto* character = other->GetComponent<IStackableCharacter>()) StopTransferCoroutine(character);
  // Empty counts recorded routines, including finished ones. If one character is recorded and a
  // refused one leaves, the ring stays up; if nobody is recorded, the refused one's exit shrinks
  // it.
  if (_transferCoroutines.Empty() && _interactionZone) _interactionZone->Decrease();
}

// ---------------------------------------------------------------- taking

engine::Routine InteractionStack::TakeItems(engine::Ref<ItemStack> fromStack, const ItemSO* type) {
  struct Taken {
    IStackItem* item;
    engine::Ref<engine::Transform> alive;
  };
  // Has no end of its own while the carried stack lives: OnTriggerExit or a new entry stops it
  // from outside.
  for (;;) {
    if (!fromStack) co_return;
    // The items of the station's type, bottom first; later arrivals wait
    // for the next pass.
    std::vector<Taken> snapshot;
    // A null type matches nothing and gives an empty pass. The transform is kept beside the raw
    // item pointer because items can be destroyed while the pass is suspended.
    for (IStackItem* item : fromStack->GetItems())
      if (type && item->ReferenceType() == type) snapshot.push_back({item, item->Transform()});

    for (const Taken& taken : snapshot) {
      engine::Ref<ItemStack> onto;
      // Even with room at once, an item costs one frame here. With all stacks full, onto is null
      // and the search repeats frame by frame, refreshing the bar each time.
      for (;;) {
        onto = FirstNotFull();
        UpdateCapacityBar();
        co_await engine::NextFrame();
        if (onto) break;
      }
      // The frame just waited may have destroyed the carried stack, the item or the target, so all
      // three are tested again before anything is touched.
      if (!fromStack) co_return;
      // An item that left the character meanwhile (another station took it,
      // it was thrown away) is not ours to move: skip it entirely.
      if (!taken.alive || !onto || !Holds(*fromStack, taken.item)) continue;
      // Follows the Holds check with no suspension in between: of two overlapping stations, the
      // first to get here removes the item and the other then skips it.
      fromStack->Remove(taken.item);
      LayTaken(*onto, taken.item);
      UpdateCapacityBar();
      InvokeTaken();
      if (fromStack->IsTaptic()) ui::Taptic::Light();
      // With a delay of 1 s and three items, the takes come about 0, 1 and 2 s after entry, plus
      // one search frame for each.
      co_await engine::WaitForSeconds(_delayBetweenTake);
    }
    // In a pass that found no items this is the one point where the routine yields; without it the
    // loop would spin forever inside a single frame.
    co_await engine::WaitForSeconds(_loopDelay);
  }
}

}  // namespace garrison::items
