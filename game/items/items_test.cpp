// The item kinds: values, trigger, despawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/items/base_item.h"
#include "game/items/fuel_stack_item.h"
#include "game/items/gun_item.h"
#include "game/items/money.h"
#include "game/items/items_testing.h"
#include "game/ui/coin_testing.h"
#include "game/world/money_zone.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

namespace garrison::items {
namespace {

using testing::ExpectNear;
using testing::StackFixture;

// Outlives the engine, so a pile that credits on its way out still has its coins.
struct WithPurse {
  garrison::testing::Purse purse{0};
};

// Notes bound to a real pile (no stack of its own, no player to fly to): a
// touched note is taken by the pile, which raises OnTaken and counts it in
// the air.
struct MoneyTest : WithPurse, StackFixture {
  MoneyTest() {
    noteTemplate = MakeTemplate<Money>("BankNote", note);
    auto* box = noteTemplate->gameObject()->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 0.1f, 0.3f});
    zone_ = engine.CreateObject("Pile")->AddComponent<world::MoneyZone>();
    zone_->Construct(purse.resources, nullptr);
    zone_->OnTaken.Subscribe([this] {
      ++taken;
      // The pile takes a note before its trigger goes off.
      if (watched) EXPECT_TRUE(watched->trigger()->enabled());
    });
  }

  Money* SpawnNote(const engine::Vector3& at = {0, 0, 0}) { return Spawn<Money>(noteTemplate, at); }
  engine::Collider* Toucher(const std::string& tag) {
    engine::GameObject* g = engine.CreateObject(tag + " toucher");
    g->SetTag(tag);
    return g->AddComponent<engine::SphereCollider>();
  }

  engine::AssetRef<ItemSO> note = std::make_shared<ItemSO>(5, 0.06f);
  Money* noteTemplate = nullptr;
  world::MoneyZone* zone_ = nullptr;
  Money* watched = nullptr;
  int taken = 0;
};

TEST_F(MoneyTest, ANewNoteIsWorthItsTypesPriceAndFindsItsTrigger) {
  Money* money = SpawnNote();
  EXPECT_EQ(money->GetPrice(), 5);
  ASSERT_NE(money->trigger(), nullptr);
  EXPECT_EQ(money->trigger()->gameObject(), money->gameObject());
  EXPECT_EQ(money->zone(), nullptr);
}

TEST_F(MoneyTest, InitBindsTheNoteResetsItsValueAndSwitchesItsTriggerOff) {
  Money* money = SpawnNote();
  money->Init(zone_);
  EXPECT_EQ(money->zone(), zone_);
  EXPECT_FALSE(money->trigger()->enabled());
  money->ChangeTriggerState(true);
  EXPECT_TRUE(money->trigger()->enabled());

  // Merged up to three prices on a full pile, credited in full...
  money->SetPrice(money->GetPrice() + 5);
  money->SetPrice(money->GetPrice() + 5);
  EXPECT_EQ(money->GetPrice(), 15);
  // ...and worth one price again when the pool hands the same object out.
  money->Despawn();
  Money* again = SpawnNote();
  ASSERT_EQ(again, money);
  EXPECT_EQ(again->GetPrice(), 15);  // a pooled object keeps its values until bound
  again->Init(zone_);
  EXPECT_EQ(again->GetPrice(), 5);
}

struct ContactCase {
  const char* name;
  const char* tag;
  bool bound;
  bool taken;
};
class MoneyContactTest : public MoneyTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(MoneyContactTest, OnlyThePlayerCollectsABoundNote) {
  const ContactCase& c = GetParam();
  Money* money = watched = SpawnNote();
  if (c.bound) money->Init(zone_);
  money->ChangeTriggerState(true);
  money->OnTriggerEnter(Toucher(c.tag));
  EXPECT_EQ(taken, c.taken ? 1 : 0);
  EXPECT_EQ(zone_->InFlightCount(), c.taken ? 1 : 0);
  EXPECT_EQ(money->trigger()->enabled(), !c.taken);
}

INSTANTIATE_TEST_SUITE_P(Contacts, MoneyContactTest,
                         ::testing::Values(ContactCase{"PlayerTakesABoundNote", "Player", true, true},
                                           ContactCase{"AssistantLeavesItOnThePile", "Assistant", true, false},
                                           ContactCase{"SoldierLeavesItOnThePile", "Character", true, false},
                                           ContactCase{"UnboundNoteIgnoresThePlayer", "Player", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the physics world: a note on a pile turns collectable only when
// its jump lands, and the player walking over it hands it to the pile.
TEST_F(MoneyTest, ANoteOnAPileIsCollectedByThePlayerOnlyAfterItLanded) {
  this->engine.Service<engine::physics::PhysicsWorld>();
  ItemStack* pile = MakeStack("Pile", std::make_shared<Stack2DModeSO>(3, 3, engine::Vector3{0.5f, 0.1f, 0.5f}), 9);
  engine::GameObject* player = engine.CreateObject("Player");
  player->SetTag("Player");
  player->transform()->SetPosition({20, 0, 0});
  player->AddComponent<engine::KinematicBody>();
  player->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);

  Money* money = watched = SpawnNote({0, 2, 0});
  money->Init(zone_);
  pile->Push(money, 0.0f);
  engine.RunSeconds(kJump / 2);
  player->transform()->SetPosition({0, 0, 0});  // over the pile while the note still flies
  engine.RunSeconds(0.1);
  EXPECT_EQ(taken, 0);

  player->transform()->SetPosition({20, 0, 0});
  engine.RunSeconds(kJump);
  EXPECT_TRUE(money->trigger()->enabled());
  player->transform()->SetPosition({0, 0, 0});
  engine.RunSeconds(0.1);
  ASSERT_EQ(taken, 1);
  EXPECT_EQ(purse.resources.Coins(), 5) << "the pile credited the note";
  EXPECT_FALSE(money->trigger()->enabled());
}

// Every kind: the value it carries, and that Rotate leaves it be.
struct KindCase {
  const char* name;
  std::function<PooledItem*(StackFixture&, engine::AssetRef<ItemSO>)> make;
  int priceAtSpawn;        // of a type priced 5
  int priceAfterSetPrice;  // after SetPrice(7)
};

template <class T>
PooledItem* Make(StackFixture& f, engine::AssetRef<ItemSO> type) {
  return f.Spawn<T>(f.MakeTemplate<T>("Kind", std::move(type)));
}

class ItemKindTest : public StackFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ItemKindTest, PriceHeightAndRotate) {
  auto type = std::make_shared<ItemSO>(5, 0.4f);
  PooledItem* item = GetParam().make(*this, type);
  EXPECT_EQ(item->ReferenceType(), type.get());
  EXPECT_FLOAT_EQ(item->Height(), 0.4f);
  EXPECT_EQ(item->GetPrice(), GetParam().priceAtSpawn);
  item->SetPrice(7);
  EXPECT_EQ(item->GetPrice(), GetParam().priceAfterSetPrice);

  item->transform()->SetPosition({1, 2, 3});
  item->transform()->SetLocalEulerAngles({0, 30, 0});
  item->Rotate(true);
  item->Rotate(false);
  ExpectNear(item->transform()->position(), {1, 2, 3});
  ExpectNear(item->transform()->localEulerAngles(), {0, 30, 0}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemKindTest,
                         ::testing::Values(KindCase{"BaseItem", Make<BaseItem>, 0, 7},
                                           KindCase{"Money", Make<Money>, 5, 7},
                                           KindCase{"FuelStackItem", Make<FuelStackItem>, 0, 0},
                                           KindCase{"GunItem", Make<GunItem>, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackFixture, ATemplateWithoutATypeIsReportedAndHasNoHeight) {
  GunItem* gun = Spawn<GunItem>(MakeTemplate<GunItem>("Gun", nullptr));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Gun: referenceType is not set"));
  EXPECT_EQ(gun->Height(), 0.0f);
  BaseItem* goodsWithout = Spawn<BaseItem>(MakeTemplate<BaseItem>("Crate", nullptr));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Crate: _referenceType is not set"));
  stack->SimplePush(goodsWithout);  // still laid without trouble
  EXPECT_EQ(stack->Count(), 1);
}

TEST_F(StackFixture, DespawnEndsAPendingLateJumpSoTheItemNeverJoins) {
  BaseItem* item = Spawn();
  int changes = 0;
  stack->OnCountChanged.Subscribe([&] { ++changes; });
  stack->Push(item, true);
  engine.RunSeconds(kJump / 2);
  item->Despawn();
  EXPECT_FALSE(engine::tween::IsTweening(item->transform()));
  EXPECT_FALSE(engine::physics::IsDetachedFromBody(item->gameObject()));
  engine.RunSeconds(kJump);
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace garrison::items
