#include "game/items/storage.h"

#include <gtest/gtest.h>

#include "game/items/station_testing.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

struct StorageTest : StationFixture {
  Storage* storage = MakeStation<Storage>("Storage", 1, 6, [this](Storage& s) {
    s._itemPrefab = docTemplate;
    s._delayBeforeTake = 0.5f;
    s._delayBetweenTake = 0.25f;
    s._refreshTime = 0.5f;
  });
  ItemStack* shelf = storage->Stacks().front();

  void SetUp() override { engine.Frame(); }  // filled on its first frame
};

TEST_F(StorageTest, IsFullFromItsFirstFrame) {
  EXPECT_EQ(shelf->Count(), 6);
  EXPECT_EQ(shelf->GetItems().back()->ReferenceType(), doc.get());
}

// A character with 3 free places gets exactly 3, one per pause, after the
// first delay; emptying it meanwhile does not raise what it gets.
TEST_F(StorageTest, GivesExactlyTheLackMeasuredOnEntry) {
  auto hero = MakeCharacter("Hero", 4, 1);
  storage->OnTriggerEnter(hero.collider);
  engine.RunSeconds(0.45);
  EXPECT_EQ(hero.stack->Count(), 1);
  engine.RunSeconds(0.2);  // 0.65 s: the first item
  EXPECT_EQ(hero.stack->Count(), 2);
  hero.stack->Pop()->Despawn();  // handed on somewhere else
  engine.RunSeconds(0.27);       // 0.92 s: the second
  EXPECT_EQ(hero.stack->Count(), 2);
  engine.RunSeconds(2.0);
  EXPECT_EQ(hero.stack->Count(), 3);
  EXPECT_EQ(taken, 3);
  EXPECT_GE(Pulses(), 1u);
}

TEST_F(StorageTest, AFullCharacterGetsNothingAndAnyColliderSchedulesARefill) {
  for (int i = 0; i < 4; ++i) shelf->Pop()->Despawn();
  auto full = MakeCharacter("Full", 2, 2);
  storage->OnTriggerEnter(full.collider);
  auto crate = MakeCharacter("Crate", 1, 0, 0, "Untagged");
  storage->OnTriggerEnter(crate.collider);
  engine.RunSeconds(0.4);
  EXPECT_EQ(shelf->Count(), 2);
  engine.RunSeconds(0.2);  // _refreshTime after the entries
  EXPECT_EQ(shelf->Count(), 6);
  EXPECT_EQ(full.stack->Count(), 2);
  EXPECT_EQ(taken, 0);
}

TEST_F(StorageTest, TwoCharactersShareTheItemsAndTheLateOneWaitsForTheRefill) {
  storage->_refreshTime = 3.0f;
  for (int i = 0; i < 4; ++i) shelf->Pop()->Despawn();  // two left
  auto hero = MakeCharacter("Hero", 2, 0);
  auto helper = MakeCharacter("Helper", 2, 0, 0, "Assistant");
  storage->OnTriggerEnter(hero.collider);
  storage->OnTriggerEnter(helper.collider);
  engine.RunSeconds(2.0);
  EXPECT_EQ(hero.stack->Count() + helper.stack->Count(), 2);
  EXPECT_EQ(shelf->Count(), 0);
  engine.RunSeconds(2.0);  // refilled at 3 s; the waiting routines take their rest
  EXPECT_EQ(hero.stack->Count(), 2);
  EXPECT_EQ(helper.stack->Count(), 2);
}

}  // namespace
}  // namespace garrison::items
