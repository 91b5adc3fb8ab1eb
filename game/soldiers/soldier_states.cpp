/*
 * Drives a soldier from queue to queue and on to a place. GetInQueue ties a state to its queue,
 * UpdateTargetPosition ties it to the soldier's mover, and the two handlers answer pops and
 * arrivals. Both kinds of subscription belong to the state and are dropped in StateExit. The
 * search state holds no subscriptions: it asks the manager for a successor while being entered.
 */
#include "game/soldiers/soldier_states.h"

#include <algorithm>
#include <memory>

#include "game/soldiers/action_places.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/retirement_states.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/paths/curve_path.h"

namespace garrison::soldiers {

namespace {
// A soldier just taken from a queue.
constexpr int kPickedPriority = 100;
}  // namespace

SoldierBaseBehaviourState::SoldierBaseBehaviourState(Soldier* context) : context_(context) {}
SoldierBaseBehaviourState::~SoldierBaseBehaviourState() = default;
Soldier* SoldierBaseBehaviourState::Context() const { return context_.get(); }
void SoldierBaseBehaviourState::SetContext(Soldier* context) { context_ = context; }

// ---------------------------------------------------------------- queue states

void SoldierQueueTypeState::GetInQueue(WaitingQueue* queue) {
  waitingQueue = queue;
  // With no queue there is no slot and no subscription, so no pop or arrival can move the soldier
  // on.
  if (!queue) return;
  removedSubscription_ = queue->OnRemoved.Subscribe([this](QueuePoint* point) { OnRemoved(point); });
  queuePoint = queue->Add(Context());
  if (!queuePoint) return;
  UpdateTargetPosition(queuePoint.get());  // walks there at the slot's priority
}

int SoldierQueueTypeState::SlotIndex() const { return waitingQueue->IndexOf(queuePoint.get()); }

void SoldierQueueTypeState::UpdateTargetPosition(QueuePoint* point) {
  SoldierMoveController* mover = Context()->MoveController();
  if (!mover || !point) return;
  engine::Transform* at = point->transform();
  mover->SetTarget(at->position(), at->rotation());
  // The mover adds another 50, so the head slot (index 0) walks at 100 and the next one at 101.
  mover->SetAvoidancePriority(SlotIndex() + 50);
  if (!mover->IsOnTarget()) point->State = QueuePoint::PointState::Free;
  // Subscribe returns the id only after the lambda is built, so the two share it through a
  // pointer. Subscribing after SetTarget misses nothing: the turning form reports on a later frame
  // even when the soldier already stands there.
  auto id = std::make_shared<engine::SubscriptionId>(0);
  *id = mover->OnDestinationTarget.Subscribe([this, id] { MoveController_OnDestinationTarget(*id); });
  // A pop during the walk adds a second id before the first has fired, hence a list.
  arrivalSubscriptions_.push_back(*id);
}

// Fires once for each subscription. The id comes by value, so it stays valid even if unsubscribing
// destroys the lambda that held the shared one.
void SoldierQueueTypeState::MoveController_OnDestinationTarget(engine::SubscriptionId id) {
  if (SoldierMoveController* mover = Context() ? Context()->MoveController() : nullptr)
    mover->OnDestinationTarget.Unsubscribe(id);
  std::erase(arrivalSubscriptions_, id);
  if (Exited()) return;
  if (queuePoint) queuePoint->State = QueuePoint::PointState::Ready;
}

// Runs for every pop, whoever owned the slot. The priority goes straight to the agent, without the
// mover's extra 50, and before OnPicked, where a soldier that stays gets its slot priority back.
void SoldierQueueTypeState::OnRemoved(QueuePoint* point) {
  if (Exited()) return;
  if (SoldierMoveController* mover = Context()->MoveController())
    if (auto* agent = mover->Agent()) agent->SetAvoidancePriority(kPickedPriority);
  OnPicked(point);
}

// Leaves the next state as the only one of the two waiting for the soldier's arrival.
void SoldierQueueTypeState::StateExit() {
  if (waitingQueue) waitingQueue->OnRemoved.Unsubscribe(removedSubscription_);
  if (SoldierMoveController* mover = Context() ? Context()->MoveController() : nullptr)
    for (engine::SubscriptionId id : arrivalSubscriptions_) mover->OnDestinationTarget.Unsubscribe(id);
  arrivalSubscriptions_.clear();
}

// ---------------------------------------------------------------- the recruit's road

void SoldierSpawnedState::StateEnter() {
  Context()->SetCurrentState(std::make_unique<SoldierDocumentCheckState>(Context()));
}

void SoldierDocumentCheckState::StateEnter() {
  ActionPlacesManager* manager = Context()->ActionPlacesManager();
  GetInQueue(manager ? manager->GetDocumentQueue() : nullptr);
}

void SoldierDocumentCheckState::OnPicked(QueuePoint* point) {
  if (point != queuePoint.get()) {
    UpdateTargetPosition(queuePoint.get());
    return;
  }
  Context()->SetCurrentState(std::make_unique<SoldierGetUniformState>(Context()));
}

void SoldierGetUniformState::StateEnter() {
  ActionPlacesManager* manager = Context()->ActionPlacesManager();
  GetInQueue(manager ? manager->GetUniformQueue() : nullptr);
}

void SoldierGetUniformState::OnPicked(QueuePoint* point) {
  // Placed before the comparison, so another soldier's pop also asks this badge to show; the icon
  // is set only on the own pop.
  Context()->ShowRankUI();
  if (point != queuePoint.get()) {
    UpdateTargetPosition(queuePoint.get());
    return;
  }
  Context()->UpdateRankIcon();
  Context()->SetCurrentState(std::make_unique<SoldierSearchForActivityState>(Context()));
}

void SoldierSearchForActivityState::StateEnter() {
  Soldier* soldier = Context();
  ActionPlacesManager* manager = soldier->ActionPlacesManager();
  SoldierExperienceController* experience = soldier->ExperienceController();
  if (!manager) return;
  // Retirement comes first: a soldier the current order still wants is
  // counted into it here and goes to the exit queue.
  std::unique_ptr<SoldierBaseBehaviourState> next;
  if (CheckoutActionPlace* checkout = manager->GetCheckoutActionPlace();
      checkout && checkout->TryToRegister(experience ? experience->RankIndex() : 0)) {
    next = std::make_unique<SoldierRetirementQueueState>(soldier, checkout);
  } else if (manager->HasOpenActivities() && experience && !experience->InterestQueue().empty()) {
    auto& list = experience->GetActivityPrioQueue();
    ActionPlace* chosen = list.front().actionPlace.get();
    // Clearing comes before marking, or the new mark would be wiped too.
    experience->SetAllUnused();
    list.front().wasUsedResently = true;
    if (chosen) next = chosen->GetActionPointInterestState(soldier);
  } else if (ActionPlace* fallback = manager->GetDefaultActionPlace()) {
    next = fallback->GetActionPointInterestState(soldier);
  }
  // Without a successor the soldier remains in this state.
  if (next) soldier->SetCurrentState(std::move(next));
}

}  // namespace garrison::soldiers
