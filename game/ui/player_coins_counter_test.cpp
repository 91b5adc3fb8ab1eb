/*
 * Runs a PlayerCoinsCounter inside a test engine and checks the texts, alpha and pending sums of
 * its two pop-ups. The fixture wires the counter to a purse and runs one frame so that it is
 * listening. Each gain test then changes a balance through the purse, lets engine time pass and
 * reads the result, while the format cases call GainText directly.
 */
#include "game/ui/player_coins_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ui/coin_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {
namespace {

class GainCounterTest : public ::testing::Test {
 protected:
  // The object stays inactive until both texts are assigned, so the counter never comes alive
  // without them. Construct must precede the frame, because subscribing needs the controller.
  GainCounterTest() {
    engine::GameObject* go = engine.CreateObject("Gains");
    go->SetActive(false);
    counter = go->AddComponent<PlayerCoinsCounter>();
    counter->_text = engine.CreateObject("Coins gained")->AddComponent<engine::ui::Text>();
    counter->_GoldText = engine.CreateObject("Badges gained")->AddComponent<engine::ui::Text>();
    go->SetActive(true);
    counter->Construct(purse.resources);
    engine.Frame();  // the first frame subscribes
  }

  std::string CoinsText() const { return counter->_text->text(); }
  std::string GoldText() const { return counter->_GoldText->text(); }
  float CoinsAlpha() const { return counter->_text->color().a; }
  // SetCoins takes a new balance, so the gain is added to the current one.
  void Gain(int coins) { purse.resources.SetCoins(purse.resources.Coins() + coins); }

  // Declared before the engine and therefore destroyed after it: the counter can still reach the
  // resources while the engine tears its objects down.
  garrison::testing::Purse purse{0};
  engine::Engine engine;
  PlayerCoinsCounter* counter = nullptr;
};

struct GainTextCase {
  const char* name;
  int sum;
  const char* text;
};

class GainTextTest : public GainCounterTest, public ::testing::WithParamInterface<GainTextCase> {};

TEST_P(GainTextTest, ThousandsShowTheHundredsDigitFromTwoOn) {
  EXPECT_EQ(counter->GainText(GetParam().sum), GetParam().text);
}

// For 23450 the remainder over 23 thousands is 450, whose hundreds digit 4 gives "23.4k".
INSTANTIATE_TEST_SUITE_P(Texts, GainTextTest,
                         ::testing::Values(GainTextCase{"BelowAThousandThroughTheFormat", 999, "999"},
                                           GainTextCase{"OneHundredIsDropped", 1100, "1k <sprite=0>"},
                                           GainTextCase{"TruncatesInsteadOfRounding", 1250, "1.2k <sprite=0>"},
                                           GainTextCase{"NeverRoundsUp", 1999, "1.9k <sprite=0>"},
                                           GainTextCase{"TensOfThousands", 23450, "23.4k <sprite=0>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second gain lands 0.5 s into the one-second delay, so it joins the first: 400 + 700 = 1100.
TEST_F(GainCounterTest, QuickGainsAreSummedAndTheSumVanishesAfterTheDelay) {
  Gain(400);
  engine.RunSeconds(0.5);
  EXPECT_EQ(CoinsText(), "400");
  EXPECT_FLOAT_EQ(CoinsAlpha(), 1.0f);
  Gain(700);
  engine.RunSeconds(0.1);
  EXPECT_EQ(CoinsText(), "1k <sprite=0>");
  EXPECT_EQ(counter->AddedCoins(), 1100);

  engine.RunSeconds(counter->_resetDelay + counter->_animationDuration + 0.1);
  EXPECT_FLOAT_EQ(CoinsAlpha(), 0.0f);
  EXPECT_EQ(counter->AddedCoins(), 0);
  // A sum that had survived the fade would make this 2300 and read "2.3k".
  Gain(1200);
  engine.RunSeconds(0.1);
  EXPECT_EQ(CoinsText(), "1.2k <sprite=0>");
}

// The balance goes 1000, 400, 500. Had the counter kept 1000 as its last value, the rise to 500
// would not count as a gain at all.
TEST_F(GainCounterTest, AFallShowsNothingAndTheNextGainCountsFromTheLowerValue) {
  purse.resources.SetCoins(1000);
  engine.RunSeconds(3);  // the first gain has come and gone
  purse.resources.SetCoins(400);
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(CoinsAlpha(), 0.0f);
  purse.resources.SetCoins(500);
  engine.RunSeconds(0.1);
  EXPECT_EQ(CoinsText(), "100");
}

TEST_F(GainCounterTest, BadgesAndCoinsPopIndependently) {
  Gain(30);
  purse.resources.SetGoldBadges(2);
  engine.RunSeconds(0.5);
  EXPECT_EQ(CoinsText(), "30");
  EXPECT_EQ(GoldText(), "2");
  EXPECT_EQ(counter->AddedGoldCoins(), 2);
  EXPECT_EQ(counter->AddedCoins(), 30);
}

// Enabling again does not bring the subscription back, so the gain reaches neither the text nor
// the sum.
TEST_F(GainCounterTest, ACounterSwitchedOffAndOnAgainStaysSilent) {
  counter->SetEnabled(false);
  counter->SetEnabled(true);
  engine.Frame();
  Gain(50);
  engine.RunSeconds(0.5);
  EXPECT_EQ(CoinsText(), "");
  EXPECT_EQ(counter->AddedCoins(), 0);
}

}  // namespace
}  // namespace garrison::ui
