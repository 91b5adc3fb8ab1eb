/*
 * Shows a short-lived text with the sum of recent gains, separately for coins and gold. A change
 * event reaches its handler, which passes that currency's last value, running sum, text and
 * routine to the shared OnChanged. OnChanged adds the gain and restarts ResetTextRoutine, which
 * pops the text in, waits and fades it out. Start must record the balances before it subscribes,
 * or the coins already held would show up as a gain.
 */
#include "game/ui/player_coins_counter.h"

#include <fmt/format.h>

#include "game/persistence/game_resources_controller.h"
#include "platform/engine/log.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(PlayerCoinsCounter);

namespace {

constexpr const char* kThousandsSuffix = "k <sprite=0>";
// The first, near-instant squash of the pop-in.
constexpr float kSquashScale = 0.25f;
constexpr float kSquashTime = 0.01f;

// `format` with every "{0}" replaced by `value`.
std::string FormatArgument(const std::string& format, int value) {
  const std::string number = std::to_string(value);
  std::string out;
  // At a match the index moves 2 here and 1 in the loop header, past all three characters, so
  // "+{0}" with 50 gives "+50". Near the end compare looks at fewer characters and simply does not
  // match.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The fade targets the text and the scaling targets its transform, so both have to be cleared.
void KillTweensOfText(engine::ui::Text* text) {
  engine::tween::KillTweensOf(text);
  engine::tween::KillTweensOf(text->transform());
}

}  // namespace

void PlayerCoinsCounter::Reflect(engine::TypeBuilder<PlayerCoinsCounter>& t) {
  t.Field("_text", &PlayerCoinsCounter::_text).Required()
      .Field("_GoldText", &PlayerCoinsCounter::_GoldText).Required()
      .Field("_textFormat", &PlayerCoinsCounter::_textFormat)
      .Field("_resetDelay", &PlayerCoinsCounter::_resetDelay)
      .Field("_animationDuration", &PlayerCoinsCounter::_animationDuration);
}

void PlayerCoinsCounter::Inject(engine::di::Context& context) { context.Call(this, &PlayerCoinsCounter::Construct); }

void PlayerCoinsCounter::Construct(persistence::GameResourcesController& resourcesController) {
  _resourcesController = &resourcesController;
}

int PlayerCoinsCounter::CurrentCoins() const { return _resourcesController ? _resourcesController->Coins() : 0; }
int PlayerCoinsCounter::CurrentGoldCoins() const {
  return _resourcesController ? _resourcesController->GoldBadges() : 0;
}

void PlayerCoinsCounter::Start() {
  _lastCoins = CurrentCoins();
  _lastGoldCoins = CurrentGoldCoins();
  for (engine::ui::Text* text : {_text.get(), _GoldText.get()})
    if (text) {
      engine::Color c = text->color();
      // Only the alpha changes: the text keeps its colour and stays invisible until the first
      // gain.
      c.a = 0;
      text->SetColor(c);
    }
  if (!_resourcesController) {
    engine::Log::Errorf("{}: no resources controller was injected; gains are not shown", name());
    return;
  }
  _resourcesController->OnCoinChanged.Subscribe(this, &PlayerCoinsCounter::Coins_OnValueChanged);
  _resourcesController->OnGoldCoinChanged.Subscribe(this, &PlayerCoinsCounter::OnGoldCoinChanged);
  _subscribed = true;
}

// Only a first frame subscribes: a counter switched off and on again stays silent.
void PlayerCoinsCounter::OnDisable() { Unsubscribe(); }

void PlayerCoinsCounter::Unsubscribe() {
  if (!_subscribed || !_resourcesController) return;
  _resourcesController->OnCoinChanged.Unsubscribe(this, &PlayerCoinsCounter::Coins_OnValueChanged);
  _resourcesController->OnGoldCoinChanged.Unsubscribe(this, &PlayerCoinsCounter::OnGoldCoinChanged);
  _subscribed = false;
}

void PlayerCoinsCounter::Coins_OnValueChanged() {
  OnChanged(CurrentCoins(), _lastCoins, _addedCoins, _text, resetCointTextRoutine);
}

void PlayerCoinsCounter::OnGoldCoinChanged() {
  OnChanged(CurrentGoldCoins(), _lastGoldCoins, _addedGoldCoins, _GoldText, resetGoldCointTextRoutine);
}

void PlayerCoinsCounter::OnChanged(int value, int& last, int& added, engine::Ref<engine::ui::Text>& text,
                                   engine::RoutineHandle& routine) {
  // Spending shows nothing but lowers the baseline: going from 100 to 40 and then to 70 counts as
  // a gain of 30. A sum already on show is left as it is.
  if (value < last) {
    last = value;
    return;
  }
  // Gains add up until the sum is reset: 100 to 150 to 170 shows 50 and then 70.
  added += value - last;
  last = value;
  // The earlier routine has to stop, or its wait would end early for the new text and hide it.
  StopRoutine(routine);
  // The gain stays in the sum even when the counter is inactive and no text can be started.
  if (!isActiveAndEnabled()) return;
  // The lambda holds added by reference, which works because both callers pass a member; a local
  // variable would be gone by the time it runs.
  routine = StartRoutine(ResetTextRoutine(text, added, [&added] { added = 0; }));
}

std::string PlayerCoinsCounter::GainText(int sum) const {
  // The configured format applies only below 1000; larger sums use the fixed suffix.
  if (sum < 1000) return FormatArgument(_textFormat, sum);
  const int thousands = sum / 1000;
  // Integer division cuts off instead of rounding, and a hundreds digit of 1 is dropped like a 0:
  // 1150 reads as 1k, 1250 as 1.2k and 1999 as 1.9k, each followed by the sprite tag.
  const int hundreds = sum % 1000 / 100;
  if (hundreds >= 2) return fmt::format("{}.{}{}", thousands, hundreds, kThousandsSuffix);
  return fmt::format("{}{}", thousands, kThousandsSuffix);
}

engine::Routine PlayerCoinsCounter::ResetTextRoutine(engine::Ref<engine::ui::Text> text, int sum,
                                                     std::function<void()> reset) {
  if (!text) co_return;
  // Clears a fade-out that may still be running from the previous gain, so it cannot hide the new
  // text.
  KillTweensOfText(text.get());
  engine::tween::DoScale(text->transform(), kSquashScale, kSquashTime);
  engine::tween::DoScale(text->transform(), 1.0f, _animationDuration).SetEase(engine::tween::Ease::OutBack);
  engine::tween::DoFade(text.get(), 1.0f, _animationDuration);
  text->SetText(GainText(sum));

  // The tweens are not awaited, so this delay counts from the start of the pop-in, not from its
  // end.
  co_await engine::WaitForSeconds(_resetDelay);
  // The text may have been destroyed during the wait, so it is checked again.
  if (!text) co_return;
  KillTweensOfText(text.get());
  // The sum is cleared only when the fade below completes, so a gain that arrives during the wait
  // or the fade-out still joins it.
  engine::tween::DoScale(text->transform(), 0.0f, _animationDuration).SetEase(engine::tween::Ease::InBack);
  // The reset clears this counter's sum: the fade goes with the counter.
  engine::tween::DoFade(text.get(), 0.0f, _animationDuration)
      .SetLink(gameObject())
      .OnComplete(std::move(reset));
}

}  // namespace garrison::ui
