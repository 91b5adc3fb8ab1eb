// The enter and exit protocol of stations and the taking routine, on a
// plain Table (no queue needed for taking).
#include "game/items/interaction_stack.h"

#include <gtest/gtest.h>

#include "game/items/station_testing.h"
#include "game/items/table.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

struct TakingTest : StationFixture {
  // One stack of 10; a pause of 1 s after every item so passes are easy to read.
  Table* table = MakeStation<Table>("Table", 1, 10, [this](Table& t) {
    t._referenceItem = doc;
    t._delayBetweenTake = 1.0f;
    t._checkDelay = 0.1f;
  });
  ItemStack* onTable = table->Stacks().front();
};

TEST_F(TakingTest, ARefusedCharacterStillGrowsAndShrinksTheRing) {
  auto hero = MakeCharacter("Hero", 5, /*docs=*/0, /*goods=*/2);
  table->OnTriggerEnter(hero.collider);
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(RingScale(), kRingUp);
  EXPECT_FALSE(InteractionStackTesting::HasTransfer(*table, hero.character));

  table->OnTriggerExit(hero.collider);
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(RingScale(), kRingDown);
  EXPECT_EQ(hero.stack->Count(), 2);
  EXPECT_EQ(taken, 0);
}

TEST_F(TakingTest, TheRingShrinksOnlyWhenTheLastRecordedCharacterLeaves) {
  auto hero = MakeCharacter("Hero", 5, 1);
  auto helper = MakeCharacter("Helper", 5, 1, 0, "Assistant");
  table->OnTriggerEnter(hero.collider);
  table->OnTriggerEnter(helper.collider);
  table->OnTriggerExit(hero.collider);
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(RingScale(), kRingUp);
  table->OnTriggerExit(helper.collider);
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(RingScale(), kRingDown);
}

TEST_F(TakingTest, UntaggedCollidersAreIgnored) {
  auto visitor = MakeCharacter("Visitor", 5, 2, 0, "Untagged");
  table->OnTriggerEnter(visitor.collider);
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(RingScale(), 1.0f);  // untouched
  EXPECT_EQ(visitor.stack->Count(), 2);
}

TEST_F(TakingTest, EnteringAgainRestartsTheRoutine) {
  auto hero = MakeCharacter("Hero", 5, 3);
  table->OnTriggerEnter(hero.collider);
  engine.RunFrames(2);
  ASSERT_EQ(hero.stack->Count(), 2);  // the first item costs one frame, then a 1 s pause

  engine.RunSeconds(0.3);
  table->OnTriggerEnter(hero.collider);  // a second contact without leaving
  engine.RunFrames(2);
  EXPECT_EQ(hero.stack->Count(), 1);  // the fresh routine took one at once

  engine.RunSeconds(0.8);  // past the old routine's pause: it no longer runs
  EXPECT_EQ(hero.stack->Count(), 1);
  engine.RunSeconds(0.3);
  EXPECT_EQ(hero.stack->Count(), 0);
  EXPECT_EQ(taken, 3);
}

TEST_F(TakingTest, LeavingStopsTheRoutineButAPushedItemStillLands) {
  auto hero = MakeCharacter("Hero", 5, 2);
  table->OnTriggerEnter(hero.collider);
  engine.RunFrames(2);
  table->OnTriggerExit(hero.collider);
  EXPECT_EQ(onTable->Count(), 0);  // still jumping
  engine.RunSeconds(2);
  EXPECT_EQ(onTable->Count(), 1);
  EXPECT_EQ(hero.stack->Count(), 1);
}

TEST_F(TakingTest, WithEveryStackFullTheRoutineWaitsFrameByFrame) {
  onTable->SetCapacity(1);
  onTable->SimplePush(Spawn(docTemplate));
  auto hero = MakeCharacter("Hero", 5, 2);
  table->OnTriggerEnter(hero.collider);
  engine.RunSeconds(1.5);
  EXPECT_EQ(hero.stack->Count(), 2);
  EXPECT_EQ(taken, 0);

  onTable->Pop()->Despawn();  // the table serves its item
  engine.RunFrames(2);        // found on the next search, taken after its frame
  EXPECT_EQ(hero.stack->Count(), 1);
  EXPECT_EQ(taken, 1);
}

TEST_F(TakingTest, OnlyItemsOfTheTypeGoAndLaterArrivalsWaitForTheNextPass) {
  table->_loopDelay = 2.0f;
  auto hero = MakeCharacter("Hero", 5, 1, /*goods=*/1);
  table->OnTriggerEnter(hero.collider);
  engine.RunFrames(2);
  hero.stack->SimplePush(Spawn(docTemplate));  // arrives during the pass
  engine.RunSeconds(2.5);                      // 1 s pause + part of the loop delay
  EXPECT_EQ(hero.stack->Count(), 2);
  engine.RunSeconds(1.0);
  EXPECT_EQ(hero.stack->Count(), 1);
  EXPECT_EQ(hero.stack->GetItems().front()->ReferenceType(), goods.get());
}

// An item that left the character before its turn (another station
// took it, the bin threw it) is skipped entirely: no push, no bar, no
// OnTaken, no pulse and no pause.
TEST_F(TakingTest, AnItemNoLongerOnTheCharacterIsSkippedEntirely) {
  auto hero = MakeCharacter("Hero", 5, 2);
  IStackItem* first = hero.stack->GetItems()[0];
  IStackItem* second = hero.stack->GetItems()[1];
  table->OnTriggerEnter(hero.collider);  // the pass's snapshot holds both
  hero.stack->Remove(first);
  first->Despawn();

  engine.RunFrames(2);  // the first item's turn costs its search frame only
  EXPECT_EQ(hero.stack->Count(), 0);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Pulses(), 1u);
  engine.RunSeconds(0.6);
  ASSERT_EQ(onTable->Count(), 1);
  EXPECT_EQ(onTable->GetItems()[0], second);
  EXPECT_FALSE(engine::pool::ObjectPool::Get().IsSpawned(first->Transform()->gameObject()));
}

TEST_F(TakingTest, TwoOverlappingStationsNeverPutOneItemOnBoth) {
  Table* other = MakeStation<Table>("Other", 1, 10, [this](Table& t) {
    t._referenceItem = doc;
    t._delayBetweenTake = 1.0f;
  });
  auto hero = MakeCharacter("Hero", 5, 1);
  table->OnTriggerEnter(hero.collider);
  other->OnTriggerEnter(hero.collider);
  engine.RunSeconds(1.0);
  EXPECT_EQ(onTable->Count() + other->Stacks().front()->Count(), 1);
  EXPECT_EQ(taken, 1);
}

}  // namespace
}  // namespace garrison::items
