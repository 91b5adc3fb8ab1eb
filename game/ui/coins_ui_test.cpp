/*
 * Drives the coin panel and its pulse through a real resources controller that saves into memory.
 * The fixture builds and wires the objects by hand, and the tests then change the totals and read
 * the texts and the icon's scale. A table of changes covers rises, falls and unchanged values, and
 * a separate test covers a pulse that interrupts another.
 */
#include "game/ui/coins_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui/coin_testing.h"
#include "game/ui/pulse_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {
namespace {

// The coin panel with its pulse over a purse of 900 coins and 5 badges.
struct CoinsHud : ::testing::Test {
  CoinsHud() {
    engine::GameObject* root = engine.CreateObject("Coins");
    // Inactive while it is put together, so that the components start with their controller and
    // references in place.
    root->SetActive(false);
    coinsText = Child(root, "CoinsText")->AddComponent<engine::ui::Text>();
    goldText = Child(root, "GoldText")->AddComponent<engine::ui::Text>();
    icon = Child(root, "CoinIcon")->transform();

    panel = root->AddComponent<CoinsUI>();
    panel->Construct(purse.resources);
    panel->content = root;
    panel->coinsText = coinsText;
    panel->goldBadgesText = goldText;

    pulse = root->AddComponent<CoinsPulseUI>();
    pulse->Construct(purse.resources);
    pulse->pulseObjects = {icon};

    root->SetActive(true);
    engine.Frame();
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine.CreateObject(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  // Declared before the engine and therefore destroyed after it: the panel unsubscribes from the
  // controller when it is destroyed, so the controller must still exist.
  testing::Purse purse{900, 5};
  engine::LogCapture log;
  engine::Engine engine;
  engine::ui::Text* coinsText = nullptr;
  engine::ui::Text* goldText = nullptr;
  engine::Transform* icon = nullptr;
  CoinsUI* panel = nullptr;
  CoinsPulseUI* pulse = nullptr;
};

TEST_F(CoinsHud, ShowsTheTotalsFromTheFirstFrame) {
  EXPECT_EQ(coinsText->text(), "900");
  EXPECT_EQ(goldText->text(), "5");
  EXPECT_FALSE(pulse->IsPulsing());
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// One change to the purse of 900 coins and 5 badges, with the texts expected after it and whether
// the icon pulses.
struct ChangeCase {
  const char* name;
  std::function<void(persistence::GameResourcesController&)> change;
  const char* coins;
  const char* gold;
  bool pulses;
};

class CoinsHudChange : public CoinsHud, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CoinsHudChange, FollowsTheControllerAndPulsesOnlyWhenCoinsRise) {
  const ChangeCase& c = GetParam();
  c.change(purse.resources);
  // No frame runs between the change and these checks: the texts and the pulse must follow within
  // the call itself.
  EXPECT_EQ(coinsText->text(), c.coins);
  EXPECT_EQ(goldText->text(), c.gold);
  EXPECT_EQ(pulse->IsPulsing(), c.pulses);
  engine.RunSeconds(0.1);
  if (c.pulses)
    EXPECT_GT(icon->localScale().x, 1.0f) << "springing out towards 1.25";
  else
    EXPECT_EQ(icon->localScale().x, 1.0f);
  // 0.6 s after the change the spring is over and the icon rests at 1.25; without a pulse it never
  // left 1.
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(icon->localScale().x, c.pulses ? 1.25f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CoinsHudChange,
    ::testing::Values(
        ChangeCase{"CoinsRise", [](auto& r) { r.SetCoins(1200); }, "1.2k", "5", true},
        ChangeCase{"CoinsFall", [](auto& r) { r.SetCoins(300); }, "300", "5", false},
        ChangeCase{"CoinsSetUnchanged", [](auto& r) { r.SetCoins(900); }, "900", "5", false},
        ChangeCase{"GoldRiseAlone", [](auto& r) { r.SetGoldBadges(6); }, "900", "6", false},
        ChangeCase{"FallThenRiseCountsFromTheFall",
                   [](auto& r) {
                     // 500 is less than the 900 at the start but more than the 100 just before it,
                     // so the second call counts as a rise.
                     r.SetCoins(100);
                     r.SetCoins(500);
                   },
                   "500", "5", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsHud, ANewPulseCutsTheRunningOne) {
  purse.resources.SetCoins(1000);
  // Far enough into the first pulse for the icon to have left its start scale, so the reset below
  // can be seen.
  engine.RunSeconds(0.45);
  purse.resources.SetCoins(1100);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f) << "starts again from the start scale";
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.25f);
}

}  // namespace
}  // namespace garrison::ui
