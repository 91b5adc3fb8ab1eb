/*
 * Drives the checkout through a small scene of real queues, soldiers, money pile, truck, exit zone
 * and board, stepping the engine by frames. CheckoutFixture builds the surroundings, and Open adds
 * a checkout and runs its first frame. The Register cases call TryToRegister directly and read the
 * rows, board and zone. The Retire tests mostly send pooled recruits through their own states from
 * search to truck. The RejectedCheckout cases spoil one piece of scene data before the checkout
 * wakes and then check that its calls change nothing.
 */
#include "game/soldiers/checkout_action_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/run_tally.h"
#include "game/frame/target_marker.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/checkout_ui.h"
#include "game/soldiers/retirement_states.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "game/world/hold_zone.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/scene_data_testing.h"
#include "platform/ui/graphic.h"

namespace garrison::soldiers {
namespace {

using Rows = std::vector<SoldierRankReuiremenrt>;

SoldierRequirements Order(Rows rows) { return SoldierRequirements{std::move(rows)}; }

// Errors and exceptions logged, one a line, for failure messages.
std::string Problems(const engine::LogCapture& log) {
  std::string out;
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error || e.kind == engine::LogKind::Exception) out += e.message + "\n";
  return out;
}

// The player's walking, switched on and off as zones take control.
struct RecordingMover : world::testing::FakeMover {
  bool enabled = true;
  bool IsEnabled() const override { return enabled; }
  void SetIsEnabled(bool e) override { enabled = e; }
};

// The exit of a base: its queue (no truck batch unless a test sets one), the
// pile retirees pay into, a truck parked with its despawn point 8 m from the
// queue, the exit hold zone (hidden), its hint, the player, and a board.
struct CheckoutFixture : testing::SoldiersFixture {
  // With 2, a retiree of rank index 2 owes 2 × 3 = 6, which adding instead of multiplying (5)
  // would miss.
  static constexpr int kIncome = 2;

  // The members below are built in the order they are declared, and later ones use earlier ones:
  // the truck needs despawnPoint, the manager exitQueue, the spawner truck and manager, the zone
  // exitQueue, truck and player. Moving one above what it uses would read an uninitialized
  // pointer. The log comes first so that it also captures what the others report while being
  // built.
  engine::LogCapture log;
  engine::navigation::NavMeshSurface* ground = Ground();
  ExitWaitingQueue* exitQueue = MakeQueueOf<ExitWaitingQueue>("Exit queue", {0, 0, 4});
  world::MoneyZone* pile = MakePile("Exit pile", {4, 0, 4});
  engine::Transform* despawnPoint = [this] {
    engine::Transform* t = engine.CreateObject("Despawn point")->transform();
    t->SetPosition({0, 0, -4});
    return t;
  }();
  // Parked: its object stays inactive, only its flags and despawn point count.
  MilitaryTruck* truck = [this] {
    engine::GameObject* go = engine.CreateObject("Truck");
    go->SetActive(false);
    auto* t = go->AddComponent<MilitaryTruck>();
    t->SoldierDespawnPoint = despawnPoint;
    return t;
  }();
  ActionPlacesManager* manager = MakeManager({}, nullptr, nullptr, exitQueue, nullptr);
  SoldierSpawner* spawner = [this] {
    engine::GameObject* go = engine.CreateObject("Spawner");
    // This object is never switched on; the spawner is here to hand out the truck and the manager.
    go->SetActive(false);
    auto* s = go->AddComponent<SoldierSpawner>();
    s->Construct(nullptr, truck, {}, {}, {}, manager);
    return s;
  }();
  RecordingMover playerMover;
  player::Player* player = world::testing::MakePlayer(engine, playerMover, {15, 0, 15});
  world::ExitHoldZone* zone = [this] {
    engine::GameObject* go = engine.CreateObject("Exit zone");
    go->SetActive(false);
    go->transform()->SetPosition({-4, 0, 4});
    // Scale 0 is also where HideExitZone ends, so the zone starts in the state of an order not yet
    // complete.
    go->transform()->SetLocalScale({0, 0, 0});
    world::testing::AddTriggerBox(go, {2, 1, 2});
    auto* z = go->AddComponent<world::ExitHoldZone>();
    z->_queue = exitQueue;
    z->_holdTime = 1;
    z->Construct(truck, player);
    // Switched on last, so the zone already has its queue, hold time, truck and player when it
    // becomes active.
    go->SetActive(true);
    return z;
  }();
  frame::TargetMarker* hint = [this] {
    auto* h = engine.CreateObject("Exit hint")->AddComponent<frame::TargetMarker>();
    h->SetEnabled(false);
    return h;
  }();
  Soldier* recruitTemplate = [this] {
    Soldier* s = MakeSoldier("Recruit", {0, 0, 0});
    s->transform()->SetParent(templates->transform(), false);
    return s;
  }();
  // Both stay null until Open or a test sets them. Item and Marked go through board, so they may
  // be called only after that.
  CheckoutUI* board = nullptr;
  CheckoutActionPlace* checkout = nullptr;

  // A board of `items` rows; every text starts as "-".
  CheckoutUI* MakeBoard(int items) {
    engine::GameObject* go = engine.CreateObject("Board");
    go->SetActive(false);
    auto* ui = go->AddComponent<CheckoutUI>();
    for (int i = 0; i < items; ++i) {
      const std::string row = "Row " + std::to_string(i);
      auto text = [&](const std::string& what) {
        auto* t = engine.CreateObject(row + " " + what)->AddComponent<engine::ui::Text>();
        // A dash cannot be taken for a count, so a text that was never written differs from one
        // showing 0.
        t->SetText("-");
        return t;
      };
      CheckoutItemUI item;
      item.targetSoldierCount = text("target");
      item.currentSoldierCount = text("count");
      item.soldierRankIcon = engine.CreateObject(row + " icon")->AddComponent<engine::ui::Image>();
      item.checkMark = engine.CreateObject(row + " check")->transform();
      ui->checkoutItemUIs.push_back(item);
    }
    go->SetActive(true);
    return ui;
  }

  // Gives the checkout a full set of references. It has to run before the object wakes, because
  // Awake judges these fields, and a test that spoils one must do so after this call or the value
  // is overwritten.
  void Fill(CheckoutActionPlace& c, std::vector<SoldierRequirements> orders, CheckoutUI* ui) {
    c.leftQueue = exitQueue;
    c.moneyZone = pile;
    c.income = kIncome;
    c.target = hint;
    c.holdZone = zone;
    c.soldierOrderRequirements = std::move(orders);
    c.checkoutUI = ui;
    c.Construct(spawner, manager);
  }

  // The checkout over these templates, with a board of `items` rows (as many
  // as the longest template by default), after its first frame.
  CheckoutActionPlace* Open(std::vector<SoldierRequirements> orders, int items = 0) {
    // The argument can only lengthen the board: asking for 1 item with a template of 2 rows still
    // gives 2.
    for (const SoldierRequirements& o : orders) items = std::max(items, static_cast<int>(o.rankIndexes.size()));
    log.Clear();  // the stand-in player's missing parts
    board = MakeBoard(items);
    engine::GameObject* go = engine.CreateObject("Checkout");
    // Held inactive until Fill is done; otherwise Awake could judge a checkout with no templates
    // or board.
    go->SetActive(false);
    checkout = go->AddComponent<CheckoutActionPlace>();
    Fill(*checkout, std::move(orders), board);
    go->SetActive(true);
    manager->CheckoutActionPlace = checkout;
    // This frame runs Start, so template 0 is already the current order when Open returns.
    engine.Frame();
    return checkout;
  }

  // A recruit out of the pool, of rank index `rank` (thresholds 10 and 25).
  Soldier* Recruit(int rank, const engine::Vector3& at) {
    Soldier* s = engine::pool::Spawn(recruitTemplate, at, engine::IdentityQuaternion(), nullptr);
    s->Initialize({}, nullptr, {}, spawner, manager);
    // These are steps, not totals: 10 reaches rank 1, and 10 + 15 = 25 reaches rank 2. With two
    // entries, rank may be 0 to 2.
    const int gains[] = {10, 15};
    for (int i = 0; i < rank; ++i) s->ExperienceController()->AddEXP(gains[i]);
    // Checks the helper itself, so a change in the thresholds shows up here and not as a puzzling
    // refusal by the checkout.
    EXPECT_EQ(s->ExperienceController()->RankIndex(), rank);
    return s;
  }
  // The recruit looks for its next activity.
  void Search(Soldier* s) { s->SetCurrentState(std::make_unique<SoldierSearchForActivityState>(s)); }

  const CheckoutItemUI& Item(int i) const { return board->checkoutItemUIs[static_cast<std::size_t>(i)]; }
  bool Marked(int i) const { return Item(i).checkMark->gameObject()->activeSelf(); }
  bool ZoneTriggerOn() const { return zone->GetComponent<engine::Collider>()->enabled(); }
  float ZoneScale() const { return zone->transform()->localScale().x; }
  // True while the pool still has the soldier handed out. The retiring tests wait for this to turn
  // false as the sign that the walk to the truck is over.
  bool Out(const Soldier* s) const { return engine::pool::ObjectPool::Get().IsSpawned(s->gameObject()); }

  // Counts a second as 60 frames, so 15 seconds allow 900. The condition is tested before each
  // frame and once more after the last: one that already holds costs no frame, and one met by the
  // final frame still counts.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }
};

// ---------------------------------------------------------------- registering

struct RegisterCase {
  // Also becomes part of the gtest name, so it may hold only letters, digits and underscores.
  std::string name;
  Rows rows;
  std::vector<int> ranks;  // offered in this order
  std::vector<bool> accepted;
  // The test reads this list, marks and texts by row index, so each needs one entry for every row.
  std::vector<int> counts;  // per row, afterwards
  std::vector<bool> marks;  // per row
  int completions;
  std::vector<std::pair<std::string, std::string>> texts;  // per row: count, target
};

// gtest finds this by argument type and prints the case name; without it a failure would show the
// struct as raw bytes.
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

// gtest creates a new object for every case, so each starts with its own scene and nothing
// counted.
struct Register : ::testing::TestWithParam<RegisterCase>, CheckoutFixture {};

TEST_P(Register, RowsCountInBoardOrderAndAFullOrderCompletesOnce) {
  const RegisterCase& c = GetParam();
  // One board item more than rows: it keeps what it showed.
  Open({Order(c.rows)}, static_cast<int>(c.rows.size()) + 1);
  int completions = 0;
  // Subscribing after Open misses nothing, since Open offers no soldier and an order completes
  // only on an accepted one.
  checkout->OnOrderComplete.Subscribe([&] { ++completions; });

  std::vector<bool> accepted;
  for (int rank : c.ranks) accepted.push_back(checkout->TryToRegister(rank));
  // Comparing whole vectors also compares their lengths, so every offered rank needs its expected
  // answer.
  EXPECT_EQ(accepted, c.accepted);
  EXPECT_EQ(completions, c.completions);
  const Rows& rows = checkout->CurrentOrder().rankIndexes;
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(rows[i].CurrentSoldierCount, c.counts[i]) << "row " << i;
    EXPECT_EQ(Marked(static_cast<int>(i)), c.marks[i]) << "row " << i;
    EXPECT_EQ(Item(static_cast<int>(i)).currentSoldierCount->text(), c.texts[i].first) << "row " << i;
    EXPECT_EQ(Item(static_cast<int>(i)).targetSoldierCount->text(), c.texts[i].second) << "row " << i;
  }
  EXPECT_EQ(Item(static_cast<int>(c.rows.size())).currentSoldierCount->text(), "-");
  // The templates themselves are never counted into.
  for (const auto& row : checkout->soldierOrderRequirements[0].rankIndexes) EXPECT_EQ(row.CurrentSoldierCount, 0);

  // A complete order shows the hint and grows the exit zone, whose trigger
  // comes on only when the growth ends.
  const bool complete = c.completions > 0;
  EXPECT_FALSE(ZoneTriggerOn());
  EXPECT_EQ(hint->enabled(), complete);
  // The growth takes 0.5 s. After 0.4 s the trigger must still be off; 0.2 s later, at 0.6 s, it
  // must be on if the order was completed. For an incomplete order nothing moves and the scale
  // stays 0.
  engine.RunSeconds(0.4f);
  EXPECT_FALSE(ZoneTriggerOn());
  engine.RunSeconds(0.2f);
  EXPECT_EQ(ZoneTriggerOn(), complete);
  EXPECT_FLOAT_EQ(ZoneScale(), complete ? 1.0f : 0.0f);
  EXPECT_EQ(Problems(log), "");
}

// Three soldiers in all. Whatever the sequence, the third accepted one completes the order, and
// another of rank 0 finds its row full.
const Rows kTwoZeroOneOne{{0, 2}, {1, 1}};
// Both rows want rank 2, one soldier and then two, so only the scan order decides which row counts
// an offer.
const Rows kSameRankTwice{{2, 1}, {2, 2}};

// The first three cases offer the same soldiers in different sequences and expect the same result.
// The case without offers shows that opening an order already writes "0" and "3" to the board.
INSTANTIATE_TEST_SUITE_P(
    Checkout, Register,
    ::testing::Values(
        RegisterCase{"ZeroZeroOneThenAFourthZero", kTwoZeroOneOne, {0, 0, 1, 0}, {true, true, true, false}, {2, 1},
                     {true, true}, 1, {{"2", "2"}, {"1", "1"}}},
        RegisterCase{"OneZeroZeroThenAFourthZero", kTwoZeroOneOne, {1, 0, 0, 0}, {true, true, true, false}, {2, 1},
                     {true, true}, 1, {{"2", "2"}, {"1", "1"}}},
        RegisterCase{"ZeroOneZeroThenAFourthZero", kTwoZeroOneOne, {0, 1, 0, 0}, {true, true, true, false}, {2, 1},
                     {true, true}, 1, {{"2", "2"}, {"1", "1"}}},
        RegisterCase{"SameRankFillsTheFirstRowFirst", kSameRankTwice, {2}, {true}, {1, 0}, {true, false}, 0,
                     {{"1", "1"}, {"0", "2"}}},
        RegisterCase{"SameRankFillsTheSecondRowOnceTheFirstIsFull", kSameRankTwice, {2, 2, 2, 2},
                     {true, true, true, false}, {1, 2}, {true, true}, 1, {{"1", "1"}, {"2", "2"}}},
        RegisterCase{"AnEmptyRowOfThreeShowsZeroAndThree", {{1, 3}}, {}, {}, {0}, {false}, 0, {{"0", "3"}}},
        RegisterCase{"RanksNoRowWantsAreRefused", {{1, 3}}, {2, 0}, {false, false}, {0}, {false}, 0,
                     {{"0", "3"}}}),
    [](const auto& info) { return info.param.name; });

TEST(SoldierRankReuiremenrtTest, ACopyNeverTakesTheCountAMoveKeepsIt) {
  SoldierRankReuiremenrt row{2, 3, "sergeant"};
  row.CurrentSoldierCount = 2;
  const SoldierRankReuiremenrt built(row);
  SoldierRankReuiremenrt assigned{0, 0};
  // A count other than 0 beforehand shows that assignment resets the target's own count as well as
  // not taking the source's 2.
  assigned.CurrentSoldierCount = 1;
  assigned = row;
  // The cast gives both list elements the same pointer type, which the braced list needs to be
  // deduced.
  for (const SoldierRankReuiremenrt* copy : {&built, static_cast<const SoldierRankReuiremenrt*>(&assigned)}) {
    EXPECT_EQ(copy->rankIndex, 2);
    EXPECT_EQ(copy->targetSoldierCount, 3);
    EXPECT_EQ(copy->rankSprite, "sergeant");
    EXPECT_EQ(copy->CurrentSoldierCount, 0);
  }
  const SoldierRequirements order{{row, row}};
  // Two rows of 3 make 6. The total adds targets, so the 2 soldiers already counted in row do not
  // lower it.
  EXPECT_EQ(order.Count(), 6);
  const SoldierRequirements again(order);
  EXPECT_EQ(again.rankIndexes[1].CurrentSoldierCount, 0);
  // Comes last because row is not to be read after being moved from.
  SoldierRankReuiremenrt moved(std::move(row));
  EXPECT_EQ(moved.CurrentSoldierCount, 2);
}

// ---------------------------------------------------------------- retiring

struct Retire : ::testing::Test, CheckoutFixture {};

// Fixes the moment of payment: nothing while the veteran waits, the whole sum when it is popped,
// and nothing more on arrival.
TEST_F(Retire, ARankTwoRetireePaysThreeTimesTheIncomeWhenPoppedNotAtTheTruck) {
  Open({Order({{2, 1}})});
  Soldier* veteran = Recruit(2, {3, 0, 0});
  Search(veteran);
  EXPECT_STREQ(veteran->CurrentState()->Name(), "SoldierRetirementQueueState");
  ASSERT_EQ(exitQueue->Count(), 1);
  engine.RunSeconds(4);
  EXPECT_EQ(pile->Count(), 0);

  exitQueue->Pop(true);  // the exit hold zone sends it
  EXPECT_STREQ(veteran->CurrentState()->Name(), "SoldierRetirementActionState");
  // Rank index 2 pays 2 × (2 + 1) = 6.
  EXPECT_EQ(pile->Count(), 3 * kIncome);
  ASSERT_TRUE(RunUntil([&] { return !Out(veteran); }, 15));
  EXPECT_EQ(checkout->Retired(), 1);
  EXPECT_EQ(pile->Count(), 3 * kIncome);
  EXPECT_EQ(Problems(log), "");
}

// Uses an order of two so that a first arrival, which must release nothing, can be told from the
// last, which releases everything.
TEST_F(Retire, TheLastArrivalReleasesTheTruckAndThePlayerAndHidesTheExitForTheNextOrderAtOnce) {
  Open({Order({{1, 2}})});
  Soldier* first = Recruit(1, {3, 0, 0});
  Soldier* second = Recruit(1, {4, 0, 0});
  Search(first);
  Search(second);
  // Both soldiers are registered, yet the number is still 2, because only arrivals lower it.
  EXPECT_EQ(checkout->LeftToGoToTheTruck(), 2);
  // Four seconds are well past the 0.5 s growth, so the trigger must be on by now.
  engine.RunSeconds(4);
  ASSERT_TRUE(ZoneTriggerOn());
  ASSERT_TRUE(hint->enabled());
  player->DisableControl();  // the completed hold: the player salutes
  ASSERT_FALSE(playerMover.enabled);

  exitQueue->Pop(true);
  ASSERT_TRUE(RunUntil([&] { return !Out(first); }, 15));
  EXPECT_EQ(checkout->LeftToGoToTheTruck(), 1);
  EXPECT_FALSE(truck->AllowToMoveAway);
  EXPECT_FALSE(playerMover.enabled);
  EXPECT_TRUE(ZoneTriggerOn());
  EXPECT_EQ(Item(0).currentSoldierCount->text(), "2");

  exitQueue->Pop(true);
  ASSERT_TRUE(RunUntil([&] { return !Out(second); }, 15));
  EXPECT_TRUE(truck->AllowToMoveAway);
  EXPECT_TRUE(playerMover.enabled);
  EXPECT_FALSE(hint->enabled());
  // With a single template the random draw can only repeat it, so the total is 2 again while the
  // board count drops from "2" to "0".
  EXPECT_EQ(checkout->LeftToGoToTheTruck(), 2);  // the next order's total
  EXPECT_EQ(Item(0).currentSoldierCount->text(), "0");
  EXPECT_FALSE(Marked(0));
  EXPECT_FALSE(ZoneTriggerOn());
  // The shrink has only just begun when the second soldier leaves the pool, so the zone is nearly
  // full size although its trigger is off.
  EXPECT_GT(ZoneScale(), 0.9f);
  // 0.25 s is about halfway through the shrink; the further 0.3 s below brings it to 0.55 s, past
  // the end at 0.5 s.
  engine.RunSeconds(0.25f);
  EXPECT_GT(ZoneScale(), 0.0f);
  EXPECT_LT(ZoneScale(), 0.9f);
  engine.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(ZoneScale(), 0.0f);
  EXPECT_FALSE(ZoneTriggerOn());
  // The next order is already open but not full, so it does not count here.
  EXPECT_EQ(checkout->OrdersCompleted(), 1);
  EXPECT_EQ(checkout->Retired(), 2);
  const auto& tally = engine.Service<garrison::frame::RunTally>();
  EXPECT_EQ(tally.OrdersCompleted(), 1) << "the run summary counts the checkout's orders";
  EXPECT_EQ(tally.Retired(), 2) << "the run summary counts the checkout's retirees";
}

TEST_F(Retire, AWantedRankRetiresBeforeAnyOpenPlaceAndAnUnwantedOneGoesToWork) {
  WaitingQueue* line = MakeQueue("Barracks line", {-4, 0, -2});
  auto* barracks = MakePlace<BarracksActionPlace>("Barracks", {-6, 0, 0}, 2, true,
                                                  [&](BarracksActionPlace& p) { p._waitingQueue = line; });
  manager->actionPlaces.emplace_back(barracks);
  Open({Order({{1, 1}})});
  Soldier* wanted = Recruit(1, {3, 0, 0});
  Soldier* unwanted = Recruit(2, {4, 0, 0});
  // Searching first gives the rank 2 soldier every chance at the still open order; it is refused
  // by rank, not for lack of room.
  Search(unwanted);
  Search(wanted);
  EXPECT_STREQ(wanted->CurrentState()->Name(), "SoldierRetirementQueueState");
  EXPECT_STREQ(unwanted->CurrentState()->Name(), "BarracksQueueState");
  // The order is full now: the next soldier of that rank goes to work too.
  Soldier* late = Recruit(1, {5, 0, 0});
  Search(late);
  EXPECT_STREQ(late->CurrentState()->Name(), "BarracksQueueState");
  EXPECT_EQ(exitQueue->Count(), 1);
}

TEST_F(Retire, AWalkLeftBeforeTheTruckNeverReportsItsArrival) {
  Open({Order({{1, 1}})});
  Soldier* s = Recruit(1, {3, 0, 0});
  Search(s);
  exitQueue->Pop(true);  // popped before it reached its slot
  ASSERT_STREQ(s->CurrentState()->Name(), "SoldierRetirementActionState");
  // Dropping the state and then walking to the same despawn point shows that being there is not
  // enough: without the retirement state no arrival is reported, and the soldier stays out of the
  // pool.
  s->SetCurrentState(nullptr);
  s->MoveController()->SetTarget(despawnPoint->position());
  engine.RunSeconds(15);
  EXPECT_TRUE(Out(s));
  EXPECT_EQ(checkout->Retired(), 0);
  EXPECT_EQ(checkout->LeftToGoToTheTruck(), 1);
}

TEST_F(Retire, TheFirstOrderIsTemplateZeroAndLaterOnesAreSeededPicksThatMayRepeat) {
  // A seed whose first pick is not template 0.
  std::uint32_t seed = 1;
  while (engine::RandomStream(seed).Range(0, 3) == 0) ++seed;
  // With this seed a random first draw would pick another template, so finding rank 1 below shows
  // that the opening order is not drawn.
  engine::Random::InitState(seed);
  Open({Order({{1, 1}}), Order({{2, 1}}), Order({{3, 1}})});
  EXPECT_EQ(checkout->CurrentOrder().rankIndexes[0].rankIndex, 1);

  auto draw = [&] {
    // Seeding inside the lambda makes each call start from the same random state, which is what
    // lets the two lists be compared.
    engine::Random::InitState(42);
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) {
      checkout->CreateOrder(-1);
      // The templates ask for ranks 1, 2 and 3, so the rank less one is the template's index.
      picks.push_back(checkout->CurrentOrder().rankIndexes[0].rankIndex - 1);
    }
    return picks;
  };
  const std::vector<int> picks = draw();
  EXPECT_EQ(draw(), picks);
  for (int t = 0; t < 3; ++t) EXPECT_NE(std::find(picks.begin(), picks.end(), t), picks.end()) << t;
  // adjacent_find returns the end when no two neighbours are equal, so this requires the same
  // template at least once twice in a row.
  EXPECT_NE(std::adjacent_find(picks.begin(), picks.end()), picks.end());
}

// ---------------------------------------------------------------- scene data

struct BrokenCheckout {
  std::string name;
  std::string message;  // part of the error
  // Runs after Fill on an otherwise valid checkout, so the one change is what gets it refused. It
  // also receives the fixture, since some cases need its queues.
  std::function<void(CheckoutFixture&, CheckoutActionPlace&)> breakIt;
};

void PrintTo(const BrokenCheckout& c, std::ostream* os) { *os << c.name; }

struct RejectedCheckout : ::testing::TestWithParam<BrokenCheckout>, CheckoutFixture {};

TEST_P(RejectedCheckout, IsReportedNamingObjectAndFieldAndStaysHarmless) {
  log.Clear();  // the stand-in player's missing parts
  // Two items match the two rows of the template below, so the setup passes the board check until
  // a case changes it.
  board = MakeBoard(2);
  engine::GameObject* go = engine.CreateObject("Checkout");
  // Used in place of Open so that the declared checks run as for loaded scene data; the message
  // for the empty list carries the data path they report.
  checkout = engine::testing::AddFromData<CheckoutActionPlace>(*go, [this](CheckoutActionPlace& c) {
    Fill(c, {Order({{1, 1}, {2, 1}})}, board);
    GetParam().breakIt(*this, c);
  });
  manager->CheckoutActionPlace = checkout;
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, GetParam().message)) << GetParam().message << "\n" << Problems(log);

  engine.RunSeconds(1);
  EXPECT_FALSE(checkout->Usable());
  EXPECT_FALSE(checkout->TryToRegister(1));
  checkout->CreateOrder(-1);
  Soldier* s = Recruit(1, {3, 0, 0});
  Search(s);
  EXPECT_STRNE(s->CurrentState()->Name(), "SoldierRetirementQueueState");
  checkout->SoldierArriveAtDespawn(s);
  checkout->AddMoney(s);
  engine.RunSeconds(1);
  // The dash is still there, so no order was ever written to the board.
  EXPECT_EQ(Item(0).currentSoldierCount->text(), "-");
  EXPECT_EQ(pile->Count(), 0);
  // The fixture's zone starts with its trigger on, and opening an order is what switches it off.
  // Finding it on shows that CreateOrder stopped before HideExitZone.
  EXPECT_TRUE(ZoneTriggerOn());  // never touched
  EXPECT_FALSE(truck->AllowToMoveAway);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Checkout, RejectedCheckout,
    ::testing::Values(
        BrokenCheckout{"NoTemplates", "test.json: /Checkout[1]: soldierOrderRequirements is empty",
                       [](CheckoutFixture&, CheckoutActionPlace& c) { c.soldierOrderRequirements.clear(); }},
        BrokenCheckout{"ABoardShorterThanATemplate", "Checkout: checkoutUI has 2 items",
                       [](CheckoutFixture&, CheckoutActionPlace& c) {
                         // Three rows against the two items of the board; the first template still
                         // fits.
                         c.soldierOrderRequirements.push_back(Order({{1, 1}, {2, 1}, {3, 1}}));
                       }},
        BrokenCheckout{"NoBoard", "Checkout: checkoutUI is not set",
                       [](CheckoutFixture&, CheckoutActionPlace& c) { c.checkoutUI = {}; }},
        BrokenCheckout{"ALeftQueueOtherThanTheManagersExitQueue", "Checkout: leftQueue (\"Other exit queue\")",
                       [](CheckoutFixture& f, CheckoutActionPlace& c) {
                         // Another working exit queue, so only its identity is wrong.
                         c.leftQueue = f.MakeQueueOf<ExitWaitingQueue>("Other exit queue", {0, 0, 8});
                       }},
        BrokenCheckout{"ATemplateBelowTheTrucksBatch", "Checkout: soldierOrderRequirements[1] asks for 2 soldiers",
                       [](CheckoutFixture& f, CheckoutActionPlace& c) {
                         // The batch becomes 3. Raising the first row to 2 gives template 0 a
                         // total of 2 + 1 = 3, which passes, so the message must name template 1
                         // with its 2 soldiers.
                         f.exitQueue->_autoPopAmount = 3;
                         c.soldierOrderRequirements[0].rankIndexes[0].targetSoldierCount = 2;
                         c.soldierOrderRequirements.push_back(Order({{1, 2}}));
                       }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace garrison::soldiers
