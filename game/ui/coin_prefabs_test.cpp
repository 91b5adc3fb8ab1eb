// The coin feedback prefabs load, wire up and work without a reported problem.
#include <gtest/gtest.h>

#include "game/ui/coin_testing.h"
#include "game/ui/coins_animator.h"
#include "game/ui/player_coins_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {
namespace {

// Loads the real prefabs into a fresh engine for each test, so a broken reference in the data
// shows up as a logged error and fails ExpectNoProblems.
class CoinPrefabTest : public ::testing::Test {
 protected:
  template <class T>
  T* Place(const char* prefab) {
    // The component is looked up on the root of the new instance. The result is null if it is not
    // there, which is why the tests assert on it first.
    return engine::Instantiate(engine.Service<engine::AssetDatabase>().LoadPrefab(prefab))->GetComponent<T>();
  }
  void ExpectNoProblems() const {
    // The failure message quotes the first captured entry of whatever kind, which need not be the
    // error that was counted.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << (log.entries().empty() ? "" : log.entries().front().message);
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  }

  // Declared first and so destroyed last: the counter is handed this purse's resources and lives
  // in the engine.
  garrison::testing::Purse purse{0};
  engine::LogCapture log;
  engine::Engine engine;
};

TEST_F(CoinPrefabTest, TheGainCounterShowsAGainWithItsFormat) {
  auto* counter = Place<PlayerCoinsCounter>("prefabs/ui/player_coins_counter");
  ASSERT_NE(counter, nullptr);
  counter->Construct(purse.resources);
  // Gives the counter its first frame while the purse still holds 0, so the change to 50 is seen
  // as a gain of 50.
  engine.Frame();
  purse.resources.SetCoins(50);
  engine.RunSeconds(0.5);
  EXPECT_EQ(counter->_text->text(), "50");
  EXPECT_FLOAT_EQ(counter->_text->color().a, 1.0f);
  ExpectNoProblems();
}

TEST_F(CoinPrefabTest, TheCoinBurstFliesIntoItsTarget) {
  auto* animator = Place<CoinsAnimator>("prefabs/ui/coins_animator");
  ASSERT_NE(animator, nullptr);
  engine::Transform* icon = engine.CreateObject("CoinIcon")->transform();
  icon->SetPosition({100, 1800, 0});
  animator->target = icon;
  int completions = 0;
  animator->Animate({540, 900, 0}, [&] { ++completions; });
  engine.RunSeconds(3);
  // The callback belongs to the burst as a whole, so it must come exactly once and not once per
  // coin.
  EXPECT_EQ(completions, 1);
  // No coin may stay behind as a child of the target when the burst is over.
  EXPECT_EQ(icon->childCount(), 0);
  ExpectNoProblems();
}

}  // namespace
}  // namespace garrison::ui
