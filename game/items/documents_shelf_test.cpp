#include "game/items/documents_shelf.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/items/station_testing.h"
#include "platform/engine/random.h"

namespace garrison::items {
namespace {

using testing::StationFixture;

struct ShelfTest : StationFixture {
  static constexpr float kPause = 1.0f;
  static constexpr float kSlide = 0.25f;
  static constexpr float kOut = 0.6f;

  // `stacks` stacks of `capacity`, each with its moving shelf one metre
  // above the last.
  DocumentsShelf* MakeShelf(int stacks, int capacity) {
    return MakeStation<DocumentsShelf>("Shelf", stacks, capacity, [&](DocumentsShelf& s) {
      s._referenceItem = doc;
      s._delayBetweenTake = kPause;
      s._shelfMove = kOut;
      s._moveTime = kSlide;
      s._moveEase = engine::tween::Ease::Linear;
      for (int k = 0; k < stacks; ++k) {
        engine::Transform* shelf = engine.CreateObject("Drawer " + std::to_string(k))->transform();
        shelf->SetLocalPosition({0, static_cast<float>(k), 0});
        s._shelves.emplace_back(shelf);
      }
    });
  }
  float Z(const DocumentsShelf& s, int k) const { return s._shelves[k]->localPosition().z; }
  bool Spawned(IStackItem* item) const {
    return engine::pool::ObjectPool::Get().IsSpawned(item->Transform()->gameObject());
  }
};

// Shelf k slides with stack k, out while its document is filed and back
// after the pause; other goods stay with the character.
TEST_F(ShelfTest, FilesEachDocumentOnARandomShelfThatSlidesOutAndBack) {
  engine::Random::InitState(7);
  DocumentsShelf* shelf = MakeShelf(2, 10);
  engine.Frame();
  auto hero = MakeCharacter("Hero", 10, /*docs=*/6, /*goods=*/1);
  shelf->OnTriggerEnter(hero.collider);

  std::vector<int> counts{0, 0};
  for (int i = 0; i < 6; ++i) {
    // The document of this turn is filed at once, on the stack whose shelf moves.
    std::vector<int> now{shelf->Stacks()[0]->Count(), shelf->Stacks()[1]->Count()};
    const int k = now[0] > counts[0] ? 0 : 1;
    ASSERT_EQ(now[k], counts[k] + 1) << "document " << i;
    ASSERT_EQ(now[1 - k], counts[1 - k]) << "document " << i;
    counts = now;
    EXPECT_EQ(taken, i + 1);
    engine.RunSeconds(kSlide + 0.05);
    EXPECT_NEAR(Z(*shelf, k), kOut, 1e-4f) << "document " << i;
    engine.RunSeconds(kPause - kSlide);  // the pause ends: back, and the next document goes
  }
  engine.RunSeconds(kSlide + 0.05);
  EXPECT_NEAR(Z(*shelf, 0), 0, 1e-4f);
  EXPECT_NEAR(Z(*shelf, 1), 0, 1e-4f);
  testing::ExpectNear(shelf->_shelves[1]->localPosition(), {0, 1, 0});
  EXPECT_GT(counts[0], 0);  // this seed uses both shelves
  EXPECT_GT(counts[1], 0);
  ASSERT_EQ(hero.stack->Count(), 1);
  EXPECT_EQ(hero.stack->GetItems()[0]->ReferenceType(), goods.get());
}

TEST_F(ShelfTest, ADocumentForAFullShelfLandsOnTopVanishesAndTheShelfStillSlides) {
  DocumentsShelf* shelf = MakeShelf(1, 1);
  ItemStack* full = shelf->Stacks()[0];
  full->SimplePush(Spawn(docTemplate));
  engine.Frame();
  auto hero = MakeCharacter("Hero", 5, 1);
  IStackItem* document = hero.stack->GetItems()[0];
  shelf->OnTriggerEnter(hero.collider);

  EXPECT_EQ(hero.stack->Count(), 0);
  EXPECT_EQ(taken, 1);
  engine.RunSeconds(kJump * 0.5);  // on its way to the slot above the top one
  EXPECT_EQ(document->Transform()->parent(), full->transform());
  EXPECT_TRUE(Spawned(document));
  engine.RunSeconds(kJump * 0.5 + 0.05);
  EXPECT_FALSE(Spawned(document));
  EXPECT_EQ(full->Count(), 1);
  EXPECT_NEAR(Z(*shelf, 0), kOut, 1e-4f);
  engine.RunSeconds(kPause);
  EXPECT_NEAR(Z(*shelf, 0), 0, 1e-4f);
}

// A document that leaves the character before its turn leaves no trace:
// the next one is filed as soon as the previous pause ends.
TEST_F(ShelfTest, ADocumentTakenFromTheCharacterMidPassIsSkippedEntirely) {
  DocumentsShelf* shelf = MakeShelf(1, 10);
  engine.Frame();
  auto hero = MakeCharacter("Hero", 5, 3);
  IStackItem* second = hero.stack->GetItems()[1];
  IStackItem* third = hero.stack->GetItems()[2];
  shelf->OnTriggerEnter(hero.collider);
  ASSERT_EQ(taken, 1);
  const std::size_t pulses = Pulses();

  engine.RunSeconds(0.5);
  hero.stack->Remove(second);  // the bin threw it away
  second->Despawn();
  engine.RunSeconds(kPause - 0.5 + 0.05);
  EXPECT_EQ(taken, 2);  // the third, straight after the first pause
  EXPECT_EQ(Pulses(), pulses + 1);
  ASSERT_EQ(shelf->Stacks()[0]->Count(), 2);
  EXPECT_EQ(shelf->Stacks()[0]->GetItems()[1], third);
  EXPECT_EQ(hero.stack->Count(), 0);
  engine.RunSeconds(3 * kPause);
  EXPECT_EQ(taken, 2);
  EXPECT_NEAR(Z(*shelf, 0), 0, 1e-4f);
}

TEST_F(ShelfTest, OnePassPerEntryAndACharacterWithoutDocumentsIsRefused) {
  DocumentsShelf* shelf = MakeShelf(1, 10);
  engine.Frame();
  auto porter = MakeCharacter("Porter", 5, 0, /*goods=*/2);
  shelf->OnTriggerEnter(porter.collider);
  EXPECT_FALSE(InteractionStackTesting::HasTransfer(*shelf, porter.character));

  auto hero = MakeCharacter("Hero", 5, 1);
  shelf->OnTriggerEnter(hero.collider);
  engine.RunSeconds(0.1);
  hero.stack->SimplePush(Spawn(docTemplate));  // brought after the pass began
  engine.RunSeconds(3 * kPause);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(hero.stack->Count(), 1);
  shelf->OnTriggerEnter(hero.collider);  // a fresh entry files it
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(hero.stack->Count(), 0);
}

}  // namespace
}  // namespace garrison::items
