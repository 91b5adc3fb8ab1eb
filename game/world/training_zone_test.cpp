/*
 * Drives the zone by calling its trigger callbacks directly and moving engine time forward, then
 * compares the number of OnYell events, the pending yells, the player's control and the marks on
 * the spots. The fixture builds the player, three free spots and a ring in code, so each test only
 * has to set IsBusy and choose how long to run. The last test stands apart from the fixture and
 * loads the zone's prefab instead.
 */
#include "game/world/training_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/items/base_item.h"
#include "game/items/item_stack.h"
#include "game/items/stack_mode.h"
#include "game/player/player.h"
#include "game/player/player_testing.h"
#include "game/soldiers/stay_point.h"
#include "game/tutorial/tutorial_stages.h"
#include "game/world/interaction_zone.h"
#include "game/world/pad_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace garrison::world {
namespace {

// The drill spot over three training spots, looking every 0.25 s, and a
// player whose control and yells the test can read (the yell clip lasts 2 s).
struct TrainingFixture : ::testing::Test {
  static constexpr float kYell = 2.0f;

  TrainingFixture() {
    engine::GameObject* body = engine.CreateObject("Player");
    // The body is put together while inactive, so it is switched on only when the model, the
    // animator and the stack are all in place.
    body->SetActive(false);
    body->SetTag("Player");
    collider = body->AddComponent<engine::SphereCollider>();
    mover = body->AddComponent<testing::RecordingMover>();
    engine::GameObject* model = engine.CreateObject("Model");
    model->transform()->SetParent(body->transform(), false);
    model->AddComponent<engine::animation::Animator>(player::testing::CharacterAnimatorAsset(engine));
    body->AddComponent<player::CharacterAnimatorController>();
    engine::GameObject* back = engine.CreateObject("Back");
    back->transform()->SetParent(body->transform(), false);
    carried = back->AddComponent<items::ItemStack>();
    carried->SetStackMode(std::make_shared<items::Stack1DModeSO>(0.2f));
    carried->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, 0.3f));
    carried->SetCapacity(5);
    player = body->AddComponent<player::Player>();
    body->SetActive(true);
    player->Init(true);

    engine::GameObject* go = engine.CreateObject("TrainingZone");
    go->SetActive(false);
    zone = go->AddComponent<TrainingZone>();
    for (int i = 0; i < 3; ++i) {
      spots.push_back(engine.CreateObject("Spot " + std::to_string(i))->AddComponent<soldiers::StayPoint>());
      zone->_points.emplace_back(spots.back());
    }
    ring = engine.CreateObject("Ring")->AddComponent<InteractionZone>();
    // The first number of each preset is the scale the tests later expect from RingScale: 2 after
    // entering and 1 after leaving.
    ring->_increasePreset = {2.0f, 0.1f, engine::tween::Ease::Linear};
    ring->_decreasePreset = {1.0f, 0.1f, engine::tween::Ease::Linear};
    zone->_interactionZone = ring;
    zone->Construct(player);
    go->SetActive(true);
    // This counts raised events, not played clips; the two differ when the player carries
    // something.
    zone->OnYell.Subscribe([this] { ++yells; });
    engine.Frame();
  }

  // Control is read from the mover's enabled flag, which is false during a yell and true again
  // once it has played.
  bool Controlled() const { return mover->enabled; }
  int Yelling() const { return player->AnimatorController()->PendingYells(); }
  float RingScale() const { return ring->transform()->localScale().x; }

  // Declared before the engine, so the capture exists while the engine is built and is destroyed
  // after it.
  engine::LogCapture log;
  engine::Engine engine;
  engine::Collider* collider = nullptr;
  testing::RecordingMover* mover = nullptr;
  items::ItemStack* carried = nullptr;
  player::Player* player = nullptr;
  TrainingZone* zone = nullptr;
  std::vector<soldiers::StayPoint*> spots;
  InteractionZone* ring = nullptr;
  int yells = 0;
};

// The first look runs inside OnTriggerEnter itself, so the checks need no frame in between. Spots
// 0 and 1 are marked in the same pass and therefore give one event, not two.
TEST_F(TrainingFixture, TwoBusySpotsOnEntryYellOnceAndOnlyAFurtherOneYellsAgain) {
  spots[0]->IsBusy = spots[1]->IsBusy = true;
  zone->OnTriggerEnter(collider);
  EXPECT_EQ(yells, 1);
  EXPECT_EQ(Yelling(), 1);
  EXPECT_FALSE(Controlled());
  EXPECT_TRUE(spots[0]->HaveObserver && spots[1]->HaveObserver);
  EXPECT_FALSE(spots[2]->HaveObserver);

  // About eight more looks fall into these 2.1 s, and none of them finds an unmarked busy spot.
  engine.RunSeconds(kYell + 0.1);  // the yell has played: control is back, nobody new
  EXPECT_EQ(yells, 1);
  EXPECT_EQ(Yelling(), 0);
  EXPECT_TRUE(Controlled());
  EXPECT_FLOAT_EQ(RingScale(), 2.0f);

  spots[2]->IsBusy = true;
  // 0.3 s is longer than the 0.25 s interval, so a look falls inside it, and shorter than the 2 s
  // clip, so the new yell is still pending.
  engine.RunSeconds(0.3);
  EXPECT_EQ(yells, 2);
  EXPECT_EQ(Yelling(), 1);
  EXPECT_FALSE(Controlled());
}

// Look marks the spot and OnYell is raised before Yell checks the stack, which is why the mark and
// the event are there although control never changes.
TEST_F(TrainingFixture, ACarryingPlayerRaisesTheEventButNeitherStopsNorYells) {
  engine::GameObject* item = engine.CreateObject("Crate");
  carried->SimplePush(item->AddComponent<items::BaseItem>());
  spots[1]->IsBusy = true;
  zone->OnTriggerEnter(collider);
  engine.RunSeconds(0.5);
  EXPECT_EQ(yells, 1);
  EXPECT_EQ(Yelling(), 0);
  EXPECT_TRUE(Controlled());
  EXPECT_TRUE(spots[1]->HaveObserver);
}

// Spot 0 is busy at the exit and loses its mark, while spot 1 is free at that moment and keeps it.
TEST_F(TrainingFixture, LeavingAndComingBackYellsAgainForTheSpotsStillBusy) {
  spots[0]->IsBusy = spots[1]->IsBusy = true;
  zone->OnTriggerEnter(collider);
  engine.RunSeconds(kYell + 0.1);
  spots[1]->IsBusy = false;  // its soldier finished while the player watched
  zone->OnTriggerExit(collider);
  EXPECT_FALSE(spots[0]->HaveObserver);
  EXPECT_TRUE(spots[1]->HaveObserver);  // free as the player left: keeps its mark
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(RingScale(), 1.0f);

  spots[2]->IsBusy = true;  // outside, nobody looks
  spots[1]->IsBusy = true;
  // Exit stopped the routine, so a whole second, four intervals, adds no event.
  engine.RunSeconds(1.0);
  EXPECT_EQ(yells, 1);

  zone->OnTriggerEnter(collider);
  // Spots 0 and 2 are both new to this look and together add one event; spot 1 is busy again but
  // still marked, so it adds nothing.
  EXPECT_EQ(yells, 2);
  EXPECT_EQ(Yelling(), 1);
  EXPECT_TRUE(spots[0]->HaveObserver && spots[2]->HaveObserver);
  engine.RunSeconds(1.0);
  EXPECT_EQ(yells, 2);
}

// Entering with no busy spot still starts the interval, so a spot taken at 0.1 s is found by the
// look at 0.25 s and shows up in the check at 0.3 s.
TEST_F(TrainingFixture, ASpotTakenBetweenTwoLooksIsNoticedAtTheNextLook) {
  zone->OnTriggerEnter(collider);
  EXPECT_EQ(yells, 0);
  EXPECT_TRUE(Controlled());
  engine.RunSeconds(0.1);
  spots[2]->IsBusy = true;
  engine.RunSeconds(0.1);  // 0.2 s: the second look is due at 0.25 s
  EXPECT_EQ(yells, 0);
  engine.RunSeconds(0.1);
  EXPECT_EQ(yells, 1);
  EXPECT_FALSE(Controlled());
}

// The tag check returns before the routine and the ring are touched, so the ring stays at its
// starting scale and the busy spot stays unmarked.
TEST_F(TrainingFixture, OnlyThePlayersColliderCounts) {
  engine::GameObject* helper = engine.CreateObject("Helper");
  helper->SetTag("Assistant");
  auto* other = helper->AddComponent<engine::SphereCollider>();
  spots[0]->IsBusy = true;
  zone->OnTriggerEnter(other);
  engine.RunSeconds(0.5);
  EXPECT_EQ(yells, 0);
  EXPECT_FLOAT_EQ(RingScale(), 1.0f);
  EXPECT_FALSE(spots[0]->HaveObserver);
}

// Standing in the zone for 0.5 s is not enough to finish the stage; it completes once a look has
// marked a busy spot and raised OnYell.
TEST_F(TrainingFixture, TheTrainingStageCompletesOnTheFirstYell) {
  engine::GameObject* go = engine.CreateObject("Stage");
  go->SetActive(false);
  auto* stage = go->AddComponent<tutorial::TrainingStage>();
  stage->zone = zone;
  go->SetActive(true);
  stage->PrepareStage();
  zone->OnTriggerEnter(collider);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(stage->IsComplete());  // nobody trains yet
  spots[0]->IsBusy = true;
  engine.RunSeconds(0.3);
  EXPECT_TRUE(stage->IsComplete());
}

TEST(TrainingZonePrefab, LoadsCleanWithItsRingAndTheDefaultLookInterval) {
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* templ = engine.Service<engine::AssetDatabase>().LoadPrefab("prefabs/world/training_zone");
  auto* zone = engine::Instantiate(templ)->GetComponent<TrainingZone>();
  // These frames let the instance start up, so errors logged then are counted as well as those
  // from loading.
  engine.RunFrames(2);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  EXPECT_NE(zone->_interactionZone.get(), nullptr);
  EXPECT_FLOAT_EQ(zone->_updateDelay, TrainingZone::kDefaultUpdateDelay);
  auto* trigger = zone->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
}

}  // namespace
}  // namespace garrison::world
