/*
 * Two flows meet in the table's stacks: transfers bring items in from characters, while a polling
 * routine takes them out for the head of the queue. The derived tables change only the serving
 * step, through two hooks. ExtraCheckCondition can hold the head back before an item is popped;
 * DelayedCompleteAction then disposes of the item and returns how long to wait before the soldier
 * leaves the queue. The polling routine is started on enable and stopped on disable.
 */
#include "game/items/table.h"

#include "game/frame/target_marker.h"
#include "game/items/item_stack.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/waiting_queue.h"
#include "game/ui/capacity_bar.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(Table);
GARRISON_REGISTER_COMPONENT(DinnerTable);
GARRISON_REGISTER_COMPONENT(UniformTable);

void Table::Reflect(engine::TypeBuilder<Table>& t) {
  t.Base<InteractionStack>()
      .Field("_referenceItem", &Table::_referenceItem)
      .Field("_queue", &Table::_queue)
      .Field("_rotation", &Table::_rotation)
      .Field("_checkDelay", &Table::_checkDelay)
      .Field("_capacityBar", &Table::_capacityBar)
      .Field("_actionBar", &Table::_actionBar)
      .Field("_target", &Table::_target);
}

void Table::Awake() {
  InteractionStack::Awake();
  Require(static_cast<bool>(_referenceItem), "_referenceItem");  // refuses everyone without one
  Require(static_cast<bool>(_queue), "_queue");                  // serves nobody without one
}

void Table::OnEnable() {
  // The check keeps a second loop from starting beside a running one; two loops would both serve
  // the same head and pop the queue twice.
  if (!_checkCoroutine.IsRunning()) _checkCoroutine = StartRoutine(CheckQueue());
}

void Table::OnDisable() {
  StopRoutine(_checkCoroutine);
  _checkCoroutine = {};
}

bool Table::CheckDenyCondition(IStackableCharacter* character) {
  ItemStack* stack = character->GetItemStack();
  return !stack->IsSuit(_referenceItem) || !stack->ContainsType(_referenceItem);
}

engine::Routine Table::TransferItems(engine::Ref<ItemStack> fromStack) {
  return TakeItems(std::move(fromStack), _referenceItem.get());
}

void Table::LayTaken(ItemStack& onto, IStackItem* item) {
  onto.Push(item, _rotation, 0, 1, /*addOnComplete=*/true);
}

void Table::UpdateCapacityBar() {
  if (_capacityBar) _capacityBar->UpdateBar(TotalCount(), TotalCapacity(), /*hiding=*/true);
}

float Table::DelayedCompleteAction(soldiers::Soldier* /*soldier*/, IStackItem* item) {
  // A plain table has no use for the item: it is used up.
  if (item) item->Despawn();
  return 0;
}

engine::Routine Table::CheckQueue() {
  for (;;) {
    // The wait stands at the top so that each `continue` below leads back to it instead of
    // spinning without giving up control.
    co_await engine::WaitForSeconds(_checkDelay);
    UpdateCapacityBar();
    if (!_queue || _queue->Count() == 0) continue;
    const soldiers::WaitingQueue::SoldierNode head = _queue->Peek();
    if (!head.Point || head.Point->State != soldiers::QueuePoint::PointState::Ready) continue;
    if (_actionBar) {
      _actionBar->Show();
      _actionBar->ChangeRestriction(1);
    }
    if (_target) _target->SetEnabled(true);
    ItemStack* from = FirstNotEmpty();
    if (!from) continue;  // bar and hint stay on
    if (_target) _target->SetEnabled(false);
    if (_actionBar) {
      _actionBar->ChangeRestriction(0);
      _actionBar->ChangeMax(1);
    }
    // Asked before the pop, so while the answer is no the item stays on the table and the next
    // pass tries again.
    if (!ExtraCheckCondition()) continue;  // full mark: no room behind the table
    if (_actionBar) {
      _actionBar->ChangeMax(0);
      _actionBar->Hide();
    }
    IStackItem* item = from->Pop();
    const float seconds = DelayedCompleteAction(head.Soldier.get(), item);
    // The soldier keeps its place at the head for this time: 0 for a plain table, 1 s for dinner,
    // the wear time for a uniform.
    co_await engine::WaitForSeconds(seconds);
    UpdateCapacityBar();
    // Checked again because the queue may have been destroyed or emptied during the wait.
    if (_queue && _queue->Count() > 0) _queue->Pop(true);
  }
}

// ---------------------------------------------------------------- dinner

void DinnerTable::Awake() {
  Table::Awake();
  // The lookup runs only when the field is set, so an unset field logs one error and not two.
  if (Require(static_cast<bool>(_dinningRoom), "_dinningRoom") && !DiningRoom())
    engine::Log::Errorf("{}: _dinningRoom \"{}\" is no dining room", name(), _dinningRoom->name());
}

IDiningRoom* DinnerTable::DiningRoom() const {
  return _dinningRoom ? _dinningRoom->GetComponent<IDiningRoom>() : nullptr;
}

bool DinnerTable::ExtraCheckCondition() {
  // Looked up on each check, so a missing dining room simply means that nobody is served and no
  // food leaves the table.
  IDiningRoom* room = DiningRoom();
  return room && room->AllowQueuePop();
}

float DinnerTable::DelayedCompleteAction(soldiers::Soldier* soldier, IStackItem* item) {
  // The item has already left the table's stack, so each path must place it: onto the soldier's
  // stack, or back to the pool when there is no soldier or no stack.
  ItemStack* stack = soldier ? soldier->GetItemStack() : nullptr;
  if (stack && item)
    stack->Push(item, engine::Vector3{0, 0, 0}, 0, 1, false);
  else if (item)
    item->Despawn();  // nobody to eat it
  return kServeWait;
}

// ---------------------------------------------------------------- uniform

float UniformTable::DelayedCompleteAction(soldiers::Soldier* soldier, IStackItem* item) {
  // Without a soldier nobody takes over the item, so it is despawned here and the queue moves on
  // without a wait.
  if (!soldier) {
    if (item) item->Despawn();
    return 0;
  }
  return soldier->WearUniform(item);
}

}  // namespace garrison::items
