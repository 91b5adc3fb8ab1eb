/*
 * Runs a MoneyZone in a headless engine through its whole cycle: bills are paid in from a payer,
 * jump to slots on a stack, merge into the top bill when no slot is free, then fly to the player
 * and credit the purse. The fixture builds the pile, note template and player in code; each test
 * then moves the player or simulated time and compares the stack, the bills outside it, the taken
 * counter and the balances. A parameterised suite at the end repeats the overfilling case on piles
 * loaded from prefabs.
 */
#include "game/world/money_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/items/item_stack.h"
#include "game/items/money.h"
#include "game/items/stack_mode.h"
#include "game/world/money_testing.h"
#include "platform/engine/log.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace garrison::world {
namespace {

using testing::FakeMover;
using testing::Purse;

// Price of one note, handed to the note type below, so expected balances are multiples of it: five
// bills make 25.
constexpr int kPrice = 5;
constexpr float kJump = 0.5f;      // the pile's jump preset
constexpr float kFlight = 0.3f;    // _animationTime
constexpr float kHover = 0.1f;     // _animationDelay
constexpr float kStep = 0.1f;      // the pile's slot height
constexpr float kSpacing = 0.1f;   // _delayBetweenMoney
// Far enough from the piles that nothing is collected until a test calls StepOn.
const engine::Vector3 kAway{20, 0, 0};
const engine::Vector3 kStackOffset{0, 0.5f, 0};  // the stack sits on a child of the pile

// Compares axis by axis, so a point can pass while up to about 1.7 times eps away in a straight
// line.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Member order matters: the engine is declared after the purse, mover and log, so it is destroyed
// before them, and the members that are built from it must stay below it.
class MoneyPileTest : public ::testing::Test {
 protected:
  MoneyPileTest() {
    engine.Service<engine::physics::PhysicsWorld>();
    noteTemplate = testing::MakeTemplate(engine, templates, "BankNote")->AddComponent<items::Money>();
    noteTemplate->SetReferenceType(noteType);
    testing::AddTriggerBox(noteTemplate->gameObject(), {0.4f, 0.05f, 0.2f});
    spawnPoint = engine.CreateObject("Payer")->transform();
    spawnPoint->SetPosition({-4, 0, 0});
  }

  // The pile is activated only once all its fields are set, because it checks them by then: a
  // capacity of 0 is already logged when this returns. Construct follows activation and hands over
  // the balances and the player.
  MoneyZone* MakePile(const char* name, int capacity, ResourseType type = ResourseType::Money,
                      engine::Scene* scene = nullptr) {
    engine::GameObject* go = engine.CreateObject(name, scene);
    go->SetActive(false);  // settings first, as a scene load gives them
    engine::GameObject* stackObject = engine.CreateObject(std::string(name) + " stack", scene);
    stackObject->transform()->SetParent(go->transform(), false);
    stackObject->transform()->SetLocalPosition(kStackOffset);
    auto* stack = stackObject->AddComponent<items::ItemStack>();
    stack->SetStackMode(std::make_shared<items::Stack1DModeSO>(kStep));
    stack->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, kJump));
    stack->SetCapacity(capacity);

    auto* pile = go->AddComponent<MoneyZone>();
    pile->_itemPrefab = noteTemplate;
    pile->_itemStack = stack;
    pile->_itemReference = noteType;
    pile->_animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    pile->_animationTime = kFlight;
    pile->_animationDelay = kHover;
    pile->_scaleModifier = 0.5f;
    pile->_delayBetweenMoney = kSpacing;
    pile->resType = type;
    go->SetActive(true);
    pile->Construct(purse.resources, player);
    // One counter serves the whole fixture, so a test with two piles would see their bills added
    // together. It counts bills, not their value.
    pile->OnTaken.Subscribe([this] { ++taken; });
    return pile;
  }

  static items::ItemStack* Stack(const MoneyZone* pile) { return pile->_itemStack.get(); }
  // Sums prices instead of counting bills, because a merge raises the top bill's price and leaves
  // the count alone: three bills can be worth 25.
  static int PileValue(const MoneyZone* pile) {
    int value = 0;
    for (const items::IStackItem* bill : Stack(pile)->GetItems()) value += bill->GetPrice();
    return value;
  }
  // Bills of the pile that are out and about but not on its stack (merging ones).
  std::vector<items::Money*> LooseBills(const MoneyZone* pile) const {
    std::vector<items::Money*> loose;
    const auto& held = Stack(pile)->GetItems();
    for (items::Money* bill : engine.FindObjectsOfType<items::Money>())
      if (bill->zone() == pile && std::find(held.begin(), held.end(), bill) == held.end()) loose.push_back(bill);
    return loose;
  }
  // Only moves the player. The pile reacts in later frames, so run the engine before checking
  // anything.
  void StepOn(const MoneyZone* pile) { player->transform()->SetPosition(Stack(pile)->transform()->position()); }
  void StepOff() { player->transform()->SetPosition(kAway); }

  Purse purse{0};
  FakeMover mover;  // outlives the player
  engine::LogCapture log;
  engine::Engine engine;
  engine::AssetRef<items::ItemSO> noteType = std::make_shared<items::ItemSO>(kPrice, 0.05f);
  engine::GameObject* templates = testing::MakeTemplates(engine);
  items::Money* noteTemplate = nullptr;
  engine::Transform* spawnPoint = nullptr;
  player::Player* player = testing::MakePlayer(engine, mover, kAway);
  int taken = 0;
};

// ---------------------------------------------------------------- paying in

TEST_F(MoneyPileTest, OneSlotShortThreeBillsAddOneAndMergeTwoIntoTheTop) {
  // With three slots and two bills landed, the next three bills split: one takes the last slot and
  // two merge into it. The top bill is then worth 15 and the pile 5 + 5 + 15 = 25.
  MoneyZone* pile = MakePile("Pile", 3);
  pile->AddMoney(2, spawnPoint, 1);
  engine.RunSeconds(2);
  ASSERT_EQ(pile->Count(), 2);

  pile->AddMoney(3, spawnPoint, 1);
  EXPECT_EQ(pile->Count(), 3);
  EXPECT_EQ(PileValue(pile), 5 * kPrice);  // merged at once, before any bill lands
  EXPECT_EQ(LooseBills(pile).size(), 2u);
  engine.RunSeconds(2);
  EXPECT_EQ(pile->Count(), 3);
  EXPECT_EQ(PileValue(pile), 5 * kPrice);
  EXPECT_TRUE(LooseBills(pile).empty());  // the merging bills went back to the pool

  // Every bill on the pile is collectable, merged values included.
  StepOn(pile);
  // A taken bill needs 2 * 0.3 + 0.1 = 0.7 seconds to reach the purse; the other half second is
  // slack for the pick-up.
  engine.RunSeconds(2 * kFlight + kHover + 0.5);
  EXPECT_EQ(pile->Count(), 0);
  // Three reports for five bills paid in, since a merged bill is no longer a bill of its own.
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(purse.resources.Coins(), 5 * kPrice);
}

TEST_F(MoneyPileTest, NoBillsNothingHappens) {
  MoneyZone* pile = MakePile("Pile", 3);
  pile->AddMoney(0, spawnPoint, 1);
  engine.RunSeconds(1);
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_TRUE(LooseBills(pile).empty());
}

// A bill merged into a top bill that has not landed yet still lands on that
// bill's slot, not where the top bill happens to be.
TEST_F(MoneyPileTest, AMergedBillLandsOnTheSlotOfATopBillStillInTheAir) {
  MoneyZone* pile = MakePile("Pile", 1);
  pile->AddMoney(2, spawnPoint, 0);  // both jump at once: the second merges into the first
  const std::vector<items::Money*> loose = LooseBills(pile);
  ASSERT_EQ(loose.size(), 1u);
  items::Money* merging = loose[0];
  // The first slot lies at the stack's own origin, so its position can be compared directly.
  const engine::Vector3 slot = Stack(pile)->transform()->position();

  engine::Vector3 last = merging->transform()->position();
  for (int frame = 0; frame < 120 && merging->gameObject()->activeSelf(); ++frame) {
    // Sampled before each frame, because the bill is switched off during the frame in which it
    // lands. The last sample is therefore up to one frame short of the slot, which the tolerance
    // below allows for.
    last = merging->transform()->position();
    engine.Frame();
  }
  EXPECT_FALSE(merging->gameObject()->activeSelf());
  ExpectNear(last, slot, 0.15f);
  EXPECT_EQ(PileValue(pile), 2 * kPrice);
}

// ---------------------------------------------------------------- taking out

TEST_F(MoneyPileTest, ATakenBillIsReportedAtOnceAndCreditedWhenItArrives) {
  MoneyZone* pile = MakePile("Pile", 5);
  pile->AddMoney(1, spawnPoint, 1);
  engine.RunSeconds(1);
  StepOn(pile);
  // Long enough for the pick-up but far shorter than the 0.7 second flight, so the bill is off the
  // stack and not yet credited.
  engine.RunSeconds(0.05);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_EQ(pile->InFlightCount(), 1);
  EXPECT_EQ(purse.resources.Coins(), 0);  // the coins come later
  EXPECT_EQ(purse.saves.gameSaves, 0);
  engine.RunSeconds(2 * kFlight + kHover + 0.1);
  EXPECT_EQ(purse.resources.Coins(), kPrice);
  EXPECT_EQ(pile->InFlightCount(), 0);
  EXPECT_EQ(purse.saves.gameSaves, 1);
}

TEST_F(MoneyPileTest, AGoldPileCreditsBadgesAndLeavesCoinsAlone) {
  MoneyZone* pile = MakePile("GoldPile", 5, ResourseType::GoldMoney);
  pile->AddMoney(2, spawnPoint, 1);
  engine.RunSeconds(1);
  StepOn(pile);
  engine.RunSeconds(2);
  EXPECT_EQ(purse.resources.GoldBadges(), 2 * kPrice);
  EXPECT_EQ(purse.resources.Coins(), 0);
}

// The approach closes on a point above the player wherever the player goes,
// and the credit still comes after the fixed time.
TEST_F(MoneyPileTest, ABillInTheAirFollowsAMovingPlayerAndArrivesOnTime) {
  MoneyZone* pile = MakePile("Pile", 5);
  pile->AddMoney(1, spawnPoint, 1);
  engine.RunSeconds(1);
  // The cast holds because the pile's bills are made from the fixture's note template. TakeMoney
  // is called directly, so the player need not stand on the pile.
  items::Money* bill = static_cast<items::Money*>(Stack(pile)->GetItems().at(0));
  pile->TakeMoney(bill);
  const double takenAt = engine.time().time;

  engine::Vector3 lastBill{}, lastAim{};
  double creditedAt = -1;
  for (int frame = 0; frame < 120 && creditedAt < 0; ++frame) {
    player->transform()->Translate({0.05f, 0, 0.02f});  // walking away all the while
    // Both points are read before the frame, as the bill may be gone once it has been credited.
    lastBill = bill->transform()->position();
    lastAim = player->transform()->position() + engine::Vector3{0, 1, 0};
    engine.Frame();
    if (purse.resources.Coins() > 0) creditedAt = engine.time().time;
  }
  ASSERT_GT(creditedAt, 0);
  // 0.7 seconds, give or take two and a half frames at 60 per second.
  EXPECT_NEAR(creditedAt - takenAt, 2 * kFlight + kHover, 2.5 / 60);
  EXPECT_LT(engine::Distance(lastBill, lastAim), 0.25f);
}

// The player waits on the pile: a bill becomes collectable when it lands
// under the player's feet and is taken there and then.
TEST_F(MoneyPileTest, ABillLandingUnderThePlayerIsTakenAtOnce) {
  MoneyZone* pile = MakePile("Pile", 5);
  // The player is in place before any bill exists, so the pick-up has to come from the landing and
  // not from stepping on.
  StepOn(pile);
  engine.RunSeconds(0.5);
  pile->AddMoney(1, spawnPoint, 1);
  // 0.4 seconds into a 0.5 second jump the bill is still in the air and can't be taken; the next
  // 0.2 seconds carry it past the landing.
  engine.RunSeconds(kJump - 0.1);
  EXPECT_EQ(taken, 0);
  engine.RunSeconds(0.2);
  EXPECT_EQ(taken, 1);
  engine.RunSeconds(2 * kFlight + kHover + 0.1);
  EXPECT_EQ(purse.resources.Coins(), kPrice);
}

// ---------------------------------------------------------------- the pile goes away

TEST_F(MoneyPileTest, BillsStillInTheAirWhenTheLevelUnloadsAreCreditedAtOnce) {
  // The pile gets a scene of its own, so unloading it leaves the player and the purse alive to
  // receive the coins.
  engine::Scene* level = engine.CreateScene("Level", 1);
  MoneyZone* pile = MakePile("Pile", 5, ResourseType::Money, level);
  pile->AddMoney(3, spawnPoint, 1);
  engine.RunSeconds(1);
  StepOn(pile);
  engine.RunSeconds(0.1);
  ASSERT_EQ(taken, 3);
  ASSERT_EQ(purse.resources.Coins(), 0);

  engine.UnloadScene(level);
  // Checked with no frame in between: the unload itself must pay. The two seconds after it outlast
  // a normal flight, so a late second credit would show.
  EXPECT_EQ(purse.resources.Coins(), 3 * kPrice);
  engine.RunSeconds(2);
  EXPECT_EQ(purse.resources.Coins(), 3 * kPrice);  // and never twice
}

TEST_F(MoneyPileTest, APileWithoutRoomIsReportedAndPaysNothing) {
  MoneyZone* pile = MakePile("FlatPile", 0);
  // Both messages come from building the pile, before any payment is tried.
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "FlatPile: _itemStack"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "_capacity 0"));
  EXPECT_FALSE(pile->enabled());
  pile->AddMoney(2, spawnPoint, 1);
  engine.RunSeconds(1);
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_TRUE(LooseBills(pile).empty());
}

// ---------------------------------------------------------------- the prefabs

struct PilePrefabCase {
  const char* prefab;
  // Serves twice: as the expected resType of the prefab and to choose which balance is read at the
  // end.
  ResourseType credits;
};

class PilePrefabTest : public MoneyPileTest, public ::testing::WithParamInterface<PilePrefabCase> {};

// A pile paid past its capacity keeps every coin: collected, it credits all.
TEST_P(PilePrefabTest, APrefabPilePaidPastItsCapacityCreditsEveryBill) {
  log.Clear();  // the bare test player's own complaints
  auto* templ = engine.Service<engine::AssetDatabase>().LoadPrefab(GetParam().prefab);
  MoneyZone* pile = engine::Instantiate(templ)->GetComponent<MoneyZone>();
  ASSERT_NE(pile, nullptr);
  pile->Construct(purse.resources, player);
  EXPECT_EQ(pile->resType, GetParam().credits);
  // Capacity and price are read from the prefab, so retuning the asset doesn't break the test.
  const int capacity = Stack(pile)->Capacity();
  ASSERT_GT(capacity, 0);
  // Four bills more than there are slots, so four must merge. With a capacity of 10, for example,
  // 14 bills are paid, 10 stay on the stack, and their value is 14 times the price.
  pile->AddMoney(capacity + 4, spawnPoint, 1);
  engine.RunSeconds(5);
  EXPECT_EQ(pile->Count(), capacity);
  EXPECT_EQ(PileValue(pile), (capacity + 4) * pile->DefaultPrice());

  StepOn(pile);
  engine.RunSeconds(3);
  const int credited =
      GetParam().credits == ResourseType::GoldMoney ? purse.resources.GoldBadges() : purse.resources.Coins();
  EXPECT_EQ(credited, (capacity + 4) * pile->DefaultPrice());
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << (log.entries().empty() ? "" : log.entries().front().message);
}

INSTANTIATE_TEST_SUITE_P(Prefabs, PilePrefabTest,
                         ::testing::Values(PilePrefabCase{"prefabs/world/money_pile", ResourseType::Money},
                                           PilePrefabCase{"prefabs/world/gold_pile", ResourseType::GoldMoney}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // prefab path with its slashes can't be used; the names must also
                           // differ between cases.
                           return std::string(info.param.credits == ResourseType::Money ? "MoneyPile" : "GoldPile");
                         });

}  // namespace
}  // namespace garrison::world
