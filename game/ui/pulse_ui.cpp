/*
 * Plays a scale pulse on a list of objects, set off by changes in the coins or the player level.
 * The two derived components subscribe while enabled and end up in the shared Pulse; the coin one
 * first compares the balance with the last one it saw. Both need their controller injected before
 * they are enabled, and without one they log an error and stay idle.
 */
#include "game/ui/pulse_ui.h"

#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(PulseUI);
GARRISON_REGISTER_COMPONENT(CoinsPulseUI);
GARRISON_REGISTER_COMPONENT(RankPulseUI);

void PulseUI::Reflect(engine::TypeBuilder<PulseUI>& t) {
  t.Field("pulseObjects", &PulseUI::pulseObjects)
      .Field("pulseMinMax", &PulseUI::pulseMinMax)
      .Field("pulseDuration", &PulseUI::pulseDuration);
}

void PulseUI::Pulse() {
  // Two sequences must not drive the same scales at once, so the old one ends first.
  sequence.Kill();
  sequence = engine::tween::NewSequence();
  for (const engine::Ref<engine::Transform>& object : pulseObjects) {
    // An empty slot in the list is skipped and the rest still pulse.
    if (!object) continue;
    sequence.Join(engine::tween::DoScale(object.get(), pulseMinMax.y, pulseDuration)
                      .From(pulseMinMax.x)
                      .SetEase(engine::tween::Ease::OutElastic));
  }
}

void CoinsPulseUI::Awake() {
  if (!_resourcesController) engine::Log::Errorf("{}: no resources controller was injected; it never pulses", name());
}

// Both events share one handler. After a badge change the coins compare equal, so nothing pulses.
void CoinsPulseUI::OnEnable() {
  if (!_resourcesController) return;
  _resourcesController->OnCoinChanged.Subscribe(this, &CoinsPulseUI::OnCoinsChanged);
  _resourcesController->OnGoldCoinChanged.Subscribe(this, &CoinsPulseUI::OnCoinsChanged);
}

void CoinsPulseUI::Start() {
  // Without this baseline, a first purchase from 500 down to 400 would look like a rise from 0.
  if (_resourcesController) previousCoinsCount = _resourcesController->Coins();
}

void CoinsPulseUI::OnDisable() {
  if (!_resourcesController) return;
  _resourcesController->OnCoinChanged.Unsubscribe(this, &CoinsPulseUI::OnCoinsChanged);
  _resourcesController->OnGoldCoinChanged.Unsubscribe(this, &CoinsPulseUI::OnCoinsChanged);
}

// Subscriptions exist only when a controller was injected, so it is used here unchecked.
void CoinsPulseUI::OnCoinsChanged() {
  const int coins = _resourcesController->Coins();
  if (coins > previousCoinsCount) Pulse();
  // Stored after a fall too: going 100, 40, 60 pulses on the last step.
  previousCoinsCount = coins;
}

void RankPulseUI::Awake() {
  if (!progressController) engine::Log::Errorf("{}: no progress controller was injected; it never pulses", name());
}

void RankPulseUI::OnEnable() {
  if (progressController) progressController->OnProgressChanged.Subscribe(this, &RankPulseUI::OnProgressChanged);
}

void RankPulseUI::OnDisable() {
  if (progressController) progressController->OnProgressChanged.Unsubscribe(this, &RankPulseUI::OnProgressChanged);
}

void CoinsPulseUI::Inject(engine::di::Context& c) { c.Call(this, &CoinsPulseUI::Construct); }

void RankPulseUI::Inject(engine::di::Context& c) { c.Call(this, &RankPulseUI::Construct); }

}  // namespace garrison::ui
