/*
 * Accepted soldiers and arrivals at the truck drive one order at a time through a loop. Awake
 * judges the scene data once, and the result gates the calls that change an order, pay or count an
 * arrival. CreateOrder copies a template into currentOrder and sets leftToGoToTheTruck;
 * TryToRegister fills the copy's rows and ends in CheckComplete, which opens the exit zone.
 * SoldierArriveAtDespawn counts leftToGoToTheTruck down, and its last step calls CreateOrder
 * again. Both ways of moving the exit zone share _zoneTween, so the newer movement replaces the
 * older.
 */
#include "game/soldiers/checkout_action_place.h"

#include <cstddef>
#include <string>

#include "game/frame/run_tally.h"
#include "game/frame/target_marker.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/checkout_ui.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/world/hold_zone.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(CheckoutActionPlace);

namespace {
// The exit zone grows and shrinks in this time.
constexpr float kZoneScaleTime = 0.5f;
}  // namespace

int SoldierRequirements::Count() const {
  int count = 0;
  for (const SoldierRankReuiremenrt& row : rankIndexes) count = engine::i32::Add(count, row.targetSoldierCount);
  return count;
}

// NotEmpty is the one declared check here. An empty template list is refused through FieldsValid
// in Usable, which is why Awake has no test for it.
void CheckoutActionPlace::Reflect(engine::TypeBuilder<CheckoutActionPlace>& t) {
  t.Field("leftQueue", &CheckoutActionPlace::leftQueue)
      .Field("moneyZone", &CheckoutActionPlace::moneyZone)
      .Field("income", &CheckoutActionPlace::income)
      .Field("target", &CheckoutActionPlace::target)
      .Field("holdZone", &CheckoutActionPlace::holdZone)
      .Field("soldierOrderRequirements", &CheckoutActionPlace::soldierOrderRequirements).NotEmpty()
      .Field("checkoutUI", &CheckoutActionPlace::checkoutUI);
}

void CheckoutActionPlace::Inject(engine::di::Context& context) {
  Construct(context.TryResolve<SoldierSpawner>(), context.TryResolve<ActionPlacesManager>());
}

// Awake compares leftQueue with this manager's exit queue, so the manager has to be set by then;
// with a null manager that comparison is skipped.
void CheckoutActionPlace::Construct(SoldierSpawner* spawnerIn, ActionPlacesManager* manager) {
  spawner = spawnerIn;
  _manager = manager;
}

void CheckoutActionPlace::Awake() {
  // Records a fault and lets Awake carry on, so one run can report several. Nothing sets
  // _sceneDataOk back to true.
  auto problem = [this](const std::string& field, const std::string& what) {
    engine::Log::Errorf("{}: {} {}; the checkout opens no order", name(), field, what);
    _sceneDataOk = false;
  };

  // A missing board counts as zero items, so a template with at least one row is refused without
  // it.
  const std::size_t boardItems = checkoutUI ? checkoutUI->checkoutItemUIs.size() : 0;
  for (std::size_t i = 0; i < soldierOrderRequirements.size(); ++i) {
    const std::size_t rows = soldierOrderRequirements[i].rankIndexes.size();
    if (rows <= boardItems) continue;
    if (!checkoutUI)
      problem("checkoutUI", "is not set, and soldierOrderRequirements[" + std::to_string(i) + "] has " +
                                std::to_string(rows) + " rows to show");
    else
      problem("checkoutUI", "has " + std::to_string(boardItems) + " items in checkoutItemUIs, fewer than the " +
                                std::to_string(rows) + " rows of soldierOrderRequirements[" + std::to_string(i) + "]");
    // One message about the board is enough, so the first template that does not fit ends the
    // search.
    break;
  }

  ExitWaitingQueue* joined = _manager ? _manager->GetExitQueue() : nullptr;
  if (_manager && leftQueue.get() != joined)
    problem("leftQueue", "(\"" + (leftQueue ? leftQueue->name() : std::string("none")) +
                             "\") is not the exit queue the retirees join (the action places manager's exitQueue, \"" +
                             (joined ? joined->name() : std::string("none")) + "\")");

  if (leftQueue) {
    const int batch = leftQueue->AutoPopAmount();
    // Unlike the board check, this one names each template that is too small. With a batch of 3, a
    // total of 2 is reported and a total of 3 passes.
    for (std::size_t i = 0; i < soldierOrderRequirements.size(); ++i) {
      const int count = soldierOrderRequirements[i].Count();
      if (count >= batch) continue;
      problem("soldierOrderRequirements[" + std::to_string(i) + "]",
              "asks for " + std::to_string(count) + " soldiers, fewer than leftQueue's AutoPopAmount (" +
                  std::to_string(batch) + "), so the truck would never come for it");
    }
  }
}

void CheckoutActionPlace::Start() { CreateOrder(0); }

bool CheckoutActionPlace::Usable() const { return _sceneDataOk && FieldsValid(); }

void CheckoutActionPlace::CreateOrder(int defaultIndex) {
  if (!Usable()) return;
  const int templates = static_cast<int>(soldierOrderRequirements.size());
  const int index = defaultIndex == -1 ? engine::Random::Range(0, templates) : defaultIndex;
  // With three templates, 3 and -2 are both refused here; only -1 asks for a draw.
  if (index < 0 || index >= templates) {
    engine::Log::Errorf("{}: CreateOrder({}) with {} order templates; the order stays as it was", name(),
                        defaultIndex, templates);
    return;
  }
  // Copying sets the row counts to 0, so drawing the same template twice in a row starts afresh,
  // and registering never alters the template.
  currentOrder = soldierOrderRequirements[static_cast<std::size_t>(index)];
  leftToGoToTheTruck = currentOrder.Count();
  if (checkoutUI) {
    checkoutUI->SetCheckOutQuote(currentOrder);
    checkoutUI->ResetCheckMarks();
  }
  HideExitZone();
}

// Returns after the first row that takes the soldier, so one call counts one soldier once. With
// rows asking for one and then two of rank 2, the first offer fills row 0, the next two fill row 1
// and a fourth gets false.
bool CheckoutActionPlace::TryToRegister(int soldierRankIdex) {
  if (!Usable()) return false;
  auto& rows = currentOrder.rankIndexes;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SoldierRankReuiremenrt& row = rows[i];
    if (row.rankIndex != soldierRankIdex || row.IsFull()) continue;
    ++row.CurrentSoldierCount;
    if (row.CurrentSoldierCount == row.targetSoldierCount && checkoutUI)
      checkoutUI->SetCheckMark(static_cast<int>(i));
    // Subscribers run before the board's numbers are rewritten and before completion is tested;
    // CurrentOrder already holds the new count.
    OnOrderUpdated.Invoke();
    if (checkoutUI) checkoutUI->SetCheckOutQuote(currentOrder);
    CheckComplete();
    return true;
  }
  return false;
}

// Reached only after a row has accepted a soldier. A full order accepts nobody, so the part after
// the loop cannot run twice for one order.
void CheckoutActionPlace::CheckComplete() {
  for (const SoldierRankReuiremenrt& row : currentOrder.rankIndexes)
    if (!row.IsFull()) return;
  ++_ordersCompleted;
  frame::RunTally::Current().AddOrderCompleted();
  OnOrderComplete.Invoke();
  SetTarget(true);
  ShowExitZone();
}

void CheckoutActionPlace::AddMoney(Soldier* soldier) {
  if (!Usable() || !soldier) return;
  if (!moneyZone) {
    engine::Log::Errorf("{}: moneyZone is not set; a retiree's payment is lost", name());
    return;
  }
  const SoldierExperienceController* experience = soldier->ExperienceController();
  // A soldier without an experience controller pays as rank 0, which is the income once.
  const int rank = experience ? experience->RankIndex() : 0;
  moneyZone->AddMoney(engine::i32::Mul(income, engine::i32::Add(rank, 1)), soldier->transform(), 1);
}

void CheckoutActionPlace::SoldierArriveAtDespawn(Soldier* /*soldier*/) {
  if (!Usable()) return;
  ++_retired;
  frame::RunTally::Current().AddRetired();
  // The value before the decrement is tested: for an order of two, the first arrival sees 2 and
  // stops, the second sees 1 and closes the order.
  const int before = leftToGoToTheTruck--;
  if (before != 1) return;
  if (MilitaryTruck* truck = spawner ? spawner->Truck() : nullptr) truck->AllowToMoveAway = true;
  if (holdZone) holdZone->SoldierSendComplete();
  SetTarget(false);
  CreateOrder(-1);
}

engine::Transform* CheckoutActionPlace::ExitPoint() const {
  MilitaryTruck* truck = spawner ? spawner->Truck() : nullptr;
  return truck ? truck->SoldierDespawnPoint.get() : nullptr;
}

// Differs from leftToGoToTheTruck, which falls only when a soldier arrives at the truck.
int CheckoutActionPlace::LeftToDespawn() const { return leftQueue ? leftQueue->Count() : 0; }

void CheckoutActionPlace::SetTarget(bool enabled) {
  if (target) target->SetEnabled(enabled);
}

void CheckoutActionPlace::ShowExitZone() {
  if (!holdZone) return;
  _zoneTween.Kill();
  // The callback keeps its own reference and tests it, because it runs only when the growth ends.
  engine::Ref<world::ExitHoldZone> zone = holdZone;
  _zoneTween = engine::tween::DoScale(zone->transform(), 1.0f, kZoneScaleTime).SetLink(this).OnComplete([zone] {
    if (zone) zone->SetActiveHoldZone(true);
  });
}

void CheckoutActionPlace::HideExitZone() {
  if (!holdZone) return;
  // A growth still running must not switch the trigger on for the new order.
  _zoneTween.Kill();
  // The trigger goes off before the shrink starts, so a zone still visible on screen no longer
  // reacts.
  holdZone->SetActiveHoldZone(false);
  _zoneTween = engine::tween::DoScale(holdZone->transform(), 0.0f, kZoneScaleTime).SetLink(this);
}

}  // namespace garrison::soldiers
