/*
 * Takes a retiree from the exit queue to the truck in two states that hand the checkout on from
 * one to the next. The pop of the soldier's own slot swaps the queue state for the action state,
 * which pays, subscribes to the mover's arrival event and starts the walk. Arrival ends the
 * subscription, reports to the checkout and despawns the soldier.
 */
#include "game/soldiers/retirement_states.h"

#include <memory>

#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_move_controller.h"
#include "platform/engine/transform.h"

namespace garrison::soldiers {

SoldierRetirementQueueState::SoldierRetirementQueueState(Soldier* context, CheckoutActionPlace* checkout)
    : SoldierQueueTypeState(context), checkoutActionPlace(checkout) {}

void SoldierRetirementQueueState::StateEnter() {
  ActionPlacesManager* manager = Context()->ActionPlacesManager();
  GetInQueue(manager ? manager->GetExitQueue() : nullptr);
}

void SoldierRetirementQueueState::OnPicked(QueuePoint* point) {
  // The pop of another slot only sends this soldier to its own slot's position again.
  if (point != queuePoint.get()) {
    UpdateTargetPosition(queuePoint.get());
    return;
  }
  // This replaces the current state, so nothing after it touches the members.
  Context()->SetCurrentState(std::make_unique<SoldierRetirementActionState>(Context(), checkoutActionPlace.get()));
}

SoldierRetirementActionState::SoldierRetirementActionState(Soldier* context, CheckoutActionPlace* checkout)
    : SoldierBaseBehaviourState(context), checkoutActionPlace(checkout) {}

void SoldierRetirementActionState::StateEnter() {
  Soldier* soldier = Context();
  CheckoutActionPlace* checkout = checkoutActionPlace.get();
  // Without a checkout the soldier neither pays nor walks, and stays in this state.
  if (!checkout) return;
  // Paid on leaving the queue, at the rank the soldier has now.
  checkout->AddMoney(soldier);
  SoldierMoveController* mover = soldier->MoveController();
  engine::Transform* exit = checkout->ExitPoint();
  // The payment has already been made when a missing mover or exit point stops the walk here.
  if (!mover || !exit) return;
  mover->SetAvoidancePriority(checkout->LeftToDespawn());
  // Listening before the walk starts, so a soldier that already stands at
  // the truck still arrives (the walker reports such an arrival at once).
  arrival_ = mover->OnDestinationTarget.Subscribe([this] { OnArrived(); });
  mover->SetTarget(exit->position());
}

void SoldierRetirementActionState::StateExit() {
  // Zero means no subscription: the walk never started or the arrival has already been handled.
  if (!arrival_) return;
  if (SoldierMoveController* mover = Context() ? Context()->MoveController() : nullptr)
    mover->OnDestinationTarget.Unsubscribe(arrival_);
  arrival_ = 0;
}

void SoldierRetirementActionState::OnArrived() {
  if (SoldierMoveController* mover = Context() ? Context()->MoveController() : nullptr)
    mover->OnDestinationTarget.Unsubscribe(arrival_);
  // Cleared so that a later StateExit does not unsubscribe a second time.
  arrival_ = 0;
  if (Exited()) return;
  Soldier* soldier = Context();
  if (!soldier) return;
  // The checkout hears of the arrival before the soldier goes back to the pool.
  if (CheckoutActionPlace* checkout = checkoutActionPlace.get()) checkout->SoldierArriveAtDespawn(soldier);
  soldier->Despawn();
}

}  // namespace garrison::soldiers
