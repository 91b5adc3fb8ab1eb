/*
 * Plays whole bursts on a real engine with fixed timings and counts the coins by the children of
 * the target. Each test looks twice: soon after the spawn, when ten coins must be there, and long
 * after the last arrival, when none may be left.
 */
#include "game/ui/coins_animator.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::ui {
namespace {

class CoinBurstTest : public ::testing::Test {
 protected:
  CoinBurstTest() {
    engine::GameObject* holder = engine.CreateObject("Templates");
    // The inactive holder keeps the template coin itself out of play.
    holder->SetActive(false);
    engine::GameObject* coin = engine.CreateObject("Coin");
    coin->transform()->SetParent(holder->transform(), false);

    engine::GameObject* go = engine.CreateObject("CoinsAnimator");
    // Kept inactive until the fields are set, since the check for a missing coinPrefab runs when
    // the animator wakes.
    go->SetActive(false);
    animator = go->AddComponent<CoinsAnimator>();
    target = engine.CreateObject("CoinsIcon")->transform();
    target->SetPosition({0, 900, 0});
    animator->target = target;
    animator->coinPrefab = coin->transform();
    animator->delayBeforeAnimate = 0.2f;
    animator->popUpRadius = 0;  // straight lines: the flight time is known
    animator->popUpTime = 0.25f;
    animator->moveSpeed = 1800;
    animator->moveDelay = 0.1f;
    animator->pupUpScaleFromTo = {0.5f, 1.0f};
    go->SetActive(true);
  }

  int CoinsOnTarget() const { return static_cast<int>(target->childCount()); }

  engine::LogCapture log;
  engine::Engine engine;
  CoinsAnimator* animator = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(CoinBurstTest, TenCoinsFlyAndTheCompletionRunsOnceAfterTheSlowest) {
  int completions = 0;
  double completedAt = 0;
  animator->Animate({0, 0, 0}, [&] {
    ++completions;
    completedAt = engine.time().time;
  });
  // The delay plus two frames at 60 per second: the coins have spawned, and none has had time to
  // arrive.
  engine.RunSeconds(0.2 + 2.0 / 60);
  EXPECT_EQ(CoinsOnTarget(), CoinsAnimator::kCoinsPerBurst);
  engine.RunSeconds(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CoinsOnTarget(), 0);
  // The last coin starts ten frames late and flies 900 px at 1800 px/s.
  EXPECT_GE(completedAt, 0.2 + 10.0 / 60 + 0.25 + 0.1 + 0.5 - 1e-6);
}

TEST_F(CoinBurstTest, ABurstWithoutCompletionStillRuns) {
  animator->Animate({0, 0, 0}, nullptr);
  // The first coin needs at least 0.2 + 0.25 + 0.1 = 0.55 s before its flight even starts, so all
  // ten are still there.
  engine.RunSeconds(0.5);
  EXPECT_EQ(CoinsOnTarget(), CoinsAnimator::kCoinsPerBurst);
  engine.RunSeconds(3);
  EXPECT_EQ(CoinsOnTarget(), 0);
}

}  // namespace
}  // namespace garrison::ui
