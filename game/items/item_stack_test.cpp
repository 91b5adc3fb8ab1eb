/*
 * Exercises ItemStack on real spawned items while simulated time runs, so jumps, delays and late
 * appends happen as they do in play. Most tests fill the fixture's stack instantly, act once,
 * advance the engine past a chosen moment, then check the list, the local positions and the number
 * of change events. In the fixture's column, slot n lies at height n, so an expected y is simply
 * an index. Waits are built from the jump duration kJump plus a small margin, so that a landing
 * has surely been processed before it is checked.
 */
#include "game/items/item_stack.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/items/items_testing.h"
#include "platform/engine/random.h"
#include "platform/physics/body.h"
#include "platform/tween/tween.h"

namespace garrison::items {
namespace {

using testing::ExpectNear;
using testing::StackFixture;

struct ItemStackTest : StackFixture {
  ItemStackTest() {
    // Counts raised events, so tests can tell one change from several or from none.
    stack->OnCountChanged.Subscribe([this] { ++changes; });
  }
  // Puts n items in their slots without animation and returns them bottom first.
  std::vector<BaseItem*> FillInstantly(int n) {
    std::vector<BaseItem*> items;
    for (int i = 0; i < n; ++i) {
      items.push_back(Spawn());
      stack->SimplePush(items.back());
    }
    // Forgets the events of the filling, so a test counts only what its own actions raise.
    changes = 0;
    return items;
  }
  int changes = 0;
};

TEST_F(ItemStackTest, SimplePushParentsAndLaysEachItemInTheNextSlot) {
  auto items = FillInstantly(3);
  EXPECT_EQ(stack->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->transform()->parent(), stack->transform());
    ExpectNear(Local(items[i]), {0, static_cast<float>(i), 0});
  }
  // The first item pushed is the bottom and the last one is the top.
  EXPECT_EQ(stack->Pick(), items[0]);
  EXPECT_EQ(stack->GetItems().back(), items[2]);
}

// The list and the animation run apart: the item counts at once, yet stays unparented where it was
// until the delay ends.
TEST_F(ItemStackTest, PushAppendsAtOnceAndJumpsIntoTheSlotAfterItsDelay) {
  FillInstantly(2);
  BaseItem* item = Spawn({4, 0, 0});
  stack->Push(item, 0.25f);
  EXPECT_EQ(stack->Count(), 3);  // the next push already sees it
  EXPECT_EQ(changes, 1);
  // At 0.2 seconds the delay of 0.25 is still running, so nothing may have moved.
  engine.RunSeconds(0.2);
  EXPECT_EQ(item->transform()->parent(), nullptr);  // parented only when the jump begins
  ExpectNear(item->transform()->position(), {4, 0, 0});
  engine.RunSeconds(0.25 + kJump + 0.05);
  EXPECT_EQ(item->transform()->parent(), stack->transform());
  // Two items were below when the push was made, so the slot is index 2.
  ExpectNear(Local(item), {0, 2, 0});
}

TEST_F(ItemStackTest, ScaleInStartsAtOnceAndEndsAtUnitScale) {
  BaseItem* item = Spawn();
  // Starts at a quarter of its size with a jump delayed by a whole second, which separates the end
  // of the scale-in from the start of the jump.
  stack->Push(item, engine::Vector3{0, 90, 0}, 1.0f, 0.25f, false);
  ExpectNear(item->transform()->localScale(), {0.25f, 0.25f, 0.25f});
  engine.RunSeconds(kJump + 0.05);  // before the delayed jump even starts
  ExpectNear(item->transform()->localScale(), {1, 1, 1});
  engine.RunSeconds(1.0 + kJump);
  ExpectNear(item->transform()->localEulerAngles(), {0, 90, 0}, 1e-2f);
}

// Five items fill the stack, and the sixth still lands at index 5: callers have to check IsFull
// themselves.
TEST_F(ItemStackTest, PushOntoAFullStackStillTakesTheNextSlot) {
  FillInstantly(5);
  ASSERT_TRUE(stack->IsFull());
  BaseItem* item = Spawn();
  stack->Push(item, 0.0f);
  engine.RunSeconds(kJump + 0.05);
  EXPECT_EQ(stack->Count(), 6);
  EXPECT_TRUE(stack->IsFull());
  ExpectNear(Local(item), {0, 5, 0});
}

TEST_F(ItemStackTest, LateAppendCountsOnlyWhenTheJumpLands) {
  auto below = FillInstantly(1);
  BaseItem* flying = Spawn({3, 0, 0});
  // The literal true selects the append-mode overload; a float in its place would be a delay.
  stack->Push(flying, true);
  // Half way through the jump the item is already a child of the stack, but neither the list nor
  // the event knows of it.
  engine.RunSeconds(kJump / 2);
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(flying->transform()->parent(), stack->transform());  // parented from the start of its jump
  engine.RunSeconds(kJump);
  EXPECT_EQ(stack->Count(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(stack->GetItems().back(), flying);
  ExpectNear(Local(flying), {0, 1, 0});
}

TEST_F(ItemStackTest, PopCannotTakeAnItemThatIsStillFlying) {
  auto below = FillInstantly(1);
  BaseItem* flying = Spawn();
  stack->Push(flying, true);
  engine.RunSeconds(kJump / 2);
  // The flying item is not in the list yet, so the top is still the one that was there before.
  EXPECT_EQ(stack->Pop(), below[0]);
  EXPECT_TRUE(stack->IsEmpty());
  engine.RunSeconds(kJump);
  // Popping the other item does not disturb the flight: the late append still runs on landing.
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(stack->Pick(), flying);
}

// Count() is 0 at both pushes because the first item is still in the air, so both aim at slot 0
// and end in the same place.
TEST_F(ItemStackTest, LateAppendsWithinOneDurationShareASlotAndBothCount) {
  BaseItem* first = Spawn({2, 0, 0});
  BaseItem* second = Spawn({-2, 0, 0});
  stack->Push(first, true);
  engine.RunSeconds(kJump / 2);
  stack->Push(second, true);
  engine.RunSeconds(kJump + 0.05);
  EXPECT_EQ(stack->Count(), 2);
  ExpectNear(Local(first), {0, 0, 0});
  ExpectNear(Local(second), {0, 0, 0});
}

// The slot is fixed when the push is made, not when its delayed jump begins:
// spacing comes from the pusher waiting a full duration between pushes.
TEST_F(ItemStackTest, LateAppendAimsAtTheSlotOfTheMomentOfThePush) {
  BaseItem* first = Spawn();
  BaseItem* delayed = Spawn();
  stack->Push(first, engine::Vector3{0, 0, 0}, 0.0f, 1.0f, true);
  // This jump begins after the first has landed, but its target was computed while the list was
  // empty, so it too ends in slot 0.
  stack->Push(delayed, engine::Vector3{0, 0, 0}, kJump + 0.05f, 1.0f, true);
  engine.RunSeconds(2 * kJump + 0.2);
  EXPECT_EQ(stack->Count(), 2);
  ExpectNear(Local(delayed), {0, 0, 0});

  BaseItem* spaced = Spawn();
  stack->Push(spaced, true);
  engine.RunSeconds(kJump + 0.05);
  EXPECT_EQ(stack->Count(), 3);
  // Pushed after both had landed, so it sees a count of 2 and gets a slot of its own.
  ExpectNear(Local(spaced), {0, 2, 0});
}

// The stack is moved to x = 10 so that local and world coordinates differ: local (0, 2, 0) must
// come out as world (10, 2, 0).
TEST_F(ItemStackTest, PopUnparentsTheTopItemWhereItIsInTheWorld) {
  stack->transform()->SetPosition({10, 0, 0});
  auto items = FillInstantly(3);
  IStackItem* top = stack->Pop();
  EXPECT_EQ(top, items[2]);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(top->Transform()->parent(), nullptr);
  ExpectNear(top->Transform()->position(), {10, 2, 0});
  ExpectNear(Local(items[1]), {0, 1, 0});  // the rest stays
}

// With index 1 gone, the items at 2 and 3 move to slots 1 and 2 within the call, without waiting
// for any animation.
TEST_F(ItemStackTest, RemoveOfAMiddleItemDropsEveryItemAboveItByOneSlot) {
  auto items = FillInstantly(4);
  stack->Remove(items[1]);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(stack->Count(), 3);
  EXPECT_EQ(items[1]->transform()->parent(), nullptr);
  ExpectNear(Local(items[0]), {0, 0, 0});
  ExpectNear(Local(items[2]), {0, 1, 0});
  ExpectNear(Local(items[3]), {0, 2, 0});
}

TEST_F(ItemStackTest, RemoveOfAnAbsentItemRaisesNothingAndMovesNothing) {
  auto items = FillInstantly(2);
  items[1]->transform()->SetLocalPosition({0, 7, 0});  // out of its slot: a re-lay would show
  BaseItem* stranger = Spawn({5, 5, 5});
  stack->Remove(stranger);
  // Null is never in the list, so it is treated like any other item that is not held.
  stack->Remove(nullptr);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(stack->Count(), 2);
  ExpectNear(Local(items[1]), {0, 7, 0});
  ExpectNear(stranger->transform()->position(), {5, 5, 5});
}

// An item that leaves the stack keeps no pending animation: a delayed
// jump that has not begun, or one half way, never moves it again.
enum class Leave { Pop, Remove };
// The push in the test has a delay of 0.2 seconds: a wait of 0.05 ends before the jump starts, and
// 0.4 ends 0.2 seconds into it.
struct LeaveCase {
  const char* name;
  Leave how;
  double wait;  // before taking it out
};
// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class LeaveKillsJumpTest : public ItemStackTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveKillsJumpTest, TheOldJumpNeverMovesItBack) {
  FillInstantly(2);
  BaseItem* item = Spawn({6, 0, 0});
  // Scale 0.5 adds a scale-in that starts at once, so even the early cases have a running tween to
  // end.
  stack->Push(item, engine::Vector3{0, 0, 0}, 0.2f, 0.5f, false);
  engine.RunSeconds(GetParam().wait);
  if (GetParam().how == Leave::Pop)
    EXPECT_EQ(stack->Pop(), item);
  else
    stack->Remove(item);
  // Taken right after leaving, as the place where the item must still be a second later.
  const engine::Vector3 at = item->transform()->position();
  EXPECT_FALSE(engine::tween::IsTweening(item->transform()));
  // The scale-in was cut short, so unit scale shows that leaving sets it outright.
  ExpectNear(item->transform()->localScale(), {1, 1, 1});
  engine.RunSeconds(1.0);
  EXPECT_EQ(item->transform()->parent(), nullptr);
  ExpectNear(item->transform()->position(), at);
  // The two items from the filling remain.
  EXPECT_EQ(stack->Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeaveKillsJumpTest,
                         ::testing::Values(LeaveCase{"PopBeforeTheJump", Leave::Pop, 0.05},
                                           LeaveCase{"PopMidJump", Leave::Pop, 0.4},
                                           LeaveCase{"RemoveBeforeTheJump", Leave::Remove, 0.05},
                                           LeaveCase{"RemoveMidJump", Leave::Remove, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The detached state has to follow holding exactly: set by an instant push or at the start of a
// jump, and cleared by Pop and Remove.
TEST_F(ItemStackTest, AHeldItemBelongsToNoPhysicsBody) {
  BaseItem* item = Spawn();
  stack->SimplePush(item);
  EXPECT_TRUE(engine::physics::IsDetachedFromBody(item->gameObject()));
  stack->Pop();
  EXPECT_FALSE(engine::physics::IsDetachedFromBody(item->gameObject()));

  BaseItem* jumper = Spawn();
  stack->Push(jumper, 0.1f);
  EXPECT_FALSE(engine::physics::IsDetachedFromBody(jumper->gameObject()));  // not before its jump begins
  // Past the delay of 0.1, so the callback that parents and detaches the item has run.
  engine.RunSeconds(0.2);
  EXPECT_TRUE(engine::physics::IsDetachedFromBody(jumper->gameObject()));
  stack->Remove(jumper);
  EXPECT_FALSE(engine::physics::IsDetachedFromBody(jumper->gameObject()));
}

// Pop and GetRandomTopItem report an empty stack as an error, while Pick and IsFirst accept it as
// a normal answer. None of them raises the event.
TEST_F(ItemStackTest, EmptyStackPopAndRandomTopGiveNullWithAnError) {
  EXPECT_EQ(stack->Pop(), nullptr);
  EXPECT_EQ(stack->GetRandomTopItem(), nullptr);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Stack: Pop on an empty stack"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Stack: GetRandomTopItem on an empty stack"));
  EXPECT_EQ(stack->Pick(), nullptr);
  EXPECT_FALSE(stack->IsFirst(goods));
}

struct RandomTopCase {
  const char* name;
  int gridX, gridY;  // 0: a column
  int count;
  // The larger of 0 and count minus two full layers.
  int lowest;  // every index from lowest to count − 1 is picked, no other
};
class RandomTopTest : public StackFixture, public ::testing::WithParamInterface<RandomTopCase> {};

// Draws often enough to see every possible index, then compares the set of indices seen with the
// expected range.
TEST_P(RandomTopTest, PicksAmongTheTopTwoLayers) {
  const RandomTopCase& c = GetParam();
  engine::AssetRef<StackModeSO> mode;
  if (c.gridX)
    mode = std::make_shared<Stack2DModeSO>(c.gridX, c.gridY, engine::Vector3{0.5f, 0.5f, 0.5f});
  else
    mode = std::make_shared<Stack1DModeSO>(0.5f);
  ItemStack* s = MakeStack("Pile", mode, 100);
  for (int i = 0; i < c.count; ++i) s->SimplePush(Spawn());
  std::set<int> seen;
  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(7);
  // At most 18 indices are possible, so missing one in 2000 draws is practically ruled out.
  for (int draw = 0; draw < 2000; ++draw) {
    IStackItem* item = s->GetRandomTopItem();
    const auto& items = s->GetItems();
    // A null or foreign item is not found and gives the index count, which the check of the
    // highest index would catch.
    seen.insert(static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()));
  }
  EXPECT_EQ(*seen.begin(), c.lowest);
  EXPECT_EQ(*seen.rbegin(), c.count - 1);
  // Lowest, highest and number of distinct indices together prove that the range has no gaps.
  EXPECT_EQ(static_cast<int>(seen.size()), c.count - c.lowest);
}

// A 3x3 grid has 9 items per layer, so 20 items give 20 - 18 = 2, and 18 or fewer give 0. A column
// has 1 per layer, so 5 items give 5 - 2 = 3.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomTopTest,
                         ::testing::Values(RandomTopCase{"Grid3x3Holding20", 3, 3, 20, 2},
                                           RandomTopCase{"Grid3x3Holding12", 3, 3, 12, 0},
                                           RandomTopCase{"Grid3x3Holding18", 3, 3, 18, 0},
                                           RandomTopCase{"Grid2x2Holding5", 2, 2, 5, 0},
                                           RandomTopCase{"ColumnHolding5", 0, 0, 5, 3},
                                           RandomTopCase{"ColumnHolding1", 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStackTest, TypeQueriesCompareTypesByIdentity) {
  auto uniform = std::make_shared<ItemSO>(0, 0.25f);
  // Would count as the same type if prices and heights were compared instead of addresses.
  auto lookalike = std::make_shared<ItemSO>(0, 0.25f);  // same values, another type
  BaseItem* uniformTemplate = MakeTemplate<BaseItem>("Uniform", uniform);
  auto a = Spawn(), b = Spawn<BaseItem>(uniformTemplate), c = Spawn(), d = Spawn<BaseItem>(uniformTemplate);
  // Order from the bottom: goods, uniform, goods, uniform, so the uniforms are at 1 and 3.
  for (IStackItem* item : std::vector<IStackItem*>{a, b, c, d}) stack->SimplePush(item);

  EXPECT_TRUE(stack->ContainsType(uniform));
  EXPECT_FALSE(stack->ContainsType(lookalike));
  EXPECT_TRUE(stack->IsFirst(goods));
  EXPECT_FALSE(stack->IsFirst(uniform));
  EXPECT_EQ(stack->GetItemsByType(uniform), (std::vector<IStackItem*>{d, b}));  // highest index first
  EXPECT_TRUE(stack->GetItemsByType(lookalike).empty());

  EXPECT_TRUE(stack->IsSuit(lookalike));  // no restriction by default
  // The stack keeps a raw pointer here, so the type must outlive its use; the local shared_ptr
  // takes care of that.
  stack->SetReferenceItem(uniform.get());
  EXPECT_TRUE(stack->IsSuit(uniform));
  EXPECT_FALSE(stack->IsSuit(lookalike));
}

// Contrasts the two ways to empty a stack: RemoveAll leaves the items active and parented and only
// ends their held state, while Clear returns them to the pool.
TEST_F(ItemStackTest, RemoveAllForgetsTheItemsAndClearDespawnsThem) {
  auto items = FillInstantly(2);
  stack->RemoveAll();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(stack->IsEmpty());
  EXPECT_EQ(items[0]->transform()->parent(), stack->transform());  // untouched
  EXPECT_TRUE(items[0]->gameObject()->activeSelf());
  EXPECT_FALSE(engine::physics::IsDetachedFromBody(items[0]->gameObject()));

  changes = 0;
  // The two items from before are still children of the stack but no longer in its list, so these
  // three start again at slot 0.
  auto more = FillInstantly(3);
  stack->Push(Spawn(), 0.1f);  // one with a pending jump
  // Safe to cast down because the last entry is the BaseItem pushed on the line before.
  BaseItem* pending = static_cast<BaseItem*>(stack->GetItems().back());
  stack->Clear();
  EXPECT_EQ(changes, 2);  // the push, then the clear
  EXPECT_TRUE(stack->IsEmpty());
  for (BaseItem* item : {more[0], more[1], more[2], pending}) {
    EXPECT_FALSE(engine::pool::ObjectPool::Get().IsSpawned(item->gameObject()));
    EXPECT_FALSE(engine::physics::IsDetachedFromBody(item->gameObject()));
  }
  // Runs well past the delay of 0.1, so a jump that had survived Clear would have started by now.
  engine.RunSeconds(1.0);
  EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(ItemStackTest, UpdateItemsPositionPutsEveryItemBackInItsSlot) {
  auto items = FillInstantly(3);
  for (auto* item : items) item->transform()->SetLocalPosition({9, 9, 9});
  stack->UpdateItemsPosition();
  for (int i = 0; i < 3; ++i) ExpectNear(Local(items[i]), {0, static_cast<float>(i), 0});
  // Moving items back to their slots leaves the list alone, so no event is due.
  EXPECT_EQ(changes, 0);
}

TEST_F(ItemStackTest, PlayerColumnStacksItemsOfDifferentHeights) {
  auto tall = std::make_shared<ItemSO>(0, 1.0f);
  BaseItem* tallTemplate = MakeTemplate<BaseItem>("Tall", tall);
  ItemStack* back = MakeStack("Back", std::make_shared<Stack1DPlayerModeSO>(), 10);
  back->SimplePush(Spawn());                      // 0.25
  back->SimplePush(Spawn<BaseItem>(tallTemplate));  // 1.0
  BaseItem* top = Spawn();
  back->SimplePush(top);
  ExpectNear(Local(top), {0, 1.25f, 0});
}

// The caller's OnComplete replaces the stack's own completion step. The item flies to the place of
// items[1] and becomes a child of the stack, but never joins the list, so the count stays at 3 and
// no event is raised.
TEST_F(ItemStackTest, JumpOntoAGivenItemWithTheCallersOwnLanding) {
  auto items = FillInstantly(3);
  BaseItem* thrown = Spawn({0, 5, 0});
  int landed = 0;
  stack->JumpToStackAnimation(thrown, engine::Vector3{0, 0, 0}, 0.0f, items[1], false).OnComplete([&] { ++landed; });
  engine.RunSeconds(kJump + 0.05);
  EXPECT_EQ(landed, 1);
  ExpectNear(Local(thrown), Local(items[1]));
  EXPECT_EQ(stack->Count(), 3);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace garrison::items
