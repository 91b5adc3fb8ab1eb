/*
 * Runs a burst as nested routines: Animate starts Burst, which waits, spawns the copies under the
 * target, hands one Coin routine per copy to WaitAll and then runs the completion. Each Coin pops
 * its copy out, flies it to the target and destroys it. A routine can outlive the objects it uses,
 * so each is checked again after a wait.
 */
#include "game/ui/coins_animator.h"

#include <vector>

#include "game/frame/extensions.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/scene/instantiate.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/screen.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(CoinsAnimator);

void CoinsAnimator::Reflect(engine::TypeBuilder<CoinsAnimator>& t) {
  t.Field("target", &CoinsAnimator::target)
      .Field("coinPrefab", &CoinsAnimator::coinPrefab).Required()
      .Field("delayBeforeAnimate", &CoinsAnimator::delayBeforeAnimate)
      .Field("popUpRadius", &CoinsAnimator::popUpRadius)
      .Field("popUpTime", &CoinsAnimator::popUpTime)
      .Field("popUpEase", &CoinsAnimator::popUpEase)
      .Field("moveSpeed", &CoinsAnimator::moveSpeed)
      .Field("moveDelay", &CoinsAnimator::moveDelay)
      .Field("moveEase", &CoinsAnimator::moveEase)
      .Field("pupUpScaleFromTo", &CoinsAnimator::pupUpScaleFromTo)
      .Field("popIpScaleEase", &CoinsAnimator::popIpScaleEase);
}

float CoinsAnimator::GetScreenWidthCoefficient() {
  return static_cast<float>(engine::ui::Screen::width()) / kReferenceScreenWidth;
}

void CoinsAnimator::Animate(const engine::Vector3& spawnPosition, std::function<void()> onComplete) {
  StartRoutine(Burst(spawnPosition, std::move(onComplete)));
}

// The parameters are taken by value because the routine goes on after Animate has returned; a
// reference to the caller's position could dangle by then.
engine::Routine CoinsAnimator::Burst(engine::Vector3 spawnPosition, std::function<void()> onComplete) {
  co_await engine::WaitForSecondsRealtime(delayBeforeAnimate);
  if (!target) engine::Log::Errorf("{}: target is not set; the burst only runs its completion", name());
  if (target && coinPrefab) {
    std::vector<engine::Routine> coins;
    for (int i = 0; i < kCoinsPerBurst; ++i) {
      engine::GameObject* coin = engine::Instantiate(coinPrefab->gameObject(), target.get());
      coin->transform()->SetPosition(spawnPosition);
      // All copies appear at once, but the waits of 1 to 10 frames make them leave one after
      // another.
      coins.push_back(Coin(engine::Ref<engine::Transform>(coin->transform()), i + 1, spawnPosition));
    }
    co_await frame::Extensions::WaitAll(this, std::move(coins));
  }
  // Also reached when the target or the prefab is missing, so a caller waiting for the burst still
  // goes on. Calling an empty std::function would throw.
  if (onComplete) onComplete();
}

engine::Routine CoinsAnimator::Coin(engine::Ref<engine::Transform> coin, int frames, engine::Vector3 spawnPosition) {
  for (int f = 0; f < frames; ++f) co_await engine::NextFrame();
  if (!coin) co_return;
  const float widthCoefficient = GetScreenWidthCoefficient();

  const engine::Vector2 disc = engine::Random::insideUnitCircle() * popUpRadius * widthCoefficient;
  coin->SetPosition(spawnPosition);
  engine::tween::DoMove(coin.get(), spawnPosition + engine::Vector3{disc.x, disc.y, 0}, popUpTime).SetEase(popUpEase);
  co_await engine::WaitForSeconds(popUpTime);
  if (!coin) co_return;

  // Lasts twice the pop-up time and is not awaited, so it runs on beside the flight.
  engine::tween::DoScale(coin.get(), pupUpScaleFromTo.y, 2 * popUpTime)
      .From(pupUpScaleFromTo.x)
      .SetEase(popIpScaleEase);

  // Read once, after the pop-up: a target that moves later is not followed. Without a target the
  // distance is 0.
  const engine::Vector3 destination = target ? target->position() : coin->position();
  const float speed = moveSpeed * widthCoefficient;
  // 900 px at 1800 px/s take 0.5 s; a speed of 0 gives a duration of 0 instead of a division by
  // zero.
  const float duration = speed > 0 ? engine::Distance(coin->position(), destination) / speed : 0.0f;
  engine::tween::DoMove(coin.get(), destination, duration).SetEase(moveEase).SetDelay(moveDelay);
  co_await engine::WaitForSeconds(duration + moveDelay);
  if (coin) engine::Destroy(coin->gameObject());
}

}  // namespace garrison::ui
