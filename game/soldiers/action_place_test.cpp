/*
 * Checks admission, capacity, payment and spot choice of activity places on a small built scene.
 * Tests prepare spots and soldiers through the fixture, let the engine run for frames or seconds,
 * then read the queue, the spots and the soldiers' states. Where a test needs a waiting line, it
 * marks the spots busy before queueing, since free ones would admit soldiers while the engine
 * runs.
 */
#include "game/soldiers/action_place.h"

#include <gtest/gtest.h>

#include <string>

#include "game/items/table.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {
namespace {

struct PlaceTest : ::testing::Test, testing::SoldiersFixture {
  engine::navigation::NavMeshSurface* ground = Ground();
  WaitingQueue* line = MakeQueue("Barracks line", {0, 0, 5});
  // Declared after `line` on purpose: members are initialised in order, and the lambda reads
  // `line` while the barracks is being made.
  BarracksActionPlace* barracks =
      MakePlace<BarracksActionPlace>("Barracks", {-3, 0, -6}, 2, true, [this](BarracksActionPlace& p) {
        p._waitingQueue = line;
      });
  std::vector<Soldier*> soldiers;

  // `count` soldiers queued for the barracks, standing Ready on their slots.
  void Queue(int count) {
    for (int i = 0; i < count; ++i) {
      Soldier* s = MakeSoldier("Soldier " + std::to_string(i), {4.0f + static_cast<float>(i), 0, 0});
      soldiers.push_back(s);
      s->SetCurrentState(barracks->GetActionPointInterestState(s));
    }
    // Time for the soldiers to walk to their slots and stand Ready.
    engine.RunSeconds(8);
  }
  std::string StateOf(int i) const { return soldiers[static_cast<std::size_t>(i)]->CurrentState()->Name(); }
  StayPoint* Spot(int i) const { return barracks->StayPoints()[static_cast<std::size_t>(i)].get(); }
};

TEST_F(PlaceTest, BusySpotsKeepAReadyHeadWaitingAndOneSoldierEntersAFrame) {
  Spot(0)->IsBusy = true;
  Spot(1)->IsBusy = true;
  Queue(3);
  ASSERT_EQ(line->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(line->GetIndexPointState(i), QueuePoint::PointState::Ready) << i;

  Spot(0)->IsBusy = false;
  Spot(1)->IsBusy = false;
  engine.RunFrames(1);
  // Two spots are free and all three soldiers were Ready, so only the limit of one pop per frame
  // keeps the second in line.
  EXPECT_EQ(line->Count(), 2);  // one a frame
  EXPECT_EQ(StateOf(0), "BarracksActionState");
  EXPECT_EQ(StateOf(1), "BarracksQueueState");
  engine.RunSeconds(2);  // the next head walks forward and stands Ready again
  EXPECT_EQ(line->Count(), 1);
  // Three queued soldiers for two spots: two are inside, one is left.
  EXPECT_TRUE(Spot(0)->IsBusy && Spot(1)->IsBusy);  // claimed inside the pops
  EXPECT_EQ(barracks->Soldiers().size(), 2u);
  engine.RunSeconds(2);
  EXPECT_EQ(line->Count(), 1);  // no free spot left
}

TEST_F(PlaceTest, AWalkingHeadIsNotAdmittedEvenWithFreeSpots) {
  Spot(0)->IsBusy = true;
  Spot(1)->IsBusy = true;
  Queue(1);
  // Puts the slot back into the state of a head that has not arrived. With a free spot, Ready
  // would let it in on the next frame.
  line->nodes().front().Point->State = QueuePoint::PointState::Free;
  Spot(1)->IsBusy = false;
  engine.RunFrames(1);
  EXPECT_EQ(line->Count(), 1);
}

TEST_F(PlaceTest, CapacityCountsActiveSpotsOfUnbuiltPlacesButNeverInactiveOnes) {
  // Spots standing outside the building that an unlock brings: the place is
  // unbuilt and its spots still count.
  engine::GameObject* model = engine.CreateObject("Training model");
  model->SetActive(false);
  // Its only open part is the inactive model, so the training ground is unbuilt although its three
  // spots are active.
  auto* training = MakePlace<TraningActionPlace>("Training", {10, 0, 10}, 3, true, [model](TraningActionPlace& p) {
    p.openParts.clear();
    p.openParts.emplace_back(model->transform());
  });
  auto* shooting = MakePlace<ShootingActionPlace>("Shooting", {10, 0, -10}, 4, false);
  WaitingQueue* documents = MakeQueue("Documents", {5, 0, 5});
  ActionPlacesManager* manager = MakeManager({barracks, training, shooting}, documents, documents, nullptr, barracks);
  EXPECT_FALSE(training->IsBuilded());
  EXPECT_EQ(manager->GetActivityPointCapacity(), 2 + 3);
  // Switching the building on makes the four shooting spots active: 2 + 3 becomes 9. Switching off
  // the barracks group then takes its two away, leaving 7.
  buildings[shooting].building->SetActive(true);
  EXPECT_EQ(manager->GetActivityPointCapacity(), 2 + 3 + 4);
  buildings[barracks].group->SetActive(false);
  EXPECT_EQ(manager->GetActivityPointCapacity(), 3 + 4);
}

TEST_F(PlaceTest, ASoldierAddedTwiceIsPaidForOnceIntoTheFirstOfTwoEqualPiles) {
  Soldier* s = MakeSoldier("Worker", {0, 0, 0});
  world::MoneyZone* first = barracks->_moneyZones[0].get();
  world::MoneyZone* second = MakePile("Second pile", {0, 0, 2});
  // The worker stands at the origin with one pile 2 m on either side, so list order alone breaks
  // the tie.
  first->transform()->SetPosition({0, 0, -2});
  barracks->_moneyZones.emplace_back(second);
  barracks->Add(s);
  barracks->Add(s);
  EXPECT_EQ(barracks->Soldiers().size(), 1u);
  EXPECT_EQ(barracks->FindClosestMoneyZone(s), first);
  barracks->Remove(s);
  barracks->Remove(s);  // no longer registered: nothing
  engine.RunSeconds(2);
  // Two bills are a single payment, although Add and Remove were both called twice.
  EXPECT_EQ(first->Count(), 2);
  EXPECT_EQ(second->Count(), 0);
  EXPECT_TRUE(barracks->Soldiers().empty());
}

TEST_F(PlaceTest, GetFreeStayWithNoFreeSpotFailsAndClaimsNothing) {
  Spot(0)->IsBusy = true;
  // The spots are ruled out for different reasons: the first is busy, the second is merely
  // inactive. That is why the second must still read as not busy after the throw.
  buildings[barracks].group->SetActive(false);
  EXPECT_FALSE(barracks->AllowQueuePop());
  EXPECT_THROW(barracks->GetFreeStay(), std::logic_error);
  EXPECT_FALSE(Spot(1)->IsBusy);
}

TEST_F(PlaceTest, TheDiningRoomsQueueIsItsDinnerTablesQueue) {
  engine::LogCapture quiet;
  WaitingQueue* food = MakeQueue("Food line", {8, 0, 8});
  engine::GameObject* tableObject = engine.CreateObject("Dinner table");
  // Table and room refer to each other, so the table stays inactive until both references are set.
  tableObject->SetActive(false);
  auto* table = tableObject->AddComponent<items::DinnerTable>();
  table->_queue = food;
  auto* dining = MakePlace<DinningRoomActionPlace>("Dining", {8, 0, -8}, 2, true, [table](DinningRoomActionPlace& p) {
    p.dinnerTable = table;
    p.pointPerSoldierInQueue = 2;
    p.exerciszeDuration = 6;
    p.yiellExerciszeDuration = 3;
  });
  table->_dinningRoom = dining->gameObject();
  tableObject->SetActive(true);
  Soldier* hungry = MakeSoldier("Hungry", {6, 0, 6});
  hungry->SetCurrentState(dining->GetActionPointInterestState(hungry));
  // No frame has run since the state was set: entering it is what joins the line.
  EXPECT_EQ(food->Count(), 1);
  EXPECT_EQ(dining->QueueCount(), 1);
  EXPECT_FLOAT_EQ(dining->GetAcitonQueueAdjustPoint(), 2);
  // Asked through the interface, the answer also depends on valid fields, so the table and both
  // positive durations above are needed.
  EXPECT_TRUE(static_cast<items::IDiningRoom*>(dining)->AllowQueuePop());
}

}  // namespace
}  // namespace garrison::soldiers
