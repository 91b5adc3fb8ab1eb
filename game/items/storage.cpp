/*
 * Fills the stacks from a pool and hands items out through a routine for each accepted character.
 * An entry first runs the base class's contact handling, then schedules a refill, which can supply
 * routines already waiting at empty stacks. The refill and the transfers meet only in the stacks,
 * so a transfer must check them again after each wait.
 */
#include "game/items/storage.h"

#include "game/frame/coroutine_template.h"
#include "game/items/item_stack.h"
#include "game/ui/taptic.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(Storage);

void Storage::Awake() {
  InteractionStack::Awake();
  Require(static_cast<bool>(_itemPrefab), "_itemPrefab");  // stays empty without one
}

void Storage::CreateItems() {
  if (!_itemPrefab) return;
  for (ItemStack* stack : Stacks()) {
    while (!stack->IsFull()) {
      BaseItem* item = engine::pool::Spawn(_itemPrefab.get(), stack->transform());
      // When the pool yields nothing the whole refill ends, later stacks included; otherwise this
      // loop would never see the stack get full.
      if (!item) return;
      stack->SimplePush(item);
      engine::Transform* t = item->transform();
      t->SetLocalScale({0, 0, 0});
      engine::tween::DoScale(t, 1.0f, kPopInDuration).SetEase(engine::tween::Ease::OutBack);
    }
  }
}

void Storage::OnTriggerEnter(engine::Collider* other) {
  InteractionStack::OnTriggerEnter(other);
  frame::CoroutineTemplate::WaitAndDoCoroutine(this, _refreshTime, [this] { CreateItems(); });
}

bool Storage::CheckDenyCondition(IStackableCharacter* character) {
  return !character->GetItemStack()->IsSuit(ReferenceItem());
}

engine::Routine Storage::TransferItems(engine::Ref<ItemStack> targetStack) {
  co_await engine::WaitForSeconds(_delayBeforeTake);
  if (!targetStack) co_return;
  // What the character lacks now; it gets no more than that from this entry.
  const int lack = targetStack->Capacity() - targetStack->Count();
  for (int i = 0; i < lack; ++i) {
    engine::Ref<ItemStack> found;
    do {
      found = FirstNotEmpty();
      // Waits a frame even when a stack was found, so the loop can't spin while all are empty.
      // During that frame another routine may empty the stack or the target may vanish, hence the
      // checks below.
      co_await engine::NextFrame();
    } while (!found);
    if (!targetStack || targetStack->IsFull()) co_return;
    if (!found || found->IsEmpty()) continue;  // another character took the last one: the step counts
    IStackItem* item = found->Pop();
    targetStack->Push(item, engine::Vector3{0, 0, 0}, 0, 1, /*addOnComplete=*/false);
    InvokeTaken();
    if (targetStack->IsTaptic()) ui::Taptic::Light();
    co_await engine::WaitForSeconds(_delayBetweenTake);
  }
}

}  // namespace garrison::items
