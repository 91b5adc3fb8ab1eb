#pragma once
// An activity of the base that recruits go to on their own (barracks, dining
// room, running track, shooting range, training ground, ...). A place owns a
// row of standing spots, usually its own queue, money piles that it pays its
// income into when a soldier finishes, and the experience that finish grants.
//
// Every frame an active place lets the head of its queue in when one of its
// spots is active and free and the head stands Ready on its slot; at most one
// soldier per place and frame. The popped soldier's queue state claims a spot
// inside the pop, so the next frame already sees it taken.
//
// A place counts as built while any object of openParts is active by its own
// flag. A place without a money pile (a declared check) gets no per-frame
// admission and pays nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine {
class Transform;
}

namespace garrison::world {
class MoneyZone;
}

namespace garrison::soldiers {

class Soldier;
class SoldierBaseBehaviourState;
class StayPoint;
class WaitingQueue;

class ActionPlace : public engine::Behaviour {
 public:
  // How many soldiers wait for this place.
  virtual int QueueCount() const = 0;
  // A fresh queue state of this place's kind for the soldier.
  virtual std::unique_ptr<SoldierBaseBehaviourState> GetActionPointInterestState(Soldier* soldier) = 0;

  bool IsBuilded() const;
  WaitingQueue* GetQueue() const { return _waitingQueue.get(); }
  const std::vector<engine::Ref<Soldier>>& Soldiers() const { return _soldiers; }
  const std::vector<engine::Ref<StayPoint>>& StayPoints() const { return _stays; }
  int ExpPerComplete() const { return _expPerComplete; }
  void SetExpPerComplete(int value) { _expPerComplete = value; }

  // Registers a soldier working here (once).
  void Add(Soldier* soldier);
  // A registered soldier finished: the nearest pile is paid _incomeAmount
  // bills at the soldier and the soldier is forgotten. Others: nothing.
  void Remove(Soldier* soldier);
  // The pile nearest the soldier; on a tie the one listed first.
  world::MoneyZone* FindClosestMoneyZone(const Soldier* soldier) const;

  static bool StayFreeCheck(const StayPoint* stay);
  // A random free active spot. Throws std::logic_error (claiming nothing)
  // when there is none: callers take a spot only after a pop that
  // AllowQueuePop allowed.
  StayPoint* GetFreeStay();
  // Active spots, busy or not.
  int GetActiveStayPointsCount() const;
  // Some spot is active and free.
  bool AllowQueuePop() const;
  float GetAcitonQueueAdjustPoint() const;

  static void Reflect(engine::TypeBuilder<ActionPlace>& t);
  GARRISON_TYPE_NAME(ActionPlace)

  // Scene data.
  engine::Ref<WaitingQueue> _waitingQueue;
  std::vector<engine::Ref<world::MoneyZone>> _moneyZones;
  int _incomeAmount = 0;
  std::vector<engine::Ref<engine::Transform>> openParts;
  std::vector<engine::Ref<StayPoint>> _stays;
  float pointPerSoldierInQueue = 0;
  int _expPerComplete = 0;

 protected:
  // The per-frame admission from the place's own queue.
  void Update() override;
  // Logs "<file>: <spot>: <problem>" for a spot of a place loaded from a
  // scene; places built by code report nothing.
  void ReportSpot(const StayPoint& stay, const std::string& problem) const;

 private:
  std::vector<engine::Ref<Soldier>> _soldiers;
};

}  // namespace garrison::soldiers
