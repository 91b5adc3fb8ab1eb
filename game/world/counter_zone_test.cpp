#include "game/world/counter_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/interaction_zone.h"
#include "game/world/money_testing.h"
#include "platform/engine/log.h"
#include "platform/input/vibration.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

using testing::FakeMover;
using testing::Purse;

constexpr float kFlight = 0.4f;     // _animationTime
constexpr float kWaveDelay = 1.0f;  // _fillDelay: longer than any flight, so waves land in order
const engine::Vector3 kAway{20, 0, 0};

struct PadSettings {
  int price = 10;
  int paid = 0;
  float multiplier = 1;
  int cap = 5;
};

class CounterFixture : public ::testing::Test {
 protected:
  CounterFixture() { engine.Service<engine::physics::PhysicsWorld>(); }

  CounterZone* MakePad(const char* name, const engine::Vector3& at, const PadSettings& s) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);  // settings first, as a scene load gives them
    go->transform()->SetPosition(at);
    testing::AddTriggerBox(go, {2, 1, 2});
    auto* pad = go->AddComponent<CounterZone>();
    pad->_fillDelay = kWaveDelay;
    pad->_accelerationMultiplier = s.multiplier;
    pad->_maxCountPerIteration = s.cap;
    pad->_moneyPrefab = noteTemplate;
    pad->_interactionZone = go->AddComponent<InteractionZone>();
    pad->_countText = engine.CreateObject(std::string(name) + " label")->AddComponent<engine::ui::Text>();
    pad->_animationTime = kFlight;
    pad->_stunDelay = 0.05f;
    pad->_smallScale = {0.2f, 0.2f, 0.2f};
    go->SetActive(true);
    pad->Construct(purse.resources);
    pad->Initialize(s.price, s.paid);
    pad->OnChanged.Subscribe([this, pad](int paid) { landings.push_back({pad, paid}); });
    pad->OnFilled.Subscribe([this, pad] { filled.push_back(pad); });
    return pad;
  }

  void StepOn(const CounterZone* pad) { player->transform()->SetPosition(pad->transform()->position()); }
  void StepOff() { player->transform()->SetPosition(kAway); }

  // The value of every note that landed on `pad`, in order.
  std::vector<int> Notes(const CounterZone* pad, int startPaid = 0) const {
    std::vector<int> notes;
    int last = startPaid;
    for (const auto& [who, paid] : landings)
      if (who == pad) {
        notes.push_back(paid - last);
        last = paid;
      }
    return notes;
  }
  static std::string Label(const CounterZone* pad) { return pad->_countText->text(); }
  int Pulses() const { return static_cast<int>(engine::input::Vibration::Get().requests().size()); }

  struct Landing {
    const CounterZone* pad;
    int paid;
  };

  Purse purse{0};
  FakeMover mover;  // outlives the player
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* templates = testing::MakeTemplates(engine);
  engine::GameObject* noteTemplate = testing::MakeTemplate(engine, templates, "Note");
  player::Player* player = testing::MakePlayer(engine, mover, kAway);
  std::vector<Landing> landings;
  std::vector<const CounterZone*> filled;
};

// ---------------------------------------------------------------- waves

struct WaveCase {
  const char* name;
  PadSettings pad;
  int coins;
  std::vector<int> notes;
  const char* label;
  int coinsLeft;
  int pulses;  // one per wave that flew notes
  bool fills;  // this stay raised OnFilled
};

class PaymentWaveTest : public CounterFixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(PaymentWaveTest, StandingStillPaysInWaves) {
  const WaveCase& c = GetParam();
  purse.resources.SetCoins(c.coins);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, c.pad);
  StepOn(pad);
  engine.RunSeconds(10);

  EXPECT_EQ(Notes(pad, c.pad.paid), c.notes);
  EXPECT_EQ(Label(pad), c.label);
  EXPECT_EQ(purse.resources.Coins(), c.coinsLeft);
  EXPECT_EQ(Pulses(), c.pulses);
  EXPECT_EQ(filled.size(), c.fills ? 1u : 0u);
  EXPECT_EQ(pad->CoinsInFlight(), 0);
  EXPECT_EQ(CounterZone::CoinsInFlight(purse.resources), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, PaymentWaveTest,
    ::testing::Values(
        // Price x coins x multiplier x cap.
        WaveCase{"DoublingTwoPerWave", {10, 0, 2, 2}, 1000, {1, 1, 2, 2, 4}, "0 <sprite=0>", 990, 3, true},
        WaveCase{"TooFewCoinsPaysWhatThereIs", {10, 0, 1, 5}, 4, {1, 1, 1, 1}, "6 <sprite=0>", 0, 1, false},
        // 2.5 rounds to 2, the last note carries only what is left.
        WaveCase{"HalvesGoToEvenDown", {30, 0, 2.5f, 1}, 1000, {1, 2, 6, 16, 5}, "0 <sprite=0>", 970, 5, true},
        // 3.5 rounds to 4.
        WaveCase{"HalvesGoToEvenUp", {10, 0, 3.5f, 1}, 1000, {1, 4, 5}, "0 <sprite=0>", 990, 3, true},
        WaveCase{"AHalfPaidPadTakesTheRest", {10, 7, 1, 5}, 1000, {1, 1, 1}, "0 <sprite=0>", 997, 1, true},
        WaveCase{"OneCoinLeftToPay", {10, 9, 2, 5}, 1000, {1}, "0 <sprite=0>", 999, 1, true},
        WaveCase{"NoCoinsNoNotesNoPulse", {10, 0, 1, 5}, 0, {}, "10 <sprite=0>", 0, 0, false},
        // Already paid in the save: unlocking it is its owner's business.
        WaveCase{"APaidPadTakesNothing", {10, 10, 1, 5}, 1000, {}, "0 <sprite=0>", 1000, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- standing and walking

TEST_F(CounterFixture, WalkingAcrossThePadPaysNothing) {
  purse.resources.SetCoins(100);
  MakePad("Pad", {0, 0, 0}, {});
  mover.moving = true;
  for (float x = -3; x <= 3; x += 0.05f) {
    player->transform()->SetPosition({x, 0, 0});
    engine.Frame();
  }
  engine.RunSeconds(2);
  EXPECT_TRUE(landings.empty());
  EXPECT_EQ(purse.resources.Coins(), 100);
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(CounterFixture, AWaveWaitsWhileThePlayerMovesOnThePad) {
  purse.resources.SetCoins(100);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {});
  mover.moving = true;
  StepOn(pad);
  engine.RunSeconds(2);
  EXPECT_TRUE(landings.empty());
  mover.moving = false;
  engine.RunSeconds(kFlight + 0.5);
  EXPECT_EQ(Notes(pad), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(CounterFixture, NotesInTheAirLandAfterThePlayerLeaves) {
  purse.resources.SetCoins(100);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {});
  StepOn(pad);
  engine.RunSeconds(0.1);
  StepOff();
  engine.RunSeconds(0.1);
  EXPECT_EQ(pad->CoinsInFlight(), 5);
  engine.RunSeconds(3);
  EXPECT_EQ(Notes(pad), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Label(pad), "5 <sprite=0>");
  EXPECT_EQ(purse.resources.Coins(), 95);
  // Each landing saved the coins (the pad's owner saves the paid amount).
  EXPECT_EQ(purse.saves.gameSaves, 1 + 5);
}

TEST_F(CounterFixture, OnFilledIsRaisedOnceAndAFilledPadTakesNoMore) {
  purse.resources.SetCoins(100);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {3, 0, 1, 5});
  StepOn(pad);
  engine.RunSeconds(2);
  StepOff();
  engine.RunSeconds(0.5);
  StepOn(pad);
  engine.RunSeconds(2);
  EXPECT_EQ(filled.size(), 1u);
  EXPECT_EQ(pad->CurrentCount(), 3);
  EXPECT_EQ(purse.resources.Coins(), 97);
}

// ---------------------------------------------------------------- money kept honest

// Stepping off a pad with notes in the air and onto another: the coins in
// the air are spoken for, so the second pad flies nothing for them.
TEST_F(CounterFixture, CoinsInTheAirAreNotSpentTwiceOnAnotherPad) {
  purse.resources.SetCoins(5);
  CounterZone* first = MakePad("First", {0, 0, 0}, {});
  CounterZone* second = MakePad("Second", {5, 0, 0}, {});
  StepOn(first);
  engine.RunSeconds(0.1);
  ASSERT_EQ(first->CoinsInFlight(), 5);
  StepOn(second);
  engine.RunSeconds(0.1);
  EXPECT_EQ(second->CoinsInFlight(), 0);
  engine.RunSeconds(3);
  EXPECT_EQ(Notes(first), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(Notes(second).empty());
  EXPECT_EQ(purse.resources.Coins(), 0);
}

// A pad that goes away with notes in the air: those notes never land, so
// their coins are free again for the other pads.
TEST_F(CounterFixture, APadDestroyedWhileItsNotesFlyFreesTheirCoins) {
  purse.resources.SetCoins(5);
  CounterZone* first = MakePad("First", {0, 0, 0}, {});
  CounterZone* second = MakePad("Second", {5, 0, 0}, {});
  StepOn(first);
  engine.RunSeconds(0.1);
  ASSERT_EQ(CounterZone::CoinsInFlight(purse.resources), 5);
  engine::Destroy(first->gameObject());
  engine.Frame();
  EXPECT_EQ(CounterZone::CoinsInFlight(purse.resources), 0);

  StepOn(second);
  engine.RunSeconds(3);
  EXPECT_EQ(Notes(second), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(purse.resources.Coins(), 0);
}

// The coins in the air belong to one engine: a second engine in the same
// program (and its pads) sees none of them.
TEST_F(CounterFixture, EachEngineKeepsItsOwnCoinsInTheAir) {
  purse.resources.SetCoins(5);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {});
  StepOn(pad);
  engine.RunSeconds(0.1);
  ASSERT_EQ(CounterZone::CoinsInFlight(purse.resources), 5);
  {
    engine::Engine other;
    EXPECT_EQ(CounterZone::CoinsInFlight(purse.resources), 0);
  }
  EXPECT_EQ(CounterZone::CoinsInFlight(purse.resources), 5);
  engine.RunSeconds(3);
  EXPECT_EQ(CounterZone::CoinsInFlight(purse.resources), 0);
}

TEST_F(CounterFixture, ComingBackWhileNotesFlyNeverPaysPastThePrice) {
  purse.resources.SetCoins(100);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {7, 0, 1, 5});
  StepOn(pad);
  engine.RunSeconds(0.1);
  StepOff();
  engine.RunSeconds(0.1);
  StepOn(pad);  // 5 in the air: the new stay may fly 2 more
  engine.RunSeconds(0.1);
  EXPECT_EQ(pad->CoinsInFlight(), 7);
  engine.RunSeconds(3);
  EXPECT_EQ(Notes(pad), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(pad->CurrentCount(), 7);
  EXPECT_EQ(purse.resources.Coins(), 93);
  EXPECT_EQ(filled.size(), 1u);
}

// Coins spent elsewhere while notes fly: a landing charges only what the
// player still has and pays the pad no more than that.
TEST_F(CounterFixture, ALandingNeverPaysWithCoinsThePlayerNoLongerHas) {
  purse.resources.SetCoins(5);
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {});
  StepOn(pad);
  engine.RunSeconds(0.1);
  purse.resources.SetCoins(2);
  engine.RunSeconds(3);
  EXPECT_EQ(pad->CurrentCount(), 2);
  EXPECT_EQ(purse.resources.Coins(), 0);
  EXPECT_EQ(Label(pad), "8 <sprite=0>");
}

// ---------------------------------------------------------------- label and set-up

TEST_F(CounterFixture, InitializeReportsThePaidAmountAndShowsWhatIsLeft) {
  CounterZone* pad = MakePad("Pad", {0, 0, 0}, {2000, 500, 1, 5});
  std::vector<int> reported;
  pad->OnChanged.Subscribe([&](int paid) { reported.push_back(paid); });
  EXPECT_EQ(Label(pad), "1.5k <sprite=0>");
  pad->Initialize(3000, 1200);
  EXPECT_EQ(reported, std::vector<int>{1200});
  EXPECT_EQ(Label(pad), "1.8k <sprite=0>");
  EXPECT_EQ(pad->LeftToFull(), 1800);
  EXPECT_EQ(pad->Count(), 3000);
}

TEST_F(CounterFixture, APadWithoutAWaveSizeIsReportedAndTakesNothing) {
  purse.resources.SetCoins(100);
  CounterZone* pad = MakePad("BrokenPad", {0, 0, 0}, {10, 0, 1, 0});
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "BrokenPad: _maxCountPerIteration"));
  StepOn(pad);
  engine.RunSeconds(2);
  EXPECT_TRUE(landings.empty());
  EXPECT_EQ(purse.resources.Coins(), 100);
}

}  // namespace
}  // namespace garrison::world
