/*
 * Supplies the concrete tutorial stages, each of which ties completion to one event of a world
 * object. The base stage calls SubscribeCompleteCondition when its routine starts, and CompleteOn
 * holds the connection until the stage completes. UnlockStage can also complete by timer, and
 * TrainTroopsStage finds its event through an injected manager.
 */
#include "game/tutorial/tutorial_stages.h"

#include <memory>

#include "game/items/interaction_stack.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/ui/menu_ui.h"
#include "game/world/hold_zone.h"
#include "game/world/money_zone.h"
#include "game/world/object_identifier_so.h"
#include "game/world/training_zone.h"
#include "game/world/unlocker_zone.h"
#include "platform/engine/log.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(CarryStage);
GARRISON_REGISTER_COMPONENT(MoneyStage);
GARRISON_REGISTER_COMPONENT(UnlockStage);
GARRISON_REGISTER_COMPONENT(EndlessStage);

void CarryStage::Reflect(engine::TypeBuilder<CarryStage>& t) {
  t.Base<TutorialStage>().Field("interactable", &CarryStage::interactable).Required();
}

void MoneyStage::Reflect(engine::TypeBuilder<MoneyStage>& t) {
  t.Base<TutorialStage>().Field("zone", &MoneyStage::zone).Required();
}

void UnlockStage::Reflect(engine::TypeBuilder<UnlockStage>& t) {
  t.Base<TutorialStage>().Field("unlocker", &UnlockStage::unlocker).Required();
}

void EndlessStage::Reflect(engine::TypeBuilder<EndlessStage>& t) { t.Base<TutorialStage>(); }

void CarryStage::SubscribeCompleteCondition() {
  // With no interactable nothing is attached: the guidance still shows after the delay, but the
  // stage waits until something else calls CompleteStage.
  if (interactable) CompleteOn(interactable->OnTaken);
}

void MoneyStage::SubscribeCompleteCondition() {
  if (zone) CompleteOn(zone->OnTaken);
}

void UnlockStage::Inject(engine::di::Context& c) { c.Call(this, &UnlockStage::Construct); }

void UnlockStage::Construct(ui::MenuUI& menu, persistence::GameUnlocksController& unlocks) {
  // The base keeps the menu, which it needs to reach the tutorial panel.
  TutorialStage::Construct(menu);
  unlocksController = &unlocks;
}

// Picks between two ways to complete. If the unlock already happened, the stage finishes after its
// delay and does not depend on OnUnlocked being raised again; otherwise it waits for that event.
void UnlockStage::SubscribeCompleteCondition() {
  if (!unlocker) return;
  if (AlreadyUnlocked())
    StartRoutine(Complete());
  else
    CompleteOn(unlocker->OnUnlocked);
}

// Expects a non-null unlocker, which the caller has checked. A missing controller, identifier or
// node counts as not unlocked, so the stage falls back to listening.
bool UnlockStage::AlreadyUnlocked() const {
  if (!unlocksController || !unlocker->Identifier()) return false;
  std::shared_ptr<persistence::UnlockNode> node;
  return unlocksController->Nodes().TryGetValue(unlocker->Identifier()->UniqueId(), node) && node &&
         node->IsUnlocked.Value();
}

engine::Routine UnlockStage::Complete() {
  co_await engine::WaitForSeconds(delay);
  CompleteStage();
}

GARRISON_REGISTER_COMPONENT(TrainingStage);

void TrainingStage::Reflect(engine::TypeBuilder<TrainingStage>& t) {
  t.Base<TutorialStage>().Field("zone", &TrainingStage::zone).Required();
}

void TrainingStage::SubscribeCompleteCondition() {
  if (zone) CompleteOn(zone->OnYell);
}

GARRISON_REGISTER_COMPONENT(HoldStage);

void HoldStage::Reflect(engine::TypeBuilder<HoldStage>& t) {
  t.Base<TutorialStage>().Field("zone", &HoldStage::zone).Required();
}

void HoldStage::SubscribeCompleteCondition() {
  // FilledEvent() is virtual, so a zone kind can hand out its own event; subscribing to OnFilled
  // directly would miss it.
  if (zone) CompleteOn(zone->FilledEvent());
}

GARRISON_REGISTER_COMPONENT(TrainTroopsStage);

void TrainTroopsStage::Reflect(engine::TypeBuilder<TrainTroopsStage>& t) { t.Base<TutorialStage>(); }

void TrainTroopsStage::Inject(engine::di::Context& c) {
  // The menu is required, while the manager may be absent; that case is reported when the stage
  // subscribes.
  Construct(c.Resolve<ui::MenuUI>(), c.TryResolve<soldiers::ActionPlacesManager>());
}

void TrainTroopsStage::Construct(ui::MenuUI& menu, soldiers::ActionPlacesManager* manager) {
  TutorialStage::Construct(menu);
  actionPlacesManager = manager;
}

// Looks the checkout up at subscription time, not at injection. A missing manager and a manager
// without a checkout give different error texts, and in both cases the stage stays incomplete
// while its guidance still runs.
void TrainTroopsStage::SubscribeCompleteCondition() {
  soldiers::CheckoutActionPlace* checkout =
      actionPlacesManager ? actionPlacesManager->GetCheckoutActionPlace() : nullptr;
  if (!checkout) {
    engine::Log::Errorf("{}: no {}; the stage never completes", name(),
                        actionPlacesManager ? "CheckoutActionPlace on the action places manager"
                                            : "action places manager in the container");
    return;
  }
  CompleteOn(checkout->OnOrderComplete);
}

}  // namespace garrison::tutorial
