#pragma once
// A recruit's behaviour states: exactly one drives a soldier at a time
// (Soldier::CurrentState). A state is made for one soldier and one visit; it
// starts the soldier's walking when entered, reacts to arrivals and pops of
// its queue, and finally assigns its successor as the last step of the
// handler that ends it (or inside its own StateEnter).
//
// A replaced state is kept alive by its soldier until the soldier's next
// frame; a handler call that reaches it after its StateExit (an event that
// took its list of handlers earlier) does nothing.
//
// The road of a recruit: spawned → documents queue → uniform queue → search
// → a place's queue → the place's activity → search → ...
#include <memory>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace garrison::soldiers {

class ActionPlace;
class BarracksActionPlace;
class DinningRoomActionPlace;
class QueuePoint;
class RunningActionPlace;
class ShootingActionPlace;
class Soldier;
class StayPoint;
class TraningActionPlace;
class WaitingQueue;

// The activities (activity_states.h).
class BarracksActionState;
class DinnerRoomActionState;
class SoldierRunningActionState;
class ShootingAreaActionState;
class TraningGroundsActionState;

class SoldierBaseBehaviourState {
 public:
  explicit SoldierBaseBehaviourState(Soldier* context);
  virtual ~SoldierBaseBehaviourState();
  SoldierBaseBehaviourState(const SoldierBaseBehaviourState&) = delete;
  SoldierBaseBehaviourState& operator=(const SoldierBaseBehaviourState&) = delete;

  Soldier* Context() const;
  void SetContext(Soldier* context);

  virtual void StateEnter() {}
  virtual void StateExit() {}
  // The state's type name, for the run summary.
  virtual const char* Name() const = 0;

  // Left (its StateExit has run or is running): its handlers do nothing.
  bool Exited() const { return exited_; }

 private:
  friend class Soldier;
  engine::Ref<Soldier> context_;
  bool exited_ = false;
};

// Waiting in a queue: join, walk to the slot (Free while walking, Ready on
// arrival), and after every pop of the queue either walk to the own slot
// again (it may have moved forward) or, when the own slot was popped, move on.
class SoldierQueueTypeState : public SoldierBaseBehaviourState {
 public:
  using SoldierBaseBehaviourState::SoldierBaseBehaviourState;

  void GetInQueue(WaitingQueue* queue);
  void StateExit() override;
  QueuePoint* Point() const { return queuePoint.get(); }

 protected:
  // The slot popped (after the priority went back to 100).
  virtual void OnPicked(QueuePoint* /*point*/) {}
  void UpdateTargetPosition(QueuePoint* point);

  engine::Ref<QueuePoint> queuePoint;
  engine::Ref<WaitingQueue> waitingQueue;

 private:
  void MoveController_OnDestinationTarget(engine::SubscriptionId id);
  void OnRemoved(QueuePoint* point);
  int SlotIndex() const;

  engine::SubscriptionId removedSubscription_ = 0;
  std::vector<engine::SubscriptionId> arrivalSubscriptions_;
};

class SoldierSpawnedState : public SoldierBaseBehaviourState {
 public:
  using SoldierBaseBehaviourState::SoldierBaseBehaviourState;
  void StateEnter() override;
  const char* Name() const override { return "SoldierSpawnedState"; }
};

class SoldierDocumentCheckState : public SoldierQueueTypeState {
 public:
  using SoldierQueueTypeState::SoldierQueueTypeState;
  void StateEnter() override;
  const char* Name() const override { return "SoldierDocumentCheckState"; }

 protected:
  void OnPicked(QueuePoint* point) override;
};

class SoldierGetUniformState : public SoldierQueueTypeState {
 public:
  using SoldierQueueTypeState::SoldierQueueTypeState;
  void StateEnter() override;
  const char* Name() const override { return "SoldierGetUniformState"; }

 protected:
  void OnPicked(QueuePoint* point) override;
};

class SoldierSearchForActivityState : public SoldierBaseBehaviourState {
 public:
  using SoldierBaseBehaviourState::SoldierBaseBehaviourState;
  void StateEnter() override;
  const char* Name() const override { return "SoldierSearchForActivityState"; }
};

// The queue state of a place: joins the place's queue; its own pop leads to
// the place's action state A. Defined with the activities
// (activity_states.cpp), which it needs whole.
template <class Place, class Action>
class PlaceQueueState : public SoldierQueueTypeState {
 public:
  PlaceQueueState(Soldier* context, Place* place);
  void StateEnter() override;
  Place* GetPlace() const { return place_.get(); }

 protected:
  void OnPicked(QueuePoint* point) override;
  engine::Ref<Place> place_;
};

class BarracksQueueState : public PlaceQueueState<BarracksActionPlace, BarracksActionState> {
 public:
  using PlaceQueueState::PlaceQueueState;
  const char* Name() const override { return "BarracksQueueState"; }
};
class DinnerRoomQueueState : public PlaceQueueState<DinningRoomActionPlace, DinnerRoomActionState> {
 public:
  using PlaceQueueState::PlaceQueueState;
  const char* Name() const override { return "DinnerRoomQueueState"; }
};
class SoldierRunningQueueState : public PlaceQueueState<RunningActionPlace, SoldierRunningActionState> {
 public:
  using PlaceQueueState::PlaceQueueState;
  const char* Name() const override { return "SoldierRunningQueueState"; }
};
class ShootingAreaQueueState : public PlaceQueueState<ShootingActionPlace, ShootingAreaActionState> {
 public:
  using PlaceQueueState::PlaceQueueState;
  const char* Name() const override { return "ShootingAreaQueueState"; }
};
class TraningGroundsQueueState : public PlaceQueueState<TraningActionPlace, TraningGroundsActionState> {
 public:
  using PlaceQueueState::PlaceQueueState;
  const char* Name() const override { return "TraningGroundsQueueState"; }
};

}  // namespace garrison::soldiers
