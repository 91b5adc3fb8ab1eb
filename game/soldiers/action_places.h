#pragma once
// The five activities of this base that recruits queue for by themselves.
// Each returns a fresh queue state of its own kind; the durations are the
// activity's length in seconds, the yelled one while the player yells at
// the soldier. Every duration must be above 0 (a declared check: a place
// with a broken one admits nobody).
//
// Loaded from a scene, the running track reports each spot without its lap
// and the shooting range each spot whose gun prop has no particle effect,
// naming file, spot and field; such a spot still works (its soldier runs in
// place, or shoots silently). A spot without a gun prop shoots empty-handed.
#include <memory>

#include "game/items/table.h"
#include "game/soldiers/action_place.h"

namespace garrison::soldiers {

// Sleepers stay until the bell rings.
class BarracksActionPlace : public ActionPlace {
 public:
  int QueueCount() const override;
  std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) override;
  WaitingQueue* QueueToJoin() const { return GetQueue(); }

  // Called by the bell when it has rung; wakes every sleeper.
  void RingBell() { OnRingBell.Invoke(); }
  engine::Event<> OnRingBell;

  static void Reflect(engine::TypeBuilder<BarracksActionPlace>& t) { t.Base<ActionPlace>(); }
  GARRISON_TYPE_NAME(BarracksActionPlace)
};

// The dinner table's dining room: its line is the table's queue, and the
// table serves the head only while a seat is free.
class DinningRoomActionPlace : public ActionPlace, public items::IDiningRoom {
 public:
  int QueueCount() const override;
  std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) override;
  WaitingQueue* QueueToJoin() const;
  // Also false while the room's data is broken.
  bool AllowQueuePop() override { return FieldsValid() && ActionPlace::AllowQueuePop(); }

  static void Reflect(engine::TypeBuilder<DinningRoomActionPlace>& t) {
    t.Base<ActionPlace>()
        .Field("yiellExerciszeDuration", &DinningRoomActionPlace::yiellExerciszeDuration).Positive()
        .Field("exerciszeDuration", &DinningRoomActionPlace::exerciszeDuration).Positive()
        .Field("dinnerTable", &DinningRoomActionPlace::dinnerTable).Required();
  }
  GARRISON_TYPE_NAME(DinningRoomActionPlace)

  float yiellExerciszeDuration = 0;
  float exerciszeDuration = 0;
  engine::Ref<items::DinnerTable> dinnerTable;
};

class RunningActionPlace : public ActionPlace {
 public:
  int QueueCount() const override;
  std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) override;
  WaitingQueue* QueueToJoin() const { return GetQueue(); }

  static void Reflect(engine::TypeBuilder<RunningActionPlace>& t) {
    t.Base<ActionPlace>()
        .Field("yiellExerciszeDuration", &RunningActionPlace::yiellExerciszeDuration).Positive()
        .Field("exerciszeDuration", &RunningActionPlace::exerciszeDuration).Positive()
        .Field("runningSpeed", &RunningActionPlace::runningSpeed);
  }
  GARRISON_TYPE_NAME(RunningActionPlace)

  float yiellExerciszeDuration = 0;
  float exerciszeDuration = 0;
  float runningSpeed = 0;

 protected:
  void Awake() override;
};

class ShootingActionPlace : public ActionPlace {
 public:
  int QueueCount() const override;
  std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) override;
  WaitingQueue* QueueToJoin() const { return GetQueue(); }

  static void Reflect(engine::TypeBuilder<ShootingActionPlace>& t) {
    t.Base<ActionPlace>()
        .Field("yiellExerciszeDuration", &ShootingActionPlace::yiellExerciszeDuration).Positive()
        .Field("exerciszeDuration", &ShootingActionPlace::exerciszeDuration).Positive();
  }
  GARRISON_TYPE_NAME(ShootingActionPlace)

  float yiellExerciszeDuration = 0;
  float exerciszeDuration = 0;

 protected:
  void Awake() override;
};

class TraningActionPlace : public ActionPlace {
 public:
  int QueueCount() const override;
  std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) override;
  WaitingQueue* QueueToJoin() const { return GetQueue(); }

  static void Reflect(engine::TypeBuilder<TraningActionPlace>& t) {
    t.Base<ActionPlace>()
        .Field("exerciszeDuration", &TraningActionPlace::exerciszeDuration).Positive()
        .Field("yiellExerciszeDuration", &TraningActionPlace::yiellExerciszeDuration).Positive();
  }
  GARRISON_TYPE_NAME(TraningActionPlace)

  float exerciszeDuration = 0;
  float yiellExerciszeDuration = 0;
};

}  // namespace garrison::soldiers
