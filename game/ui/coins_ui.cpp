/*
 * Keeps two HUD texts in step with the resources controller. Construct has to run before Init,
 * which writes both totals once and then subscribes; from there each change event makes the panel
 * read the total again and rewrite its text. OnDestroy undoes the subscriptions.
 */
#include "game/ui/coins_ui.h"

#include "game/persistence/game_resources_controller.h"
#include "game/ui/num_scaler.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(CoinsUI);

void CoinsUI::Reflect(engine::TypeBuilder<CoinsUI>& t) {
  t.Base<BaseUIBehaviour>().Field("coinsText", &CoinsUI::coinsText).Required().Field("goldBadgesText", &CoinsUI::goldBadgesText).Required();
}

void CoinsUI::Construct(persistence::GameResourcesController& resourcesController) {
  _resourcesController = &resourcesController;
}

void CoinsUI::Init() {
  BaseUIBehaviour::Init();
  if (!_resourcesController) {
    engine::Log::Errorf("{}: no resources controller was injected; the totals stay as they are", name());
    return;
  }
  // Written by hand first, because the events only report later changes.
  SetCoinsText();
  OnGoldCoinChanged();
  _resourcesController->OnCoinChanged.Subscribe(this, &CoinsUI::SetCoinsText);
  _resourcesController->OnGoldCoinChanged.Subscribe(this, &CoinsUI::OnGoldCoinChanged);
  subscribed_ = true;
}

// The controller lives for the whole run; a panel that goes first lets go of it.
void CoinsUI::OnDestroy() {
  // Without a completed Init there is nothing to undo, and the controller pointer may be null.
  if (!subscribed_) return;
  _resourcesController->OnCoinChanged.Unsubscribe(this, &CoinsUI::SetCoinsText);
  _resourcesController->OnGoldCoinChanged.Unsubscribe(this, &CoinsUI::OnGoldCoinChanged);
  subscribed_ = false;
}

void CoinsUI::SetCoinsText() {
  // The text is made from the controller's current total, so a repeated call does no harm; 1200
  // shows as "1.2k".
  if (coinsText && _resourcesController) coinsText->SetText(NumScaler::IntToText(_resourcesController->Coins()));
}

void CoinsUI::OnGoldCoinChanged() {
  if (goldBadgesText && _resourcesController)
    goldBadgesText->SetText(NumScaler::IntToText(_resourcesController->GoldBadges()));
}

void CoinsUI::Inject(engine::di::Context& c) { c.Call(this, &CoinsUI::Construct); }

}  // namespace garrison::ui
