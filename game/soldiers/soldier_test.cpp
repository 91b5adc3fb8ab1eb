#include "game/soldiers/soldier.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/items/items_testing.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "game/ui/soldier_rank_ui.h"
#include "platform/tween/tween.h"

namespace garrison::soldiers {
namespace {

using items::BaseItem;
using items::testing::StackFixture;

struct UniformFixture : StackFixture {
  static constexpr float kWear = 0.5f;

  Soldier* soldier = [this] {
    engine::GameObject* go = engine.CreateObject("Recruit");
    go->SetActive(false);
    auto* s = go->AddComponent<Soldier>();
    s->_wearingTime = kWear;
    go->SetActive(true);
    return s;
  }();
  BaseItem* uniform = Spawn();

  bool Out(const BaseItem* item) const {
    return engine::pool::ObjectPool::Get().IsSpawned(item->Transform()->gameObject());
  }
};

// What happens to the soldier or the item while the uniform goes on, and
// whether the item is still out of the pool once the change is over.
struct UniformCase {
  std::string name;
  std::function<void(UniformFixture&)> before;     // before WearUniform
  std::function<void(UniformFixture&)> meanwhile;  // halfway through
  bool outAfterwards;
};
std::ostream& operator<<(std::ostream& o, const UniformCase& c) { return o << c.name; }

struct WearUniform : UniformFixture, ::testing::WithParamInterface<UniformCase> {};

TEST_P(WearUniform, TheUniformIsUsedUpOnceAndOnlyItsOwnSpawn) {
  const UniformCase& c = GetParam();
  if (c.before) c.before(*this);
  EXPECT_FLOAT_EQ(soldier->WearUniform(uniform), kWear);
  engine.RunSeconds(kWear / 2);
  EXPECT_TRUE(Out(uniform));
  if (c.meanwhile) c.meanwhile(*this);
  engine.RunSeconds(kWear);
  EXPECT_EQ(Out(uniform), c.outAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WearUniform,
    ::testing::Values(
        UniformCase{"Plain", nullptr, nullptr, false},
        UniformCase{"SoldierInactiveWhenItStarts",
                    [](UniformFixture& f) { f.soldier->gameObject()->SetActive(false); }, nullptr, false},
        UniformCase{"SoldierSwitchedOffHalfway", nullptr,
                    [](UniformFixture& f) { f.soldier->gameObject()->SetActive(false); }, false},
        // Back to the pool and out again for another user: that user keeps it.
        UniformCase{"ItemReusedHalfway", nullptr,
                    [](UniformFixture& f) {
                      f.uniform->Despawn();
                      ASSERT_EQ(f.Spawn(), f.uniform);
                    },
                    true}),
    [](const auto& info) { return info.param.name; });

// The recruit is dressed when the change ends, not before: uniform parts on,
// civilian parts and hair off.
TEST_F(UniformFixture, TheRecruitIsDressedWhenTheChangeEnds) {
  auto part = [this](const char* name, bool active) {
    engine::GameObject* go = engine.CreateObject(name);
    go->transform()->SetParent(soldier->transform());
    go->SetActive(active);
    return engine::Ref<engine::Transform>(go->transform());
  };
  soldier->_uniform = {part("Uniform", false)};
  soldier->_civil = {part("Civil", true)};
  soldier->_hair = part("Hair", true);
  soldier->WearUniform(uniform);
  engine.RunSeconds(kWear / 2);
  EXPECT_FALSE(soldier->InUniform());
  EXPECT_TRUE(soldier->_civil[0]->gameObject()->activeSelf());
  engine.RunSeconds(kWear);
  EXPECT_TRUE(soldier->InUniform());
  EXPECT_FALSE(soldier->_civil[0]->gameObject()->activeSelf());
  EXPECT_FALSE(soldier->_hair->gameObject()->activeSelf());
}

struct WalkerTest : ::testing::Test, testing::SoldiersFixture {
  engine::navigation::NavMeshSurface* ground = Ground();
  Soldier* soldier = MakeSoldier("Walker", {0, 0, 0});
  SoldierMoveController* mover = soldier->MoveController();
  int arrivals = 0;
  void Count() {
    mover->OnDestinationTarget.Subscribe([this] { ++arrivals; });
  }
};

TEST_F(WalkerTest, OnlyTheNewestTargetReportsOnce) {
  mover->SetTarget({5, 0, 0});
  Count();
  engine.RunSeconds(0.3);
  mover->SetTarget({0, 0, 4});
  engine.RunSeconds(6);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(soldier->transform()->position().z, 4, 0.02);
  EXPECT_NEAR(soldier->transform()->position().x, 0, 0.02);
}

TEST_F(WalkerTest, ThePlainFormReportsInsideSetTargetWhenAlreadyThere) {
  Count();
  mover->SetTarget({0, 0, 0});
  EXPECT_EQ(arrivals, 1);
  // Heights do not count: a target two units up is reached too.
  mover->OnDestinationTarget.Subscribe([this] { ++arrivals; });
  mover->SetTarget({0, 2, 0});
  EXPECT_TRUE(mover->IsOnTarget());
  EXPECT_EQ(arrivals, 3);  // both subscriptions, once each
}

TEST_F(WalkerTest, TheTurningFormReportsWhenTheTurnEndsOnALaterFrame) {
  Count();
  mover->SetTarget({0, 0, 0}, engine::Euler(0, 180, 0));
  EXPECT_EQ(arrivals, 0);
  engine.RunSeconds(0.5);  // 180° at 270°/s takes 0.67 s
  EXPECT_EQ(arrivals, 0);
  engine.RunSeconds(0.3);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(engine::Angle(soldier->transform()->rotation(), engine::Euler(0, 180, 0)), 0, 0.1);
  // Already facing it: a turn of 0 s, still reported on a later frame.
  mover->SetTarget({0, 0, 0}, engine::Euler(0, 180, 0));
  EXPECT_EQ(arrivals, 1);
  engine.RunFrames(2);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(WalkerTest, PriorityIsValuePlusFifty) {
  mover->SetAvoidancePriority(3);
  EXPECT_EQ(mover->Agent()->avoidancePriority(), 53);
}

// A soldier's whole road through the documents and uniform queues.
struct RoadTest : ::testing::Test, testing::SoldiersFixture {
  engine::navigation::NavMeshSurface* ground = Ground();
  WaitingQueue* documents = MakeQueue("Documents", {0, 0, 6});
  WaitingQueue* uniforms = MakeQueue("Uniforms", {6, 0, 6});
  WaitingQueue* barracksLine = MakeQueue("Barracks line", {-6, 0, 6});
  BarracksActionPlace* barracks = MakePlace<BarracksActionPlace>(
      "Barracks", {-8, 0, -6}, 4, false, [this](BarracksActionPlace& p) { p._waitingQueue = barracksLine; });
  ActionPlacesManager* manager = MakeManager({barracks}, documents, uniforms, nullptr, barracks);
  RoadTest() {
    // Slots of their own, so a slot popped at the documents desk goes back
    // to the documents' pool only.
    uniforms->_queuePointPrefab =
        world::testing::MakeTemplate(engine, templates, "Uniform slot")->AddComponent<QueuePoint>();
  }

  Soldier* Recruit(const std::string& name, const engine::Vector3& at) {
    Soldier* s = MakeSoldier(name, at);
    s->Initialize({documents, uniforms}, nullptr, {barracks}, nullptr, manager);
    return s;
  }
};

TEST_F(RoadTest, ASpawnedSoldierSwitchesOnToTheDocumentsQueueInsideInitialize) {
  Soldier* s = Recruit("Recruit", {2, 0, 0});
  ASSERT_NE(s->CurrentState(), nullptr);
  EXPECT_STREQ(s->CurrentState()->Name(), "SoldierDocumentCheckState");
  EXPECT_EQ(documents->Count(), 1);
  EXPECT_TRUE(s->RankUI()->Icon().empty());
  engine.RunFrames(2);  // the replaced spawned state goes with the next frame
  s->SetCurrentState(nullptr);
  EXPECT_EQ(s->CurrentState(), nullptr);
}

TEST_F(RoadTest, APopSendsEveryWaitingSoldierToItsSlotAgain) {
  Soldier* a = Recruit("A", {2, 0, 0});
  Soldier* b = Recruit("B", {3, 0, 0});
  Soldier* c = Recruit("C", {4, 0, 0});
  engine.RunSeconds(8);
  QueuePoint* bSlot = static_cast<SoldierQueueTypeState*>(b->CurrentState())->Point();
  QueuePoint* cSlot = static_cast<SoldierQueueTypeState*>(c->CurrentState())->Point();
  ASSERT_EQ(bSlot->State, QueuePoint::PointState::Ready);
  documents->Pop(true);
  EXPECT_STREQ(a->CurrentState()->Name(), "SoldierGetUniformState");
  // Both walk forward: Free until they stand on their moved slots again.
  EXPECT_EQ(bSlot->State, QueuePoint::PointState::Free);
  EXPECT_EQ(cSlot->State, QueuePoint::PointState::Free);
  EXPECT_EQ(b->MoveController()->Agent()->avoidancePriority(), 100);
  EXPECT_EQ(c->MoveController()->Agent()->avoidancePriority(), 101);
  engine.RunSeconds(5);
  EXPECT_EQ(bSlot->State, QueuePoint::PointState::Ready);
  EXPECT_EQ(cSlot->State, QueuePoint::PointState::Ready);
  EXPECT_NEAR(engine::Distance(b->transform()->position(), documents->transform()->position()), 0, 0.05);
}

TEST_F(RoadTest, ASoldierPoppedBeforeItStandsReadyNeverWritesItsOldSlot) {
  Soldier* a = Recruit("A", {12, 0, -12});
  Soldier* b = Recruit("B", {13, 0, -12});
  QueuePoint* bSlot = static_cast<SoldierQueueTypeState*>(b->CurrentState())->Point();
  engine.RunSeconds(0.5);  // both still walking
  documents->Pop(true);    // a timed pop takes the walking head
  EXPECT_STREQ(a->CurrentState()->Name(), "SoldierGetUniformState");
  // Only the new state waits for A's arrival; the old one let go of it.
  EXPECT_EQ(a->MoveController()->OnDestinationTarget.SubscriberCount(), 1u);
  // The slot goes back to the pool and serves another soldier, who stands
  // on it Ready; A's old walk ending later leaves it alone.
  documents->Pop(true);
  Soldier* c = Recruit("C", {0, 0, 6});
  QueuePoint* reused = static_cast<SoldierQueueTypeState*>(c->CurrentState())->Point();
  EXPECT_EQ(reused, bSlot);
  reused->State = QueuePoint::PointState::Close;
  c->SetCurrentState(nullptr);
  engine.RunSeconds(12);
  EXPECT_EQ(reused->State, QueuePoint::PointState::Close);
  EXPECT_EQ(static_cast<SoldierQueueTypeState*>(a->CurrentState())->Point()->State, QueuePoint::PointState::Ready);
}

// Every uniform pop asks the waiting badges to show, and the dressed one
// before its rank is set: none has a sprite then, so none grows (the badge
// grows only while the player stands by).
TEST_F(RoadTest, AUniformPopSetsTheRankButGrowsNoBadge) {
  Soldier* a = Recruit("A", {2, 0, 0});
  Soldier* b = Recruit("B", {3, 0, 0});
  engine.RunSeconds(6);
  documents->Pop(true);
  engine.RunSeconds(2);
  documents->Pop(true);
  engine.RunSeconds(6);
  uniforms->Pop(true);
  EXPECT_EQ(a->RankUI()->Icon(), "rank0");
  EXPECT_TRUE(b->RankUI()->Icon().empty());
  engine.RunFrames(1);
  for (Soldier* s : {a, b}) {
    EXPECT_FALSE(engine::tween::IsTweening(s->RankUI()->content.get()));
    EXPECT_EQ(s->RankUI()->content->localScale(), engine::Vector3(0));
  }
  // Nothing built: the default place's queue.
  EXPECT_STREQ(a->CurrentState()->Name(), "BarracksQueueState");
  EXPECT_EQ(barracksLine->Count(), 1);
}

TEST_F(RoadTest, ASearchGoesToTheBestBuiltPlaceAndMarksOnlyIt) {
  WaitingQueue* range = MakeQueue("Range line", {6, 0, -6});
  auto* shooting = MakePlace<ShootingActionPlace>("Shooting", {8, 0, -9}, 2, true,
                                                  [range](ShootingActionPlace& p) { p._waitingQueue = range; });
  manager->actionPlaces.emplace_back(shooting);
  Soldier* s = Recruit("A", {2, 0, 0});
  s->SetCurrentState(std::make_unique<SoldierSearchForActivityState>(s));
  EXPECT_STREQ(s->CurrentState()->Name(), "ShootingAreaQueueState");
  const auto& list = s->ExperienceController()->InterestQueue();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].actionPlace.get(), shooting);
  EXPECT_TRUE(list[0].wasUsedResently);
  EXPECT_FALSE(list[1].wasUsedResently);
}

}  // namespace
}  // namespace garrison::soldiers
