#pragma once
// The checkout: the current departure order and the retirees' payments.
//
// An order is a copy of one of the scene's templates: rows in board order,
// each asking for a number of soldiers of one rank. Every soldier that looks
// for its next activity first offers its rank (TryToRegister); the first row
// of that rank with room counts it, and the soldier walks to the exit queue.
// When every row is full the order is complete (OnOrderComplete, once per
// order): the hint comes on and the exit hold zone grows over 0.5 s, its
// trigger switched on when the growth ends. The player holds it to send the
// retirees to the truck; each pays income × (rank index + 1) as it leaves the
// queue. The last arrival at the truck lets the truck go, gives the player
// control back, puts the hint off and draws the next order at random; a new
// order hides the exit zone at once (trigger off, shrinking over 0.5 s).
//
// The first frame draws template 0, so every level opens on the same order.
//
// Scene data faults, reported when the checkout wakes naming object and
// field: no templates (a declared check); a board with fewer items than some
// template has rows; a leftQueue other than the action places manager's exit
// queue; a template asking for fewer soldiers than the exit queue's
// AutoPopAmount (the truck would never come for it). Such a checkout opens no
// order and registers nobody.
#include <string>
#include <utility>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace garrison::frame {
class TargetMarker;
}

namespace garrison::world {
class ExitHoldZone;
class MoneyZone;
}  // namespace garrison::world

namespace garrison::soldiers {

class ActionPlacesManager;
class CheckoutUI;
class ExitWaitingQueue;
class Soldier;
class SoldierSpawner;

// One row of an order: how many soldiers of one rank. The count of soldiers
// registered so far is run time only: a copy (by construction or by
// assignment) starts at 0; a move keeps it.
struct SoldierRankReuiremenrt {
  int rankIndex = 0;
  int targetSoldierCount = 0;
  std::string rankSprite;  // the badge shown on the board
  int CurrentSoldierCount = 0;

  SoldierRankReuiremenrt() = default;
  SoldierRankReuiremenrt(int rank, int target, std::string sprite = {})
      : rankIndex(rank), targetSoldierCount(target), rankSprite(std::move(sprite)) {}
  SoldierRankReuiremenrt(const SoldierRankReuiremenrt& other)
      : rankIndex(other.rankIndex), targetSoldierCount(other.targetSoldierCount), rankSprite(other.rankSprite) {}
  SoldierRankReuiremenrt& operator=(const SoldierRankReuiremenrt& other) {
    rankIndex = other.rankIndex;
    targetSoldierCount = other.targetSoldierCount;
    rankSprite = other.rankSprite;
    CurrentSoldierCount = 0;
    return *this;
  }
  SoldierRankReuiremenrt(SoldierRankReuiremenrt&&) noexcept = default;
  SoldierRankReuiremenrt& operator=(SoldierRankReuiremenrt&&) noexcept = default;

  bool IsFull() const { return CurrentSoldierCount >= targetSoldierCount; }

  static void Reflect(engine::TypeBuilder<SoldierRankReuiremenrt>& t) {
    t.Field("rankIndex", &SoldierRankReuiremenrt::rankIndex)
        .Field("targetSoldierCount", &SoldierRankReuiremenrt::targetSoldierCount)
        .Field("rankSprite", &SoldierRankReuiremenrt::rankSprite);
  }
};

// An order template, or the order in force: its rows in board order. A copy
// copies every row (so its counts start at 0).
struct SoldierRequirements {
  std::vector<SoldierRankReuiremenrt> rankIndexes;

  // Soldiers asked for in all.
  int Count() const;

  static void Reflect(engine::TypeBuilder<SoldierRequirements>& t) {
    t.Field("rankIndexes", &SoldierRequirements::rankIndexes);
  }
};

class CheckoutActionPlace : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  // The spawner gives the truck; the manager's exit queue is the one the
  // retirees join (checked against leftQueue).
  void Construct(SoldierSpawner* spawner, ActionPlacesManager* manager);

  // Counts one soldier of this rank into the current order if a row still
  // wants one; false changes nothing.
  bool TryToRegister(int soldierRankIdex);
  // The soldier pays income × (its rank index + 1) bills into moneyZone,
  // spawned where it stands.
  void AddMoney(Soldier* soldier);
  // A soldier of the order has reached the truck.
  void SoldierArriveAtDespawn(Soldier* soldier);
  // Where retirees walk to: the truck's despawn point (null without one).
  engine::Transform* ExitPoint() const;
  // Soldiers in the exit queue.
  int LeftToDespawn() const;
  // A new order from template `defaultIndex`, or from a random one for -1.
  void CreateOrder(int defaultIndex);

  const SoldierRequirements& CurrentOrder() const { return currentOrder; }
  int LeftToGoToTheTruck() const { return leftToGoToTheTruck; }
  // This checkout's totals: orders completed, soldiers that reached the
  // truck. Each also goes to the run's tally (frame::RunTally), which only
  // the checkout feeds, so the run summary counts the same events.
  int OrdersCompleted() const { return _ordersCompleted; }
  int Retired() const { return _retired; }
  // Scene data accepted (declared checks and the checkout's own).
  bool Usable() const;

  // Every row of the current order is full.
  engine::Event<> OnOrderComplete;
  // A soldier was counted into the order.
  engine::Event<> OnOrderUpdated;

  static void Reflect(engine::TypeBuilder<CheckoutActionPlace>& t);
  GARRISON_TYPE_NAME(CheckoutActionPlace)

  // Scene data.
  engine::Ref<ExitWaitingQueue> leftQueue;
  engine::Ref<world::MoneyZone> moneyZone;
  int income = 0;
  engine::Ref<frame::TargetMarker> target;
  engine::Ref<world::ExitHoldZone> holdZone;
  std::vector<SoldierRequirements> soldierOrderRequirements;
  engine::Ref<CheckoutUI> checkoutUI;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CheckComplete();
  void ShowExitZone();
  void HideExitZone();
  void SetTarget(bool enabled);

  engine::Ref<SoldierSpawner> spawner;
  engine::Ref<ActionPlacesManager> _manager;
  SoldierRequirements currentOrder;
  int leftToGoToTheTruck = 0;
  int _ordersCompleted = 0;
  int _retired = 0;
  bool _sceneDataOk = true;
  // The exit zone's running grow or shrink.
  engine::tween::Tween _zoneTween;
};

}  // namespace garrison::soldiers
