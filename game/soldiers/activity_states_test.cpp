/*
 * Drives whole activities in a simulated scene: a test builds a place, puts a recruit in an
 * activity state, runs frames until the soldier acts or stops, and then checks flags, position,
 * spot, experience and money. A parameterised test holds the five activities to the same reward
 * rules, and the tests after it cover what is special to one of them. The base fixture gives
 * soldiers one further place to go, so that the end of an activity shows as a soldier queuing
 * there. Later fixtures add a shooting stand and a log capture for faulty scene data.
 */
#include "game/soldiers/activity_states.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "game/soldiers/activity_testing.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/stay_point.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {
namespace {

// The two durations differ by a full second, so a time limit between them tells which one was
// used.
constexpr float kNormal = 2;  // seconds of every timed activity here
constexpr float kYelled = 1;

struct ActivityTest : ::testing::Test, testing::ActivityFixture {
  // Where a soldier goes once it has finished: a barracks with its own line.
  WaitingQueue* nextLine = MakeQueue("Next line", {-12, 0, 12});
  // Members are initialised in the order they are declared, so the line has to stand above the
  // place whose setup reads it.
  BarracksActionPlace* next = MakePlace<BarracksActionPlace>(
      "Next", {-12, 0, 16}, 1, true, [this](BarracksActionPlace& p) { p._waitingQueue = nextLine; });
  // The place under test is left out of the manager's list, so the search after an activity cannot
  // pick it again and leads to next.
  ActivityTest() { manager = MakeManager({next}, nullptr, nullptr, nullptr, next); }

  template <class P>
  static void Timed(P& p) {
    p.exerciszeDuration = kNormal;
    p.yiellExerciszeDuration = kYelled;
  }
  StayPoint* Spot(const ActionPlace* place, int i = 0) const {
    return place->StayPoints()[static_cast<std::size_t>(i)].get();
  }
  // Gives null when the soldier is in some other state right after the switch, which callers can
  // assert on.
  template <class A, class P>
  A* Enter(Soldier* s, P* place) {
    s->SetCurrentState(std::make_unique<A>(s, place));
    return dynamic_cast<A*>(s->CurrentState());
  }
  // Checks the place as well as the state type, so standing in line for another barracks does not
  // count.
  bool GoneToNext(const Soldier* s) const {
    auto* queued = dynamic_cast<BarracksQueueState*>(s->CurrentState());
    return queued && queued->GetPlace() == next;
  }
  // Money still flying to the pile counts too, so the result does not depend on how far the flight
  // has got.
  static int Paid(const world::MoneyZone* pile) { return pile->Count() + pile->InFlightCount(); }
};

// ---------------------------------------------------------------- rewards

struct RewardCase {
  std::string name;
  const char* flag;  // the animator flag while acting
  // The place, its first spot 4 m from the recruit.
  std::function<ActionPlace*(ActivityTest&)> make;
  // These take base types so that one test body serves all five activities; Case puts the real
  // types back.
  std::function<PlaceActionState*(ActivityTest&, Soldier*, ActionPlace*)> enter;
  // What lets the activity end once the soldier acts (a bell), if anything.
  std::function<void(ActivityTest&, ActionPlace*)> release;
  // Done to the recruit before it enters (a meal served).
  std::function<void(ActivityTest&, Soldier*, ActionPlace*)> prepare;
};
// GoogleTest prints a parameter with this operator; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& o, const RewardCase& c) { return o << c.name; }

// Makes a row from a place type and its state type. The setup function is captured by value,
// because the row is kept long after this call returns.
template <class P, class A>
RewardCase Case(std::string name, const char* flag, std::function<void(ActivityTest&, P&)> configure,
                std::function<void(ActivityTest&, ActionPlace*)> release = {},
                std::function<void(ActivityTest&, Soldier*, ActionPlace*)> prepare = {}) {
  return RewardCase{
      std::move(name), flag,
      [configure](ActivityTest& f) -> ActionPlace* {
        return f.MakePlace<P>("Place", {4, 0, 0}, 2, true, [&](P& p) { configure(f, p); });
      },
      [](ActivityTest& f, Soldier* s, ActionPlace* place) -> PlaceActionState* {
        // The cast holds because the place passed in comes from the make function of the same row,
        // which builds a P.
        return f.Enter<A>(s, static_cast<P*>(place));
      },
      std::move(release), std::move(prepare)};
}

struct Rewards : ActivityTest, ::testing::WithParamInterface<RewardCase> {};

// Follows one soldier from entry to its next queue and checks the claims on the way: spot busy at
// entry, flag set while acting, everything settled at the end.
TEST_P(Rewards, AFinishedActivityPaysTheNearestPileOnceGivesExperienceFreesTheSpotAndSearchesAgain) {
  const RewardCase& c = GetParam();
  ActionPlace* place = c.make(*this);
  place->SetExpPerComplete(7);
  world::MoneyZone* near = place->_moneyZones[0].get();  // 2 m behind the spots
  world::MoneyZone* far = MakePile("Far pile", {15, 0, 15});
  // With the far pile first in the list, paying the first pile instead of the nearest would show
  // up in far.
  place->_moneyZones.insert(place->_moneyZones.begin(), far);
  Soldier* s = Recruit("Worker", {0, 0, 3});
  engine.Frame();
  // Runs before the state is entered, because a meal or a permission has to be there by the time
  // the soldier arrives.
  if (c.prepare) c.prepare(*this, s, place);
  PlaceActionState* state = c.enter(*this, s, place);
  ASSERT_NE(state, nullptr);
  StayPoint* spot = state->GetStayPoint();
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->IsBusy);
  EXPECT_EQ(place->Soldiers().size(), 1u);

  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10)) << "arrives and acts";
  EXPECT_TRUE(Flag(s, c.flag));
  // Only the barracks row has something to release; the other four end by their own timer.
  if (c.release) c.release(*this, place);
  ASSERT_TRUE(RunUntil([&] { return !Acting(s); }, 10)) << "ends";

  EXPECT_TRUE(GoneToNext(s)) << s->CurrentState()->Name();
  EXPECT_FALSE(spot->IsBusy);
  EXPECT_TRUE(place->Soldiers().empty());
  EXPECT_EQ(s->ExperienceController()->CurrentEXP(), 7);
  EXPECT_FALSE(Flag(s, c.flag));
  // Time for the money to land, and for a second payment or reward to show if a routine were still
  // running.
  engine.RunSeconds(4);
  EXPECT_EQ(Paid(near), 2);
  EXPECT_EQ(Paid(far), 0);
  EXPECT_EQ(s->ExperienceController()->CurrentEXP(), 7) << "paid and rewarded once";
}

INSTANTIATE_TEST_SUITE_P(
    Places, Rewards,
    ::testing::Values(
        Case<BarracksActionPlace, BarracksActionState>(
            "Barracks", "SleepAction", [](ActivityTest&, BarracksActionPlace&) {},
            [](ActivityTest&, ActionPlace* p) { static_cast<BarracksActionPlace*>(p)->RingBell(); }),
        Case<DinningRoomActionPlace, DinnerRoomActionState>(
            "Dinner", "EatAction", [](ActivityTest& f, DinningRoomActionPlace& p) { f.Timed(p); }, {},
            [](ActivityTest& f, Soldier* s, ActionPlace*) { f.Serve(s); }),
        Case<RunningActionPlace, SoldierRunningActionState>("Running", "RunningAction",
                                                            [](ActivityTest& f, RunningActionPlace& p) {
                                                              f.Timed(p);
                                                              // At speed 4 the 4 m lap takes 1 s of the 2 s, so
                                                              // this runner also spends time standing at the end
                                                              // before it is rewarded.
                                                              p.runningSpeed = 4;
                                                              for (const auto& spot : p._stays) f.Lap(spot.get(), 4);
                                                            }),
        Case<ShootingActionPlace, ShootingAreaActionState>(
            "Shooting", "ShootingAction",
            [](ActivityTest& f, ShootingActionPlace& p) {
              f.Timed(p);
              for (const auto& spot : p._stays) spot->ExtraObject = f.gunTemplate;
            },
            {},
            [](ActivityTest&, Soldier*, ActionPlace* p) {
              // Ammunition on every stand before the soldier gets there.
              for (const auto& spot : p->StayPoints()) spot->SetIsAllowedToAct(true);
            }),
        Case<TraningActionPlace, TraningGroundsActionState>("Training", "BurpeeAction",
                                                            [](ActivityTest& f, TraningActionPlace& p) { f.Timed(p); })),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the barracks

TEST_F(ActivityTest, OneBellWakesEverySleeperAndOneArrivingLaterSleepsUntilTheNext) {
  auto* barracks = MakePlace<BarracksActionPlace>("Barracks", {4, 0, 0}, 3, true);
  Soldier* a = Recruit("A", {3, 0, 3});
  Soldier* b = Recruit("B", {5, 0, 3});
  // Starts about 25 m from the barracks against about 3 m for the other two, so the first bell
  // falls between the arrivals.
  Soldier* late = Recruit("Late", {-16, 0, -16});
  engine.Frame();
  for (Soldier* s : {a, b, late}) Enter<BarracksActionState>(s, barracks);
  ASSERT_TRUE(RunUntil([&] { return Acting(a) && Acting(b); }, 10));
  ASSERT_FALSE(Acting(late)) << "still walking to its bed";
  barracks->RingBell();
  EXPECT_TRUE(GoneToNext(a));
  EXPECT_TRUE(GoneToNext(b));
  // One side is a std::string, so the texts are compared; two plain char pointers would compare
  // addresses.
  EXPECT_EQ(late->CurrentState()->Name(), std::string("BarracksActionState"));

  ASSERT_TRUE(RunUntil([&] { return Acting(late); }, 20));
  // Long enough for a bell that had been remembered from before the arrival to wake the soldier.
  engine.RunSeconds(5);
  EXPECT_TRUE(Acting(late)) << "sleeps on: the bell rang before it lay down";
  EXPECT_TRUE(Flag(late, "SleepAction"));
  barracks->RingBell();
  EXPECT_TRUE(GoneToNext(late));
  engine.RunSeconds(3);
  // Three sleepers, one income each, whichever bell woke them.
  EXPECT_EQ(Paid(barracks->_moneyZones[0].get()), 3 * barracks->_incomeAmount);
}

TEST_F(ActivityTest, ASleeperLiesAtItsBedsOffsetAndStandsBackAtTheBedWhenWoken) {
  auto* barracks = MakePlace<BarracksActionPlace>("Barracks", {4, 0, 0}, 1, true);
  // A height and a sideways part, so that a shift missing on either axis shows.
  Spot(barracks)->OffsetPosition = {0, 0.6f, 0.5f};
  Soldier* s = Recruit("Sleeper", {0, 0, 3});
  engine.Frame();
  Enter<BarracksActionState>(s, barracks);
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  const engine::Vector3 bed = Spot(barracks)->transform()->position();
  engine.RunSeconds(1);
  EXPECT_NEAR(engine::Distance(s->transform()->position(), bed + engine::Vector3(0, 0.6f, 0.5f)), 0, 0.02f);
  barracks->RingBell();
  // No frame has run since the bell, so this is the step back itself, before any walking; that
  // allows the tight tolerance.
  EXPECT_NEAR(engine::Distance(s->transform()->position(), bed), 0, 1e-4f) << "back on the bed's spot";
  engine.Frame();
  EXPECT_LT(engine::Distance(s->transform()->position(), bed), 0.1f) << "and walks on from there";
  // The 0.6 of height is gone, so the soldier walks on the ground.
  EXPECT_LT(s->transform()->position().y, 0.01f);
}

TEST_F(ActivityTest, AWalkerIsSentToItsBedAgainAt10And20SecondsUntilItArrives) {
  auto* barracks = MakePlace<BarracksActionPlace>("Barracks", {12, 0, 0}, 1, true);
  // The bed is 24 m away, which leaves room for two stops on the way.
  Soldier* s = Recruit("Slow", {-12, 0, 0});
  engine::navigation::NavMeshAgent* agent = s->MoveController()->Agent();
  engine.Frame();
  Enter<BarracksActionState>(s, barracks);
  // Something stops the walker twice; only the re-targets set it going again.
  engine.RunSeconds(1);
  agent->ResetPath();
  // The waits add up to moments 0.1 s either side of each re-target: 1 + 8.9 = 9.9 s and 10.1 s
  // here, then 11.0 + 8.9 = 19.9 s and 20.1 s below.
  engine.RunSeconds(8.9);
  EXPECT_FALSE(agent->hasPath()) << "9.9 s";
  engine.RunSeconds(0.2);
  EXPECT_TRUE(agent->hasPath()) << "10.1 s";
  engine.RunSeconds(0.9);
  agent->ResetPath();
  engine.RunSeconds(8.9);
  EXPECT_FALSE(agent->hasPath()) << "19.9 s";
  engine.RunSeconds(0.2);
  EXPECT_TRUE(agent->hasPath()) << "20.1 s";
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 15));
  const engine::Vector3 asleep = s->transform()->position();
  // Spans at least two periods of 10 s, so a re-target left running after the arrival would move
  // the sleeper.
  engine.RunSeconds(25);
  EXPECT_TRUE(Acting(s)) << "no re-target once in bed";
  EXPECT_EQ(s->transform()->position(), asleep);
}

// ---------------------------------------------------------------- the running track

struct LapCase {
  std::string name;
  float speed;     // on a 4 m lap, against 2 s of running
  float endAlong;  // where the soldier stops, metres along the lap
};
std::ostream& operator<<(std::ostream& o, const LapCase& c) { return o << c.name; }

struct Laps : ActivityTest, ::testing::WithParamInterface<LapCase> {};

// The time limit, not the path, ends the run, so the two rows stop in different places on the same
// lap.
TEST_P(Laps, TheRunnerRunsThePathOnceAndStaysWhereTheRunningTimeLeftIt) {
  const LapCase& c = GetParam();
  auto* track = MakePlace<RunningActionPlace>("Track", {4, 0, 0}, 1, true, [&](RunningActionPlace& p) {
    Timed(p);
    p.runningSpeed = c.speed;
  });
  Lap(Spot(track), 4);
  const engine::Vector3 start = Spot(track)->transform()->position();
  Soldier* s = Recruit("Runner", {0, 0, 3});
  engine.Frame();
  Enter<SoldierRunningActionState>(s, track);
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  engine.RunSeconds(1.5);
  // At speed 4 the runner would be 6 m along, so the cap gives 4, the end of the lap; at speed 1
  // it is 1.5 m along.
  EXPECT_NEAR(s->transform()->position().x - start.x, std::min(4.0f, 1.5f * c.speed), 0.1f) << "at 1.5 s";
  EXPECT_TRUE(Flag(s, "RunningAction")) << "still running, at the end or on the way";
  ASSERT_TRUE(RunUntil([&] { return !Acting(s); }, 2));
  const engine::Vector3 end = s->transform()->position();
  EXPECT_NEAR(end.x - start.x, c.endAlong, 0.1f);
  // The lap runs straight along x, so any drift in z would be a wrong position on the path.
  EXPECT_NEAR(end.z - start.z, 0, 0.01f);
  EXPECT_FALSE(Flag(s, "RunningAction"));
  // The agent comes back where the lap left the runner.
  engine.RunFrames(3);
  // The agent is on again by now; it must pick the runner up where it stands and not pull it back
  // to the spot.
  EXPECT_NEAR(engine::Distance(s->transform()->position(), end), 0, 0.05f);
  EXPECT_TRUE(s->MoveController()->Agent()->isOnNavMesh());
}

// Endings by arithmetic: speed 4 for 2 s would be 8 m and is cut to the 4 m lap, speed 1 for 2 s
// gives 2 m.
INSTANTIATE_TEST_SUITE_P(Tracks, Laps,
                         ::testing::Values(LapCase{"LapShorterThanTheRunningTime", 4, 4},
                                           LapCase{"LapLongerThanTheRunningTime", 1, 2}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the shooting range

struct RangeTest : ActivityTest {
  ShootingActionPlace* range = MakePlace<ShootingActionPlace>("Range", {4, 0, 0}, 1, true, [this](ShootingActionPlace& p) {
    Timed(p);
    p._stays[0]->ExtraObject = gunTemplate;
  });
  // The order of these members matters: stand is read from range, and the lying gun is hung on
  // stand.
  StayPoint* stand = Spot(range);
  engine::GameObject* lyingGun = [this] {
    engine::GameObject* g = engine.CreateObject("Gun on the stand");
    g->transform()->SetParent(stand->transform(), false);
    stand->InteractObject = g;
    return g;
  }();
  Soldier* s = Recruit("Shooter", {0, 0, 3});
  ShootingAreaActionState* state = nullptr;

  void Enter() {
    engine.Frame();
    // The method has the same name as the base fixture's template and hides it, hence the
    // qualified call.
    state = ActivityTest::Enter<ShootingAreaActionState>(s, range);
  }
  bool OnStand() const {
    return engine::Distance(s->transform()->position(), stand->transform()->position()) < 0.05f;
  }
  // Shots fired (muzzle flashes started) over `seconds`.
  int Shots(engine::particles::ParticleSystem* flash, double seconds) {
    int shots = 0;
    // Starts from the present state, so a flash already burning at the call is not counted as a
    // new shot.
    bool was = flash->isEmitting();
    // Counts 60 frames to a second: 2.1 s make 126 frames.
    for (int i = 0; i < seconds * 60; ++i) {
      engine.Frame();
      // A shot is the change from not emitting to emitting, so a flash that lasts several frames
      // counts once.
      if (flash->isEmitting() && !was) ++shots;
      was = flash->isEmitting();
    }
    return shots;
  }
  // Has to be called just as the shooting begins, since it expects the first flash to be burning.
  // A failed ASSERT leaves only this helper, not the test that called it.
  void ShootsUntilTheEnd() {
    ASSERT_TRUE(Acting(s));
    EXPECT_TRUE(Flag(s, "ShootingAction"));
    EXPECT_FALSE(lyingGun->activeSelf()) << "the gun is in the soldier's hand";
    engine::GameObject* gun = state->Gun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform()->parent(), s->ActionController()->ExtraObjectOffset());
    EXPECT_EQ(gun->transform()->localPosition(), engine::Vector3(0, 0, 0.3f)) << "the prop's own placement";
    auto* flash = gun->transform()->GetComponentInChildren<engine::particles::ParticleSystem>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isEmitting()) << "the first shot at once";
    const int shots = Shots(flash, kNormal + 0.1);
    // Shots fall at 0, 0.5, 1 and 1.5 s. The first is burning before the count starts, which
    // leaves three; a fourth is allowed at 2 s, where the next shot and the end of the timer meet.
    EXPECT_GE(shots, 3) << "one every 0.5 s";
    EXPECT_LE(shots, 4);
    EXPECT_FALSE(Acting(s));
    EXPECT_FALSE(Out(gun)) << "back in the pool";
    EXPECT_FALSE(stand->IsAllowedToAct()) << "the next soldier needs new ammunition";
    EXPECT_FALSE(stand->IsBusy);
    EXPECT_TRUE(GoneToNext(s));
    // The pool keeps the returned gun, so its flash can still be watched for a loop that went on.
    EXPECT_EQ(Shots(flash, 2), 0) << "no shot after the end";
  }
};

TEST_F(RangeTest, AStandAllowedBeforeTheArrivalIsShotAtOnce) {
  Enter();
  // The event goes out before the shooter listens to it, so this covers the flag being read on
  // arrival.
  stand->SetIsAllowedToAct(true);  // ammunition while the soldier walks
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  ShootsUntilTheEnd();
}

TEST_F(RangeTest, WithoutPermissionTheSoldierStandsAtTheStandUntilItComes) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return OnStand(); }, 10));
  // Longer than the normal duration, so a timer wrongly started on arrival would have ended the
  // activity by now.
  engine.RunSeconds(3);
  EXPECT_FALSE(Acting(s));
  EXPECT_FALSE(Flag(s, "ShootingAction"));
  EXPECT_EQ(state->Gun(), nullptr);
  EXPECT_TRUE(lyingGun->activeSelf());
  EXPECT_EQ(s->CurrentState(), state);
  stand->SetIsAllowedToAct(true);
  // No frame runs in between: the permission starts the shooting within the call.
  ShootsUntilTheEnd();
}

// ---------------------------------------------------------------- left states

// A state that has been left before a handler of its reaches it (the event
// took its list earlier) leaves its spot, its bar and its soldier alone.
TEST_F(ActivityTest, ALeftSleeperIgnoresTheBellThatWasAlreadyRinging) {
  auto* barracks = MakePlace<BarracksActionPlace>("Barracks", {4, 0, 0}, 2, true);
  Soldier* first = Recruit("First", {3, 0, 3});
  // Starts about 10 m off. Its own handler is added when it lies down, after the one subscribed
  // below, so the bell reaches the first sleeper, then that handler, then this soldier.
  Soldier* second = Recruit("Second", {14, 0, 3});
  engine.Frame();
  Enter<BarracksActionState>(first, barracks);
  ASSERT_TRUE(RunUntil([&] { return Acting(first); }, 10));
  // Called between the two sleepers: takes the second out of its activity.
  barracks->OnRingBell.Subscribe([&] { second->SetCurrentState(nullptr); });
  auto* left = Enter<BarracksActionState>(second, barracks);
  StayPoint* bed = left->GetStayPoint();
  ASSERT_TRUE(RunUntil([&] { return Acting(second); }, 10));
  const engine::Vector3 lying = second->transform()->position();
  barracks->RingBell();
  EXPECT_TRUE(GoneToNext(first));
  EXPECT_EQ(second->CurrentState(), nullptr);
  EXPECT_TRUE(bed->IsBusy) << "not freed by the left state";
  // Leaving a state drops its subscriptions and routines but not the pose, so the soldier still
  // lies there with its flag set.
  EXPECT_TRUE(Acting(second));
  EXPECT_EQ(second->transform()->position(), lying);
  EXPECT_EQ(second->ExperienceController()->CurrentEXP(), 0);
  engine.RunSeconds(3);
  // Two were asleep when the bell rang, yet one income is paid.
  EXPECT_EQ(Paid(barracks->_moneyZones[0].get()), barracks->_incomeAmount) << "only the first paid";
}

TEST_F(RangeTest, ALeftShooterIgnoresAPermissionAlreadyOnItsWay) {
  Enter();
  // Called before the shooter's own handler (added on its arrival): takes
  // the shooter out of its activity.
  stand->OnAllowInteract.Subscribe([&] { s->SetCurrentState(nullptr); });
  ASSERT_TRUE(RunUntil([&] { return OnStand(); }, 10));
  // Gives the shooter time to arrive and add its handler, which then stands behind the one above.
  engine.RunSeconds(1);
  stand->SetIsAllowedToAct(true);
  EXPECT_EQ(s->CurrentState(), nullptr);
  EXPECT_EQ(state->Gun(), nullptr) << "no gun spawned";
  EXPECT_FALSE(Acting(s));
  EXPECT_TRUE(lyingGun->activeSelf());
  EXPECT_TRUE(stand->IsBusy) << "not freed by the left state";
  engine.RunSeconds(3);
  EXPECT_FALSE(Flag(s, "ShootingAction"));
  // No timer was started for the left state, so even after 3 s nothing has been paid.
  EXPECT_EQ(Paid(range->_moneyZones[0].get()), 0);
}

// ---------------------------------------------------------------- dining room and training ground

TEST_F(ActivityTest, AServedSoldierEatsItsMealAtTheSeatBesideTheSeatsProp) {
  auto* dining = MakePlace<DinningRoomActionPlace>("Dining", {4, 0, 0}, 1, true,
                                                   [&](DinningRoomActionPlace& p) { Timed(p); });
  engine::GameObject* plate = engine.CreateObject("Plate");
  // Starts hidden, so that seeing it later proves the arrival showed it.
  plate->SetActive(false);
  Spot(dining)->InteractObject = plate;
  Soldier* s = Recruit("Eater", {0, 0, 3});
  engine.Frame();
  items::BaseItem* meal = Serve(s);
  Enter<DinnerRoomActionState>(s, dining);
  engine.RunSeconds(0.5);
  // Half a second in, the soldier is still walking, so the meal must not be gone yet.
  EXPECT_EQ(s->GetItemStack()->Count(), 1) << "carried to the seat";
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  EXPECT_TRUE(s->GetItemStack()->IsEmpty());
  EXPECT_FALSE(Out(meal->gameObject())) << "eaten up";
  EXPECT_TRUE(plate->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !Acting(s); }, kNormal + 0.5));
  // Hidden again, ready for the next eater.
  EXPECT_FALSE(plate->activeSelf());
}

TEST_F(ActivityTest, AYelledTraineeExercisesFasterAtTheSpotsOffsetAndStepsBack) {
  auto* ground = MakePlace<TraningActionPlace>("Training", {4, 0, 0}, 1, true, [&](TraningActionPlace& p) { Timed(p); });
  Spot(ground)->OffsetPosition = {0, 0, 0.4f};
  const engine::Vector3 spot = Spot(ground)->transform()->position();
  Soldier* s = Recruit("Trainee", {0, 0, 3});
  engine.Frame();
  Enter<TraningGroundsActionState>(s, ground);
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  EXPECT_NEAR(engine::Distance(s->transform()->position(), spot + engine::Vector3(0, 0, 0.4f)), 0, 0.02f);
  // The yell comes after the exercise has begun, so it only counts if the duration is read again
  // while the routine runs.
  Yell(s, true);
  // The limit is 1.1 s; an exercise on the normal 2 s would still be going and fail here.
  EXPECT_TRUE(RunUntil([&] { return !Acting(s); }, kYelled + 0.1)) << "the yelled duration";
  EXPECT_NEAR(engine::Distance(s->transform()->position(), spot), 0, 0.02f);
}

// ---------------------------------------------------------------- experience at work

TEST_F(ActivityTest, EachFinishedExerciseGivesAtMostOnePromotion) {
  WaitingQueue* line = MakeQueue("Training line", {6, 0, 6});
  auto* ground = MakePlace<TraningActionPlace>("Training", {4, 0, 0}, 1, true, [&](TraningActionPlace& p) {
    Timed(p);
    p._waitingQueue = line;
    p.SetExpPerComplete(30);  // past both thresholds (10, 25) at once
  });
  // Replaces the fixture's manager with one that knows just this ground, so the trainee comes back
  // to the same line after each exercise.
  manager = MakeManager({ground}, nullptr, nullptr, nullptr, ground);
  Soldier* s = Recruit("Trainee", {0, 0, 3});
  // Collects the rank after each change, so two promotions at once would show as two entries.
  std::vector<int> ranks;
  s->ExperienceController()->OnRankChanged.Subscribe([&] { ranks.push_back(s->ExperienceController()->RankIndex()); });
  engine.Frame();
  s->SetCurrentState(std::make_unique<SoldierSearchForActivityState>(s));
  ASSERT_EQ(s->CurrentState()->Name(), std::string("TraningGroundsQueueState"));
  ASSERT_TRUE(RunUntil([&] { return s->ExperienceController()->CurrentEXP() == 30; }, 20));
  // 30 points are past both thresholds, 10 and 25, but one reward raises the rank by one; the
  // second step waits for the next exercise, at 60 points.
  EXPECT_EQ(ranks, std::vector<int>{1});
  EXPECT_EQ(s->CurrentState()->Name(), std::string("TraningGroundsQueueState")) << "back in the line";
  ASSERT_TRUE(RunUntil([&] { return s->ExperienceController()->CurrentEXP() == 60; }, 20));
  EXPECT_EQ(ranks, (std::vector<int>{1, 2}));
  engine.RunSeconds(3);
  // Each of the two exercises pays one income, promotion or not.
  EXPECT_EQ(Paid(ground->_moneyZones[0].get()), 2 * ground->_incomeAmount);
}

// ---------------------------------------------------------------- scene data

// Loaded from a scene, the track reports a spot without its lap and the
// range a gun prop without its muzzle flash, naming file, spot and field;
// the spot still works. Places built by code report nothing.
struct SpotDataTest : ActivityTest {
  // Listens from before the test body builds its place, so reports made while the place wakes are
  // caught.
  engine::LogCapture log;
  std::shared_ptr<const std::string> file = std::make_shared<const std::string>("scenes/base.json");

  template <class P>
  P* Loaded(const char* name, const std::function<void(P&)>& configure) {
    return MakePlace<P>(name, {4, 0, 0}, 2, true, [&](P& p) {
      Timed(p);
      // The file name is set on the place and on each spot during the setup, so it is there when
      // the spots are checked and can appear in the message.
      p.SetDataFile(file);
      for (const auto& spot : p._stays) spot->SetDataFile(file);
      configure(p);
    });
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // Keeps errors only, so other log lines do not upset the exact comparisons below.
    for (const auto& e : log.entries())
      if (e.kind == engine::LogKind::Error) out.push_back(e.message);
    return out;
  }
};

TEST_F(SpotDataTest, ARunningSpotWithoutItsLapIsReportedAndItsRunnerRunsInPlace) {
  auto* track = Loaded<RunningActionPlace>("Track", [this](RunningActionPlace& p) {
    p.runningSpeed = 4;
    // Only the first of the two spots gets a lap, so exactly one report is expected.
    Lap(p._stays[0].get(), 4);
  });
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "scenes/base.json: /Track building/Track spots/Track spot 1: Path is not set (a running "
                          "spot needs its lap)"});
  Spot(track, 0)->IsBusy = true;  // the lapless spot is the free one
  Soldier* s = Recruit("Runner", {0, 0, 3});
  engine.Frame();
  Enter<SoldierRunningActionState>(s, track);
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  const engine::Vector3 there = s->transform()->position();
  ASSERT_TRUE(RunUntil([&] { return !Acting(s); }, kNormal + 0.5));
  // The run lasts its full time and ends normally; only the movement along a path is absent.
  EXPECT_LT(engine::Distance(s->transform()->position(), there), 0.1f) << "ran on the spot";
  EXPECT_TRUE(GoneToNext(s));
}

TEST_F(SpotDataTest, AGunPropWithoutItsEffectIsReportedAndShootsSilently) {
  // A prop with no particle effect in it, put on the second stand; the first has the complete gun
  // and must not be reported.
  engine::GameObject* dud = world::testing::MakeTemplate(engine, templates, "Dud");
  auto* range = Loaded<ShootingActionPlace>("Range", [&](ShootingActionPlace& p) {
    p._stays[0]->ExtraObject = gunTemplate;
    p._stays[1]->ExtraObject = dud;
  });
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "scenes/base.json: /Range building/Range spots/Range spot 1: ExtraObject has no particle "
                          "effect (the gun prop fires one)"});
  // Taking the first stand leaves the shooter the one with the dud.
  Spot(range, 0)->IsBusy = true;
  // Allowed beforehand, so the test needs no ammunition to start the shooting.
  Spot(range, 1)->SetIsAllowedToAct(true);
  Soldier* s = Recruit("Shooter", {0, 0, 3});
  engine.Frame();
  Enter<ShootingAreaActionState>(s, range);
  ASSERT_TRUE(RunUntil([&] { return Acting(s); }, 10));
  ASSERT_TRUE(RunUntil([&] { return !Acting(s); }, kNormal + 0.5));
  EXPECT_TRUE(GoneToNext(s));
}

// The same gaps as in the two tests above, a track without laps and a gun without an effect, but
// with no data file set.
TEST_F(SpotDataTest, PlacesBuiltByCodeReportNothing) {
  MakePlace<RunningActionPlace>("Track", {4, 0, 0}, 2, true, [](RunningActionPlace& p) { Timed(p); });
  MakePlace<ShootingActionPlace>("Range", {8, 0, 0}, 1, true, [this](ShootingActionPlace& p) {
    Timed(p);
    p._stays[0]->ExtraObject = world::testing::MakeTemplate(engine, templates, "Dud");
  });
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SpotDataTest, ADiningRoomWithABrokenDurationSeatsNobody) {
  engine::GameObject* tableObject = engine.CreateObject("Dinner table");
  tableObject->SetActive(false);
  auto* table = tableObject->AddComponent<items::DinnerTable>();
  auto* dining = MakePlace<DinningRoomActionPlace>("Dining", {4, 0, 0}, 1, true, [&](DinningRoomActionPlace& p) {
    p.dinnerTable = table;
    p.exerciszeDuration = 6;
    // The normal duration is valid, so the 0 for the yelled one alone has to keep the queue shut.
    p.yiellExerciszeDuration = 0;
  });
  EXPECT_FALSE(static_cast<items::IDiningRoom*>(dining)->AllowQueuePop());
  // Mending the value opens the queue without waking the place again, so the durations are judged
  // at each call.
  dining->yiellExerciszeDuration = 3;
  EXPECT_TRUE(static_cast<items::IDiningRoom*>(dining)->AllowQueuePop());
}

}  // namespace
}  // namespace garrison::soldiers
