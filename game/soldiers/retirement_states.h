#pragma once
// A retiree's last two states. The activity choice creates the queue state
// once the checkout has counted the soldier into its order: it waits in the
// exit queue (the action places manager's), which the exit hold zone pops
// while the player salutes, also before the soldier has reached its slot.
// Its own pop starts the walk: the soldier pays income × (rank index + 1)
// where it stands, walks to the truck's despawn point, tells the checkout and
// goes back to the pool, keeping the walk state until its next life.
//
// As in every state, a left state ignores late calls: neither handler touches
// the slot, the checkout or the soldier after its state was left.
#include "game/soldiers/soldier_states.h"

namespace garrison::soldiers {

class CheckoutActionPlace;

class SoldierRetirementQueueState : public SoldierQueueTypeState {
 public:
  SoldierRetirementQueueState(Soldier* context, CheckoutActionPlace* checkout);
  void StateEnter() override;
  const char* Name() const override { return "SoldierRetirementQueueState"; }
  CheckoutActionPlace* Checkout() const { return checkoutActionPlace.get(); }

 protected:
  void OnPicked(QueuePoint* point) override;

 private:
  engine::Ref<CheckoutActionPlace> checkoutActionPlace;
};

class SoldierRetirementActionState : public SoldierBaseBehaviourState {
 public:
  SoldierRetirementActionState(Soldier* context, CheckoutActionPlace* checkout);
  void StateEnter() override;
  void StateExit() override;
  const char* Name() const override { return "SoldierRetirementActionState"; }

 private:
  void OnArrived();

  engine::Ref<CheckoutActionPlace> checkoutActionPlace;
  engine::SubscriptionId arrival_ = 0;
};

}  // namespace garrison::soldiers
