#pragma once
// Serving tables: a station that takes the items of its type from the
// characters standing in it (each item counts on the table when its jump
// lands) and, every _checkDelay seconds, serves one item to the soldier at
// the head of its queue once that soldier stands on its slot.
//
// Table: the served item goes back to the pool and the soldier moves on at
// once. DinnerTable: the food goes onto the soldier's own stack, the soldier
// moves on after 1 s, and only while the dining room has a free place.
// UniformTable: the soldier puts the uniform on and moves on after its wear
// time.
//
// While a Ready head waits, the table's action bar (if any) shows, with its
// restriction overlay while the table has nothing to serve and the table's
// hint target on to call the player; with items, the hint goes off and the
// bar shows its full mark until the place behind the table has room; the
// bar hides when the head is served.
#include "game/items/interaction_stack.h"
#include "platform/engine/math.h"

namespace garrison::soldiers {
class ActionBar;
class Soldier;
class WaitingQueue;
}  // namespace garrison::soldiers

namespace garrison::frame {
class TargetMarker;
}

namespace garrison::ui {
class CapacityBar;
}

namespace garrison::items {

class Table : public InteractionStack {
 public:
  soldiers::WaitingQueue* Queue() const { return _queue.get(); }

  static void Reflect(engine::TypeBuilder<Table>& t);
  GARRISON_TYPE_NAME(Table)

  engine::AssetRef<ItemSO> _referenceItem;
  engine::Ref<soldiers::WaitingQueue> _queue;
  engine::Vector3 _rotation{0, 0, 0};
  float _checkDelay = 0;
  engine::Ref<ui::CapacityBar> _capacityBar;
  engine::Ref<soldiers::ActionBar> _actionBar;
  engine::Ref<frame::TargetMarker> _target;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Routine TransferItems(engine::Ref<ItemStack> fromStack) override;
  // Refuses a character that carries no item of the table's type.
  bool CheckDenyCondition(IStackableCharacter* character) override;
  void LayTaken(ItemStack& onto, IStackItem* item) override;
  void UpdateCapacityBar() override;

  // What happens to the item served to the head soldier, and how many
  // seconds the soldier waits before it leaves the queue.
  virtual float DelayedCompleteAction(soldiers::Soldier* soldier, IStackItem* item);
  // Whether the head may be served now.
  virtual bool ExtraCheckCondition() { return true; }

 private:
  engine::Routine CheckQueue();

  engine::RoutineHandle _checkCoroutine;
};

// What a dinner table asks of the dining room behind it.
class IDiningRoom {
 public:
  virtual ~IDiningRoom() = default;
  // The dining room has a free place for the next soldier.
  virtual bool AllowQueuePop() = 0;
};

class DinnerTable : public Table {
 public:
  static constexpr float kServeWait = 1.0f;

  static void Reflect(engine::TypeBuilder<DinnerTable>& t) {
    t.Base<Table>().Field("_dinningRoom", &DinnerTable::_dinningRoom);
  }
  GARRISON_TYPE_NAME(DinnerTable)

  // The object of the dining room (its IDiningRoom component).
  engine::Ref<engine::GameObject> _dinningRoom;

 protected:
  void Awake() override;
  float DelayedCompleteAction(soldiers::Soldier* soldier, IStackItem* item) override;
  bool ExtraCheckCondition() override;

 private:
  IDiningRoom* DiningRoom() const;
};

class UniformTable : public Table {
 public:
  static void Reflect(engine::TypeBuilder<UniformTable>& t) { t.Base<Table>(); }
  GARRISON_TYPE_NAME(UniformTable)

 protected:
  float DelayedCompleteAction(soldiers::Soldier* soldier, IStackItem* item) override;
};

}  // namespace garrison::items
