/*
 * Drives a bus and a truck along a three-point road, and a spawner that sends them, through
 * simulated time. The bus tests move a player in and out of the vehicle's trigger box and watch
 * its position, halting count and station flag. The spawner tests add a barracks, queues and a
 * recruit template on top of the same fixture, so the bus and the player are there too. Much of
 * the timing rests on the speeds and delays set in MakeVehicle and MakeSpawner, so changing those
 * numbers shifts what the waits prove.
 */
#include "game/soldiers/bus.h"

#include <gtest/gtest.h>

#include <string>

#include "game/frame/run_tally.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {
namespace {

// A bus on a straight road from z = −20 through its stop at z = 0 (braking
// 2 m further) to z = 20.
struct BusTest : ::testing::Test, testing::SoldiersFixture {
  world::testing::FakeMover walker;
  // The stand-in player has no body parts; its complaints are no concern here.
  std::unique_ptr<engine::LogCapture> quiet = std::make_unique<engine::LogCapture>();
  // The log capture must be declared above this member, since it has to exist while the player is
  // built and is dropped right after, before a test captures the log itself. The player starts at
  // x = 50, far off both roads.
  player::Player* player = [this] {
    player::Player* p = world::testing::MakePlayer(engine, walker, {50, 0, 50});
    quiet.reset();
    return p;
  }();

  // The object stays off until every field is set, because a vehicle checks its scene data when it
  // is switched on. The vehicle itself is left at the origin; only its way points are placed.
  template <class V = Bus>
  V* MakeVehicle(const std::string& name, float x) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    go->AddComponent<engine::KinematicBody>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2, 4});
    auto* v = go->AddComponent<V>();
    v->_collider = box;
    for (float z : {-20.0f, 0.0f, 20.0f}) {
      engine::GameObject* p = engine.CreateObject(name + " way point");
      p->transform()->SetPosition({x, 0, z});
      v->_wayPoints.emplace_back(p->transform());
    }
    v->_moveSpeed = 10;
    v->_fullSpeedAcelerationTime = 1;
    // The curve starts at 0.2, not 0: the broken-scene test below shows that a curve starting at 0
    // is reported as an error.
    v->_speedCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    v->_stoppingDistance = {0, 0, 2};
    v->_stayTime = 0.5f;
    go->SetActive(true);
    return v;
  }
  Bus* bus = MakeVehicle("Bus", 0);
  void PlayerAt(const engine::Vector3& at) { player->transform()->SetPosition(at); }
  float Z() const { return bus->transform()->position().z; }
  // Runs until `done` or `seconds` pass.
  void RunUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so the run stops on the first frame that meets
    // it. Running out of time is silent, which is why callers check the outcome again afterwards.
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60) engine.RunFrames(1);
  }
};

TEST_F(BusTest, APlayerOnTheRoadHaltsItAndItStartsAgainFromTheCurvesStart) {
  PlayerAt({0, 0, -8});
  bus->Ride({});
  engine.RunSeconds(4);
  const float haltedAt = Z();
  // The trigger box is 4 m long, so its front is 2 m ahead of the pivot and meets the player while
  // the pivot is still short of −8.
  EXPECT_LT(haltedAt, -8);
  EXPECT_FALSE(bus->CanMove());
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(Z(), haltedAt);
  PlayerAt({50, 0, 50});
  engine.RunFrames(3);
  EXPECT_TRUE(bus->CanMove());
  // Full speed takes 1 s, so after three frames of 1/60 s the curve has reached at most 0.2 + 0.8
  // × 0.05 = 0.24, inside the tolerance.
  EXPECT_NEAR(bus->SpeedFactor(), 0.2f, 0.1f);  // accelerating from the curve's start again
  RunUntil([this] { return bus->BusOnStation; }, 10);
  EXPECT_TRUE(bus->BusOnStation);
  EXPECT_FLOAT_EQ(Z(), 2);
}

TEST_F(BusTest, NothingHaltsItWhileItBrakesIntoItsStop) {
  bus->Ride({});
  // Just past the way point at z = 0 the bus is in its 2 m braking stretch, the part this test is
  // about.
  RunUntil([this] { return Z() > 0.05f; }, 10);
  ASSERT_FALSE(bus->BusOnStation);
  PlayerAt(bus->transform()->position() + engine::Vector3(0, 0, 0.5f));
  RunUntil([this] { return bus->BusOnStation; }, 10);
  EXPECT_TRUE(bus->BusOnStation);
  // The player in the box is still counted; the count just does not stop the bus here.
  EXPECT_EQ(bus->HaltingCount(), 1);
}

TEST_F(BusTest, DepartureIgnoresAHaltOnceAndARideEndsWithTheCountAtZero) {
  int arrivals = 0;
  bus->OnCarArrrive.Subscribe([&] { ++arrivals; });
  bool unloaded = false;
  bus->Ride([&] { unloaded = true; });
  RunUntil([this] { return bus->BusOnStation; }, 10);
  EXPECT_EQ(arrivals, 1);
  // The player climbs aboard at the stop and rides along to the end, where
  // the trigger goes off without an exit.
  PlayerAt(bus->transform()->position());
  // Three frames are 0.05 s, well inside the 0.5 s stay, so the count is read while the bus still
  // stands at its stop.
  engine.RunFrames(3);
  EXPECT_EQ(bus->HaltingCount(), 1);
  // The condition also moves the player, once before every frame, which keeps it inside the
  // trigger all the way to the end.
  RunUntil([&] {
    PlayerAt(bus->transform()->position());
    return Z() >= 20;
  }, 10);
  engine.RunFrames(2);
  EXPECT_TRUE(unloaded);
  EXPECT_FLOAT_EQ(Z(), 20);
  EXPECT_EQ(bus->HaltingCount(), 0);
  // The next ride halts for the player on the road and goes on once it leaves.
  PlayerAt({0, 0, -8});
  bus->Ride({});
  engine.RunSeconds(4);
  EXPECT_FALSE(bus->CanMove());
  PlayerAt({50, 0, 50});
  RunUntil([this] { return bus->BusOnStation; }, 10);
  EXPECT_TRUE(bus->BusOnStation);
}

TEST_F(BusTest, TheTruckWaitsAtItsStopUntilItIsAllowedToLeave) {
  auto* truck = MakeVehicle<MilitaryTruck>("Truck", 10);
  EXPECT_FALSE(truck->AllowToMoveAway);
  truck->Ride({});
  // Long enough to arrive and sit out the 0.5 s stay many times over, so only the missing
  // permission can still hold the truck.
  engine.RunSeconds(8);
  EXPECT_TRUE(truck->BusOnStation);
  truck->AllowToMoveAway = true;
  engine.RunSeconds(8);
  EXPECT_FALSE(truck->BusOnStation);
  EXPECT_FLOAT_EQ(truck->transform()->position().z, 20);
}

TEST_F(BusTest, BrokenScenesDataRefusesToRide) {
  engine::LogCapture log;
  engine::GameObject* go = engine.CreateObject("Broken bus");
  go->SetActive(false);
  auto* broken = go->AddComponent<Bus>();
  broken->_moveSpeed = 1;
  broken->_fullSpeedAcelerationTime = 1;
  // Differs from the curve in MakeVehicle only by starting at 0, and that alone earns the error
  // expected below.
  broken->_speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  go->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Broken bus: _wayPoints"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Broken bus: _speedCurve"));
  EXPECT_FALSE(broken->Ride({}).IsRunning());
}

// The spawner with a barracks of four spots and the documents queue.
struct SpawnerTest : BusTest {
  engine::navigation::NavMeshSurface* ground = Ground(60);
  WaitingQueue* documents = MakeQueue("Documents", {-6, 0, 6});
  WaitingQueue* uniforms = MakeQueue("Uniforms", {-6, 0, -6});
  BarracksActionPlace* barracks = MakePlace<BarracksActionPlace>("Barracks", {-10, 0, 0}, 4, true);
  ExitWaitingQueue* exitQueue = nullptr;
  // Takes the queues and the barracks declared above, so it must stay below them.
  ActionPlacesManager* manager = MakeManager({barracks}, documents, uniforms, nullptr, barracks);
  MilitaryTruck* truck = MakeVehicle<MilitaryTruck>("Truck", 10);
  Soldier* recruitTemplate = [this] {
    Soldier* s = MakeSoldier("Recruit", {0, 0, 0});
    s->transform()->SetParent(templates->transform(), false);
    return s;
  }();

  // Construct runs before the object is switched on, so the spawner starts with its vehicles,
  // queues and places in place. A delay of 1000 s keeps the timed bus out of tests that call Spawn
  // themselves or only need the truck.
  SoldierSpawner* MakeSpawner(int amount, int delay) {
    engine::GameObject* go = engine.CreateObject("Spawner");
    go->SetActive(false);
    auto* spawner = go->AddComponent<SoldierSpawner>();
    spawner->_soldierPrefabs.emplace_back(recruitTemplate);
    spawner->_spawnPosition = engine.CreateObject("Bus stop")->transform();
    spawner->_spawnPosition->SetPosition({-3, 0, 0});
    spawner->_spawnAmount = amount;
    spawner->_spawnDelay = delay;
    BaseExit* exit = engine.CreateObject("Exit")->AddComponent<BaseExit>();
    spawner->Construct(bus, truck, {exit}, {documents, uniforms}, {barracks}, manager);
    go->SetActive(true);
    return spawner;
  }
};

TEST_F(SpawnerTest, RecruitsComeWhileFewerLiveThanTheRoomAndEachSpawnChecksAgain) {
  SoldierSpawner* spawner = MakeSpawner(3, 1000);
  // Four spots give room for 6.0 recruits, so eight calls in all leave six: five here, one of the
  // next three, and two refused.
  for (int i = 0; i < 5; ++i) spawner->Spawn();
  EXPECT_EQ(spawner->SpawnedRecruits().size(), 5u);
  EXPECT_TRUE(spawner->CanSpawn());  // 6.0 > 5
  // A busload of three with room for one: one arrives.
  for (int i = 0; i < 3; ++i) spawner->Spawn();
  EXPECT_EQ(spawner->SpawnedRecruits().size(), 6u);
  EXPECT_FALSE(spawner->CanSpawn());  // 6.0 > 6 is false
  EXPECT_EQ(documents->Count(), 6);
  EXPECT_STREQ(spawner->SpawnedRecruits()[0]->CurrentState()->Name(), "SoldierDocumentCheckState");
  spawner->SpawnedRecruits()[0]->Despawn();
  EXPECT_EQ(spawner->SpawnedRecruits().size(), 5u);
  // Despawning shortens the list of living recruits but does not lower the arrival count.
  EXPECT_EQ(spawner->ArrivedCount(), 6);
  EXPECT_EQ(engine.Service<garrison::frame::RunTally>().Retired(), 0) << "only the checkout counts retirees";
}

TEST_F(SpawnerTest, TheFirstBusLeavesOneSpawnDelayAfterStart) {
  SoldierSpawner* spawner = MakeSpawner(2, 3);
  engine.RunSeconds(2.9);
  EXPECT_FALSE(spawner->IsBusOnRoad);
  engine.RunSeconds(0.2);
  EXPECT_TRUE(spawner->IsBusOnRoad);
  RunUntil([&] { return !spawner->IsBusOnRoad; }, 20);
  EXPECT_EQ(spawner->SpawnedRecruits().size(), 2u);
}

TEST_F(SpawnerTest, WithoutAnActiveStayPointTheBusNeverRides) {
  // Switched off before the spawner exists, so there is no moment at which it could find an active
  // spot.
  buildings[barracks].building->SetActive(false);
  SoldierSpawner* spawner = MakeSpawner(1, 1);
  engine.RunSeconds(5);
  EXPECT_FALSE(spawner->IsBusOnRoad);
  EXPECT_FLOAT_EQ(Z(), 0);  // never moved
}

TEST_F(SpawnerTest, TheExitQueueSendsOneTruckAtATimeOnceTheLastOfItsGroupIsReady) {
  SoldierSpawner* spawner = MakeSpawner(1, 1000);
  auto* exit = MakeQueueOf<ExitWaitingQueue>("Exit line", {0, 0, 10}, [spawner](ExitWaitingQueue& q) {
    q._spawner = spawner;
    q._autoPopAmount = 2;
    q._autoPopDelay = 0.5f;
  });
  QueuePoint* first = exit->Add(MakeSoldier("Old 1", {5, 0, 5}));
  QueuePoint* second = exit->Add(MakeSoldier("Old 2", {6, 0, 5}));
  first->State = QueuePoint::PointState::Ready;
  // Four times the 0.5 s auto-pop delay, so the timer has run out and only the second slot's state
  // holds the truck back. That is why two frames are enough once it turns Ready.
  engine.RunSeconds(2);
  EXPECT_FALSE(spawner->IsTruckOnRoad);  // the second is not Ready yet
  second->State = QueuePoint::PointState::Ready;
  engine.RunFrames(2);
  EXPECT_TRUE(spawner->IsTruckOnRoad);
  engine.RunSeconds(8);
  EXPECT_TRUE(truck->BusOnStation);  // waiting for the grant
  EXPECT_TRUE(spawner->IsTruckOnRoad);
  truck->AllowToMoveAway = true;
  RunUntil([&] { return !spawner->IsTruckOnRoad; }, 20);
  EXPECT_FALSE(truck->AllowToMoveAway);  // taken back for the next ride
  // The group still stands there: a second ride follows, one at a time.
  engine.RunSeconds(1);
  EXPECT_TRUE(spawner->IsTruckOnRoad);
}

}  // namespace
}  // namespace garrison::soldiers
