#pragma once
// The activities at the five places a recruit queues for by itself: sleeping
// in the barracks, eating in the dining room, running a lap, shooting on the
// range and doing burpees on the training ground.
//
// Each is entered from its queue's own pop: it registers the soldier at the
// place, claims a free stay point at once and walks there; on arrival it
// acts with the navigation agent off, and it ends with the rewards of every
// activity: the place pays its income into the pile nearest the soldier
// (once), the soldier gains the place's experience, the spot is freed, and
// the soldier searches for its next activity.
//
// The barracks has no timer: a sleeper listens to the barracks bell only
// from its arrival on (one still walking when the bell rings sleeps until
// the next bell), and a walker is sent to its bed again every 10 s of game
// time until it arrives. The other four run the timed-activity routine
// (timed_activity.h) on the place's durations.
//
// Every routine and delayed call of a state is hosted on the soldier, so
// switching the soldier off stops them all; its subscriptions to the bell
// and to a stand's permission are tied to the soldier. A state that has been
// left (Exited()) drops its subscriptions and routines, and a handler that
// still reaches it (an event that took its list of handlers earlier) touches
// neither its spot, nor the bar, nor the soldier.
#include <functional>

#include "game/frame/coroutine_item.h"
#include "game/player/action_type.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/timed_activity.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
}

namespace garrison::soldiers {

class SoldierMoveController;

class PlaceActionState : public SoldierBaseBehaviourState {
 public:
  PlaceActionState(Soldier* context, ActionPlace* place);
  // Registers the soldier, claims a free spot (busy at once), walks there
  // and waits for the arrival.
  void StateEnter() override;
  // Drops every subscription and routine of the state.
  void StateExit() override;

  StayPoint* GetStayPoint() const { return stayPoint.get(); }
  ActionPlace* GetPlace() const { return place_.get(); }

 protected:
  // Where the soldier walks at entry: the spot, facing its rotation.
  virtual void WalkTo(StayPoint* stay);
  // The walk ended (the arrival handler is already gone).
  virtual void Arrived() = 0;

  // The building blocks of the activities.
  void SetActingFlag(player::ActionType action);
  void SetAgentEnabled(bool enabled);
  void StopWalkAnimation();
  void Shift(const engine::Vector3& by);
  void Pay();
  void FreeSpot();
  void GainExperience();
  void SearchNext();
  // The timed routine on the soldier; its callback is skipped once the
  // state has been left.
  void StartTimed(TimedActivity::Duration duration, std::function<void()> onComplete);

  engine::Ref<ActionPlace> place_;
  engine::Ref<StayPoint> stayPoint;
  engine::RoutineHandle timedRoutine;

 private:
  void OnDestination();

  engine::Ref<SoldierMoveController> arrivalSource_;
  engine::SubscriptionId arrivalSubscription_ = 0;
};

class BarracksActionState : public PlaceActionState {
 public:
  static constexpr float kRetargetDelay = 10.0f;

  BarracksActionState(Soldier* context, BarracksActionPlace* place);
  void StateExit() override;
  const char* Name() const override { return "BarracksActionState"; }

 protected:
  void WalkTo(StayPoint* stay) override;
  void Arrived() override;

 private:
  void Retarget();
  void OnBell();

  engine::Ref<BarracksActionPlace> barracksActionPlace;
  frame::CoroutineItemPtr fixbuilding;
  engine::SubscriptionId bellSubscription_ = 0;
};

class DinnerRoomActionState : public PlaceActionState {
 public:
  DinnerRoomActionState(Soldier* context, DinningRoomActionPlace* place);
  const char* Name() const override { return "DinnerRoomActionState"; }

 protected:
  void Arrived() override;

 private:
  void Eaten();
  void ShowSeatProp(bool shown);

  engine::Ref<DinningRoomActionPlace> dinningRoomActionPlace;
};

class SoldierRunningActionState : public PlaceActionState {
 public:
  SoldierRunningActionState(Soldier* context, RunningActionPlace* place);
  void StateExit() override;
  const char* Name() const override { return "SoldierRunningActionState"; }

 protected:
  // The lap's start, without a final turn.
  void WalkTo(StayPoint* stay) override;
  void Arrived() override;

 private:
  engine::Routine Lap();
  void RunOver();

  engine::Ref<RunningActionPlace> runningActionPlace;
  engine::RoutineHandle runningRoutine;
};

class ShootingAreaActionState : public PlaceActionState {
 public:
  static constexpr float kShotInterval = 0.5f;

  ShootingAreaActionState(Soldier* context, ShootingActionPlace* place);
  void StateExit() override;
  const char* Name() const override { return "ShootingAreaActionState"; }
  // The gun prop in the soldier's hand while shooting.
  engine::GameObject* Gun() const { return gun.get(); }

 protected:
  void Arrived() override;

 private:
  void OnAllowed();
  void StartShooting();
  void ShootingOver();

  engine::Ref<ShootingActionPlace> shootingActionPlace;
  engine::Ref<engine::GameObject> gun;
  engine::RoutineHandle shootRoutine;
  engine::SubscriptionId allowSubscription_ = 0;
};

class TraningGroundsActionState : public PlaceActionState {
 public:
  TraningGroundsActionState(Soldier* context, TraningActionPlace* place);
  const char* Name() const override { return "TraningGroundsActionState"; }

 protected:
  void Arrived() override;

 private:
  void Exercised();

  engine::Ref<TraningActionPlace> traningActionPlace;
};

}  // namespace garrison::soldiers
