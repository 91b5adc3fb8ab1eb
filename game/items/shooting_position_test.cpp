/*
 * Checks how a shooting stand spends rounds, grants permission and switches its hint. A table of
 * starting states covers the per-frame decision with rounds laid directly on the rack, and a
 * longer scenario lets a character deliver them, so the timing between rack and stand is tested
 * too.
 */
#include "game/items/shooting_position.h"

#include <gtest/gtest.h>

#include "game/frame/target_marker.h"
#include "game/items/ammo_placement.h"
#include "game/items/station_testing.h"
#include "game/soldiers/stay_point.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

// A stand with its spot, its hint and a rack of one stack of 5 that takes
// the characters' ammunition (the fixture's documents stand in for it).
struct ShootingFixture : StationFixture {
  ShootingFixture() {
    rack = MakeStation<AmmoPlacement>("Rack", 1, 5, [this](AmmoPlacement& a) {
      a._itemPrefab = docTemplate;
      a._delayBetweenTake = 1.0f;
    });
    spot = engine.CreateObject("Spot")->AddComponent<soldiers::StayPoint>();
    // Counts grants as events, which the flag alone cannot show: it reads true after one grant or
    // several.
    spot->OnAllowInteract.Subscribe([this] { ++allowed; });
    hint = engine.CreateObject("Hint")->AddComponent<frame::TargetMarker>();
    hint->SetEnabled(false);
    engine::GameObject* go = engine.CreateObject("Stand");
    // The stand stays inactive until its three required references are set, so it does not start
    // without them.
    go->SetActive(false);
    stand = go->AddComponent<ShootingPosition>();
    stand->_ammoPlacement = rack;
    stand->_stayPoint = spot;
    stand->_target = hint;
    go->SetActive(true);
  }
  ItemStack* Rounds() const { return rack->Stacks().front(); }

  AmmoPlacement* rack = nullptr;
  soldiers::StayPoint* spot = nullptr;
  frame::TargetMarker* hint = nullptr;
  ShootingPosition* stand = nullptr;
  int allowed = 0;
};

// One starting state and what must hold after the frames have run. The rounds left and the event
// count together show that a grant was paid for exactly once.
struct FrameCase {
  const char* name;
  bool busy;
  bool allowedBefore;
  int rounds;
  // after a few frames:
  int roundsLeft;
  bool allowedAfter;
  int allowEvents;
  bool hintOn;
};

// The parameterized suite has its own gtest base, so the fixture is created as a local object
// instead. TestBody is pure virtual in gtest, and the empty override makes that possible.
struct EveryFrame : ShootingFixture {
  void TestBody() override {}
};
struct ShootingEveryFrame : ::testing::TestWithParam<FrameCase> {};

TEST_P(ShootingEveryFrame, ActsOnlyForABusySpotNotYetAllowed) {
  const FrameCase& c = GetParam();
  EveryFrame f;
  for (int i = 0; i < c.rounds; ++i) f.Rounds()->SimplePush(f.Spawn(f.docTemplate));
  f.spot->IsBusy = c.busy;
  if (c.allowedBefore) f.spot->SetIsAllowedToAct(true);
  // Granting permission during setup may raise the event as well; zeroing the counter here leaves
  // only the stand's own grants to be counted.
  f.allowed = 0;
  // Several frames, not one, so that repeated spending would show: with 2 rounds and a busy spot,
  // the first update leaves 1 and the others must leave it there.
  f.engine.RunFrames(5);
  EXPECT_EQ(f.Rounds()->Count(), c.roundsLeft);
  EXPECT_EQ(f.spot->IsAllowedToAct(), c.allowedAfter);
  EXPECT_EQ(f.allowed, c.allowEvents);
  EXPECT_EQ(f.hint->enabled(), c.hintOn);
}

INSTANTIATE_TEST_SUITE_P(
    Stand, ShootingEveryFrame,
    ::testing::Values(FrameCase{"FreeSpotLeavesTheRackAlone", false, false, 2, 2, false, 0, false},
                      FrameCase{"AllowedSpotShootsOnItsTurn", true, true, 2, 2, true, 0, false},
                      FrameCase{"BusySpotTakesOneRoundForOneTurn", true, false, 2, 1, true, 1, false},
                      FrameCase{"BusySpotWithAnEmptyRackCallsThePlayer", true, false, 0, 0, false, 0, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShootingFixture, TheFirstRoundLaidIsTakenAtOnceAndTheHintGoesOff) {
  spot->IsBusy = true;
  engine.RunSeconds(0.5);
  EXPECT_TRUE(hint->enabled());
  EXPECT_FALSE(spot->IsAllowedToAct());

  auto hero = MakeCharacter("Hero", 5, 2);
  // Saved before the delivery, so the pool can be asked about this very item once it has left both
  // stacks.
  IStackItem* first = hero.stack->GetItems()[0];
  rack->OnTriggerEnter(hero.collider);
  engine.RunFrames(1);  // the rack lays the first round after its search frame
  ASSERT_EQ(Rounds()->Count(), 1);
  engine.RunFrames(1);  // and the stand takes it in the next
  EXPECT_EQ(Rounds()->Count(), 0);
  // An empty stack would only prove the round was popped; this proves it also went back to the
  // pool.
  EXPECT_FALSE(engine::pool::ObjectPool::Get().IsSpawned(first->Transform()->gameObject()));
  EXPECT_TRUE(spot->IsAllowedToAct());
  EXPECT_EQ(allowed, 1);
  EXPECT_FALSE(hint->enabled());

  // Longer than the rack's 1 second delay, so the second round has time to arrive. It stays
  // because the permission is still set.
  engine.RunSeconds(1.5);  // the second round waits on the rack for the next turn
  EXPECT_EQ(Rounds()->Count(), 1);
  spot->SetIsAllowedToAct(false);  // the turn is over
  engine.RunFrames(1);
  EXPECT_EQ(Rounds()->Count(), 0);
  EXPECT_EQ(allowed, 2);
}

}  // namespace
}  // namespace garrison::items
