/*
 * Builds whole levels of unlock pads in code, runs the engine by hand and checks what is shown,
 * saved and logged after a load, a payment or a reload. The fixture holds the engine, an in-memory
 * save and the controllers. A test adds pads and perhaps saved nodes, calls Load, then pays
 * through a pad's counter and lets time pass. Derived fixtures add a fixed chain of pads or run
 * one scenario over a table of cases. Expected saves are strings such as "gate=10u,barracks=30|0":
 * id=paid in node order, "u" for an opened pad, then the player level.
 */
#include "game/world/unlocker_zone.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/world/building_bar.h"
#include "game/world/camera_link.h"
#include "game/world/counter_zone.h"
#include "game/world/object_identifier_so.h"
#include "game/world/pad_testing.h"
#include "game/world/unlockers_manager.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

using testing::MemorySaves;

// A level's pads built in code under one manager. Pads are added while the
// manager's object is inactive; Load() switches it on and runs the first
// frame, where the manager restores the pads.
class UnlockPadsTest : public ::testing::Test {
 protected:
  // Seconds given to every pad that AddPad makes. After a payment the paid pad is gone at 0.25,
  // before a next pad appears at 0.5. The building's three tiles start at about 0.2, 0.3 and 0.4,
  // so the last one is full size at about 0.7. The waits in the tests are sums of these values
  // plus a small margin, so changing one shifts them together.
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kHide = 0.25f;
  static constexpr float kBefore = 0.2f;
  static constexpr float kSpacing = 0.1f;
  static constexpr float kTile = 0.3f;

  // A component added to an active object wakes at once, and a pad that wakes with its required
  // fields empty counts as broken. Under the inactive root, AddPad can add the component first and
  // fill its fields afterwards.
  UnlockPadsTest() {
    root = engine.CreateObject("Unlockers");
    root->SetActive(false);
    manager = root->AddComponent<UnlockersManager>();
  }

  UnlockerZone* AddPad(const std::string& name, const std::string& id, int price, bool first = false) {
    engine::GameObject* object = engine.CreateObject(name);
    // Parent before adding components: outside the inactive root the pad would wake here with
    // nothing set. The order of AddPad calls is also the pads' order under the manager, which some
    // reload results and the analytics index depend on.
    object->transform()->SetParent(root->transform());
    engine::GameObject* counterObject = engine.CreateObject("Counter");
    counterObject->transform()->SetParent(object->transform());
    auto* counter = counterObject->AddComponent<CounterZone>();
    counter->_maxCountPerIteration = 1;
    counter->Construct(resources);

    // The building stands outside the manager's root, so it is active until the load switches it
    // off. Its three tiles are what the show time counts: 0.2 + 3 × 0.1 = 0.5 s.
    engine::GameObject* building = engine.CreateObject("Building_" + id);
    for (int i = 0; i < 3; ++i) engine.CreateObject("Tile")->transform()->SetParent(building->transform());

    auto* pad = object->AddComponent<UnlockerZone>();
    pad->_identifier = std::make_shared<ObjectIdentifierSO>(id);
    pad->_connectedObject = building;
    pad->_cashCounter = counter;
    pad->_requiredMoneyCount = price;
    pad->_isFirstUnlockZone = first;
    pad->_showDuration = 0.25f;
    pad->_hideDuration = kHide;
    pad->_beforeChildSpawnDelay = kBefore;
    pad->_childSpawnDelay = kSpacing;
    pad->_showObjectDuration = kTile;
    pad->ShowDelay = kShowDelay;
    pad->Construct(unlocks, progress);
    return pad;
  }
  static void Next(UnlockerZone* pad, std::initializer_list<UnlockerZone*> next) {
    for (UnlockerZone* n : next) pad->_nextUnlockZones.emplace_back(n);
  }

  // Saved nodes must be added before this call, because the controllers read the save here. Log
  // and writes are cleared just before the root wakes, so what a test counts afterwards comes from
  // the load itself and not from building the scene.
  void Load() {
    resources.Initialize();
    progress.Initialize();
    unlocks.Initialize();
    manager->Construct(unlocks);
    log.Clear();
    saves.written.clear();
    root->SetActive(true);
    engine.Frame();  // the manager's first frame
  }
  // The counter's landing of the last note: paid reaches the price, then the fill.
  static void PayInFull(UnlockerZone* pad) {
    // Setting the count raises OnChanged, which stores and saves the amount; the fill is then
    // raised by hand. The pad must be enabled, since it hears its counter only then, so tests wait
    // for a revealed pad to show before paying it.
    pad->_cashCounter->SetCurrentCount(pad->_cashCounter->Count());
    pad->_cashCounter->OnFilled.Invoke();
  }
  // Reads the active flag, not the size: a pad that is still popping in or shrinking away counts
  // as shown.
  static bool Shown(const UnlockerZone* pad) { return pad->gameObject()->activeSelf(); }
  static engine::GameObject* Building(const UnlockerZone* pad) { return pad->_connectedObject.get(); }
  // Counts log entries for one design event. The space after the name stops a short name from
  // matching a longer one that starts the same way; the log has one there, as in
  // "unlocker_start_Barracks (pad 2)".
  int Events(const std::string& designEvent) const {
    int n = 0;
    for (const auto& e : log.entries())
      if (e.message.find("design event " + designEvent + " ") != std::string::npos) ++n;
    return n;
  }

  // Declaration order matters. The log capture comes first, so it is running when the engine
  // starts and outlives it. The saves come before the controllers, which keep writing to them. The
  // engine owns the objects behind root and manager.
  engine::LogCapture log;
  engine::Engine engine;
  MemorySaves saves;
  persistence::GameResourcesController resources{saves};
  persistence::GameProgressController progress{saves, 2, [](int) {}};
  persistence::GameUnlocksController unlocks{saves};
  engine::GameObject* root = nullptr;
  UnlockersManager* manager = nullptr;
};

TEST_F(UnlockPadsTest, NewGameShowsOnlyTheFirstPadAndGivesEveryPadAnUnpaidNode) {
  UnlockerZone* a = AddPad("UnlockerZone_Gate", "gate", 10, true);
  UnlockerZone* b = AddPad("UnlockerZone_Barracks", "barracks", 50);
  UnlockerZone* c = AddPad("UnlockerZone_Dinner", "dinner", 80);
  Next(a, {b, c});
  Load();

  // Still empty although the three pads have unpaid nodes by now: the value tells what the save
  // held before this load added nodes. That is how a new game is told from a game under way.
  EXPECT_FALSE(manager->LastNotUnlockedZone().has_value());
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));
  EXPECT_FALSE(Shown(c));
  for (UnlockerZone* pad : {a, b, c}) EXPECT_FALSE(Building(pad)->activeSelf()) << pad->name();
  EXPECT_EQ(Events("unlocker_start_Gate"), 1);
  EXPECT_EQ(Events("unlocker_start_Barracks") + Events("unlocker_start_Dinner"), 0);
  // Each pad's counter reported its amount once, and each report saved.
  EXPECT_EQ(saves.written, (std::vector<std::string>{"gate=0|0", "gate=0,barracks=0|0", "gate=0,barracks=0,dinner=0|0"}));
  EXPECT_EQ(a->_cashCounter->LeftToFull(), 10);
}

TEST_F(UnlockPadsTest, HalfPaidReloadRestoresOpenedBuildingsAndPaysOnFromTheSavedAmount) {
  // The gate is fully paid and open, the barracks has 30 of 100, and the dinner pad has no node
  // yet. The first unpaid node in save order, here the barracks, is the pending pad.
  saves.AddNode("gate", 10, true);
  saves.AddNode("barracks", 30, false);
  UnlockerZone* a = AddPad("UnlockerZone_Gate", "gate", 10, true);
  UnlockerZone* b = AddPad("UnlockerZone_Barracks", "barracks", 100);
  UnlockerZone* c = AddPad("UnlockerZone_Dinner", "dinner", 80);
  Next(a, {b});
  Next(b, {c});
  engine::GameObject* fence = engine.CreateObject("Fence");
  a->_disableObjects.emplace_back(fence);
  // Shrunk beforehand so that the full-size check below proves the restore sets the scale and does
  // not merely find it untouched.
  Building(a)->transform()->SetLocalScale({0, 0, 0});
  Load();

  ASSERT_EQ(manager->LastNotUnlockedZone(), std::optional<std::string>("barracks"));
  // The opened gate stands at full size at once, without pop-in; its fence shrinks away again.
  EXPECT_FALSE(Shown(a));
  EXPECT_TRUE(Building(a)->activeSelf());
  EXPECT_EQ(Building(a)->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(engine::tween::IsTweening(Building(a)->transform()->GetChild(0)));
  EXPECT_TRUE(fence->activeSelf());
  engine.RunSeconds(kTile + 0.05);
  EXPECT_FALSE(fence->activeSelf());

  // The half-paid pad is pending and shows what is left; the next pad waits.
  EXPECT_TRUE(Shown(b));
  EXPECT_EQ(b->_cashCounter->LeftToFull(), 70);
  EXPECT_FALSE(Shown(c));
  EXPECT_EQ(Events("unlocker_start_Barracks"), 0) << "only a new game's first pad or a revealed pad reports a start";
  // Two writes for three pads: the opened gate's counter reports nothing, while the barracks and
  // the dinner pad report once each. The level stays 0, so restoring an opened building does not
  // raise it again.
  EXPECT_EQ(saves.written, (std::vector<std::string>{"gate=10u,barracks=30|0", "gate=10u,barracks=30,dinner=0|0"}));

  b->_cashCounter->SetCurrentCount(31);  // one more note lands
  EXPECT_EQ(b->Node()->Money.Value(), 31);
  EXPECT_EQ(saves.written.back(), "gate=10u,barracks=31,dinner=0|0");
}

// An opened pad U reveals A and B; A is the first unpaid node in save order.
// B shows only when it stands before U among the manager's pads.
struct ReloadOrderCase {
  const char* name;
  std::vector<const char*> order;  // of "u", "a", "b" under the manager
  bool bShown;
};

class UnlockPadsReloadOrder : public UnlockPadsTest, public ::testing::WithParamInterface<ReloadOrderCase> {};

TEST_P(UnlockPadsReloadOrder, ARevealedPadStaysOnlyWhenItStandsBeforeTheOpenedPad) {
  // The save order is the same in every case, so "a" is the pending pad throughout and only the
  // order under the manager varies. With u, a, b or a, u, b the pad "b" comes after "u" and stays
  // hidden; with b, u, a it comes before and shows.
  saves.AddNode("u", 5, true);
  saves.AddNode("a", 0, false);
  saves.AddNode("b", 0, false);
  std::map<std::string, UnlockerZone*> pads;
  for (const char* id : GetParam().order) pads[id] = AddPad(std::string("UnlockerZone_") + id, id, 20);
  Next(pads["u"], {pads["a"], pads["b"]});
  Load();

  EXPECT_FALSE(Shown(pads["u"]));
  EXPECT_TRUE(Shown(pads["a"]));
  EXPECT_EQ(Shown(pads["b"]), GetParam().bShown);
  // Two seconds is well past the 0.5 s show delay and the 0.25 s pop-in, so a late reveal would be
  // seen here.
  engine.RunSeconds(2);
  EXPECT_EQ(Shown(pads["b"]), GetParam().bShown) << "nothing reveals it later without another unlock";
}

INSTANTIATE_TEST_SUITE_P(Orders, UnlockPadsReloadOrder,
                         ::testing::Values(ReloadOrderCase{"OpenedPadFirst", {"u", "a", "b"}, false},
                                           ReloadOrderCase{"RevealedPadBeforeIt", {"b", "u", "a"}, true},
                                           ReloadOrderCase{"PendingPadFirst", {"a", "u", "b"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reloads of a game under way: only the pending pad shows, and no pad
// reports its start again (that was reported when it was revealed).
struct ReloadCase {
  const char* name;
  std::vector<std::tuple<const char*, int, bool>> saved;  // id, paid, unlocked, in save order
  std::vector<const char*> shown;
};

class UnlockPadsReload : public UnlockPadsTest, public ::testing::WithParamInterface<ReloadCase> {};

// The pads are compared in chain order, whatever the save order. The one-second run gives a
// delayed reveal time to happen before the check.
TEST_P(UnlockPadsReload, OnlyThePendingPadShowsAndNoStartIsReportedAgain) {
  for (const auto& [id, paid, unlocked] : GetParam().saved) saves.AddNode(id, paid, unlocked);
  std::map<std::string, UnlockerZone*> pads;
  pads["gate"] = AddPad("UnlockerZone_gate", "gate", 10, true);
  pads["barracks"] = AddPad("UnlockerZone_barracks", "barracks", 50);
  pads["dinner"] = AddPad("UnlockerZone_dinner", "dinner", 80);
  Next(pads["gate"], {pads["barracks"]});
  Next(pads["barracks"], {pads["dinner"]});
  Load();
  engine.RunSeconds(1);

  std::vector<std::string> shown;
  for (const char* id : {"gate", "barracks", "dinner"})
    if (Shown(pads[id])) shown.emplace_back(id);
  EXPECT_EQ(shown, std::vector<std::string>(GetParam().shown.begin(), GetParam().shown.end()));
  for (const char* id : {"gate", "barracks", "dinner"})
    EXPECT_EQ(Events(std::string("unlocker_start_") + id), 0) << id;
}

// In the last case the gate is marked as the first pad and is unpaid, yet it stays hidden: once a
// save has nodes, the earliest unpaid one decides, and that is the barracks with 20 of 50.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnlockPadsReload,
    ::testing::Values(ReloadCase{"FirstPadHalfPaid", {{"gate", 5, false}}, {"gate"}},
                      ReloadCase{"FirstPadOpenSecondHalfPaid", {{"gate", 10, true}, {"barracks", 20, false}}, {"barracks"}},
                      // A save whose nodes came in another order than the pads stand.
                      ReloadCase{"FirstPadBehindAnEarlierUnpaidNode",
                                 {{"barracks", 20, false}, {"gate", 5, false}},
                                 {"barracks"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two opened pads that both reveal a third, which is open too: it stays
// hidden at a reload, whichever order the pads stand in.
struct SharedChildCase {
  const char* name;
  std::vector<const char*> order;  // of "a", "b", "c" under the manager
};

class UnlockPadsSharedChild : public UnlockPadsTest, public ::testing::WithParamInterface<SharedChildCase> {};

TEST_P(UnlockPadsSharedChild, AnOpenedPadRevealedByTwoStaysHiddenAtAReload) {
  saves.AddNode("a", 10, true);
  saves.AddNode("b", 10, true);
  saves.AddNode("c", 10, true);
  // The one unpaid node, so the reload has a pending pad to show. Without it the three opened pads
  // would leave nothing pending.
  saves.AddNode("d", 0, false);
  std::map<std::string, UnlockerZone*> pads;
  for (const char* id : GetParam().order) pads[id] = AddPad(std::string("UnlockerZone_") + id, id, 10);
  pads["d"] = AddPad("UnlockerZone_d", "d", 10);
  Next(pads["a"], {pads["c"]});
  Next(pads["b"], {pads["c"]});
  Next(pads["c"], {pads["d"]});
  Load();
  engine.RunSeconds(1);
  EXPECT_FALSE(Shown(pads["c"]));
  // The pad being hidden must not hide what it opened: its building still stands.
  EXPECT_TRUE(Building(pads["c"])->activeSelf());
  EXPECT_TRUE(Shown(pads["d"]));
}

INSTANTIATE_TEST_SUITE_P(Orders, UnlockPadsSharedChild,
                         ::testing::Values(SharedChildCase{"ParentsFirst", {"a", "b", "c"}},
                                           SharedChildCase{"ChildFirst", {"c", "a", "b"}},
                                           SharedChildCase{"ChildBetween", {"a", "c", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pad added to a chain later (the track, opened by the dinner pad) stands
// before the pad that reveals it, so that an older save, whose dinner pad is
// open, shows it at a reload. A new game still saves its nodes in unlock
// order, so its reloads show the pads in the chain's order.
class UnlockPadsInsertedPad : public UnlockPadsTest {
 protected:
  // Two orders are at work here. Under the manager the pads stand gate, track, dinner, range; the
  // chain runs gate, dinner, track, range. A new game's nodes follow the chain, while analytics
  // indices follow the manager.
  void AddPads() {
    gate = AddPad("UnlockerZone_Gate", "gate", 10, true);
    track = AddPad("UnlockerZone_Track", "track", 40);
    dinner = AddPad("UnlockerZone_Dinner", "dinner", 20);
    range = AddPad("UnlockerZone_Range", "range", 60);
    Next(gate, {dinner});
    Next(dinner, {track});
    Next(track, {range});
  }
  std::vector<std::string> ShownPads() const {
    std::vector<std::string> shown;
    // Lists names in the order under the manager, so expected lists put the track before the
    // dinner pad and the range.
    for (UnlockerZone* pad : {gate, track, dinner, range})
      if (Shown(pad)) shown.push_back(pad->name());
    return shown;
  }
  UnlockerZone* gate = nullptr;
  UnlockerZone* track = nullptr;
  UnlockerZone* dinner = nullptr;
  UnlockerZone* range = nullptr;
};

TEST_F(UnlockPadsInsertedPad, ANewGameSavesItsNodesInUnlockOrder) {
  AddPads();
  Load();
  EXPECT_EQ(ShownPads(), std::vector<std::string>{"UnlockerZone_Gate"});
  ASSERT_FALSE(saves.written.empty());
  EXPECT_EQ(saves.written.back(), "gate=0,dinner=0,track=0,range=0|0");
  EXPECT_EQ(gate->AnalyticsIndex(), 1);
  EXPECT_EQ(track->AnalyticsIndex(), 2) << "the index stays the pad's place under the manager";
}

struct InsertedPadCase {
  const char* name;
  std::vector<std::tuple<const char*, int, bool>> saved;  // id, paid, unlocked, in save order
  std::vector<std::string> shown;
  const char* savedAfterLoad;
};

class UnlockPadsInsertedPadReload : public UnlockPadsInsertedPad,
                                    public ::testing::WithParamInterface<InsertedPadCase> {};

TEST_P(UnlockPadsInsertedPadReload, ShowsThePadsTheChainHasReached) {
  for (const auto& [id, paid, unlocked] : GetParam().saved) saves.AddNode(id, paid, unlocked);
  AddPads();
  Load();
  engine.RunSeconds(1);
  EXPECT_EQ(ShownPads(), GetParam().shown);
  // Guards the back() below, which is undefined on an empty vector. A load with an unpaid pad
  // writes at least once, because that pad's counter reports its amount.
  ASSERT_FALSE(saves.written.empty());
  EXPECT_EQ(saves.written.back(), GetParam().savedAfterLoad);
}

// In OlderSaveDinnerOpen two pads show. The range, with 25 of 60, is the first unpaid node and so
// the pending pad; the track has no saved node but stands before the opened dinner pad that
// reveals it. In OlderSaveDinnerPending the dinner pad is still closed, so the track is not
// reached, though its node is added at the end of the save all the same.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnlockPadsInsertedPadReload,
    ::testing::Values(
        InsertedPadCase{"NewGameGateOpen",
                        {{"gate", 10, true}, {"dinner", 5, false}, {"track", 0, false}, {"range", 0, false}},
                        {"UnlockerZone_Dinner"},
                        "gate=10u,dinner=5,track=0,range=0|0"},
        InsertedPadCase{"NewGameDinnerOpen",
                        {{"gate", 10, true}, {"dinner", 20, true}, {"track", 7, false}, {"range", 0, false}},
                        {"UnlockerZone_Track"},
                        "gate=10u,dinner=20u,track=7,range=0|0"},
        // Saves from before the track: its node comes last, the others keep theirs.
        InsertedPadCase{"OlderSaveDinnerOpen",
                        {{"gate", 10, true}, {"dinner", 20, true}, {"range", 25, false}},
                        {"UnlockerZone_Track", "UnlockerZone_Range"},
                        "gate=10u,dinner=20u,range=25,track=0|0"},
        InsertedPadCase{"OlderSaveDinnerPending",
                        {{"gate", 10, true}, {"dinner", 5, false}, {"range", 0, false}},
                        {"UnlockerZone_Dinner"},
                        "gate=10u,dinner=5,range=0,track=0|0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  const char* objectName;
  const char* prefix;
  const char* analyticsName;
};

class UnlockPadsAnalyticsName : public UnlockPadsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UnlockPadsAnalyticsName, EveryOccurrenceOfThePrefixIsRemoved) {
  // Takes the first place under the manager, so the pad under test must report index 2. With one
  // pad alone, an index stuck at 1 would go unnoticed.
  AddPad("UnlockerZone_Spare", "spare", 10);
  UnlockerZone* pad = AddPad(GetParam().objectName, "pad", 10, true);
  // Set before Load, because the start event logged during the load already uses the shortened
  // name.
  pad->_gameObjectNamePrefix = GetParam().prefix;
  Load();
  EXPECT_EQ(pad->AnalyticsName(), GetParam().analyticsName);
  EXPECT_EQ(pad->AnalyticsIndex(), 2);
  EXPECT_EQ(Events(std::string("unlocker_start_") + GetParam().analyticsName), 1);
  EXPECT_TRUE(log.Contains(std::string("unlocker_start_") + GetParam().analyticsName + " (pad 2)"));
}

// Removal is a single pass. "UnlUnlockerZone_ockerZone_Mess" loses its middle and becomes
// "UnlockerZone_Mess"; the prefix formed by joining the two ends is left in place.
INSTANTIATE_TEST_SUITE_P(
    Names, UnlockPadsAnalyticsName,
    ::testing::Values(NameCase{"PrefixCut", "UnlockerZone_Barracks", "UnlockerZone_", "Barracks"},
                      NameCase{"NoPrefix", "Barracks", "UnlockerZone_", "Barracks"},
                      NameCase{"EveryOccurrenceCut", "UnlockerZone_Gym_UnlockerZone_2", "UnlockerZone_", "Gym_2"},
                      NameCase{"CutOnceNotAgain", "UnlUnlockerZone_ockerZone_Mess", "UnlockerZone_", "UnlockerZone_Mess"},
                      NameCase{"OtherPrefix", "Pad-Range", "Pad-", "Range"},
                      NameCase{"EmptyPrefixCutsNothing", "UnlockerZone_Range", "", "UnlockerZone_Range"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pad, its building and its next pads through one unlock.
class UnlockPadsUnlocking : public UnlockPadsTest {
 protected:
  // One parent with two children. The gate alone has a camera link, so the number of running tours
  // tells how many times the gate opened.
  UnlockPadsUnlocking() {
    gate = AddPad("UnlockerZone_Gate", "gate", 10, true);
    barracks = AddPad("UnlockerZone_Barracks", "barracks", 50);
    dinner = AddPad("UnlockerZone_Dinner", "dinner", 80);
    Next(gate, {barracks, dinner});
    auto* link = gate->gameObject()->AddComponent<CameraLink>();
    link->_isTransition = true;
    link->_transitionObjects.emplace_back(engine.CreateObject("Yard")->transform());
    link->Construct(tours.manager);
    gate->_cameraLink = link;
    extra = engine.CreateObject("Flag");
    gate->_extraObjects.emplace_back(extra);
  }

  // Built after the base fixture's engine and destroyed before it, and ready by the time the
  // constructor body hands its manager to the link.
  testing::TourRig tours{engine};
  UnlockerZone* gate = nullptr;
  UnlockerZone* barracks = nullptr;
  UnlockerZone* dinner = nullptr;
  engine::GameObject* extra = nullptr;
};

TEST_F(UnlockPadsUnlocking, FillingOpensTheBuildingRaisesThePlayerLevelAndRevealsTheNextPads) {
  Load();
  ASSERT_FALSE(extra->activeSelf());
  std::vector<std::string> order;
  progress.OnProgressChanged.Subscribe([&] { order.push_back("player level"); });
  gate->OnUnlocked.Subscribe([&] { order.push_back("OnUnlocked"); });
  saves.written.clear();
  PayInFull(gate);

  EXPECT_TRUE(gate->Node()->IsUnlocked.Value());
  EXPECT_EQ(progress.CurrentPlayerLevel(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"player level", "OnUnlocked"}));
  // The second write already carries the "u", so the node is marked open before the level is
  // raised and saved. A game stopped after the first write leaves a paid but closed pad, the state
  // CompleteSavedPayment picks up at the next load.
  EXPECT_EQ(saves.written, (std::vector<std::string>{
                               "gate=10,barracks=0,dinner=0|0",   // the last note
                               "gate=10u,barracks=0,dinner=0|1",  // the player level
                               "gate=10u,barracks=0,dinner=0|1",  // the pad's own OnUnlocked
                           }));
  EXPECT_EQ(tours.manager->RunningTours(), 1);
  EXPECT_EQ(Events("unlocker_complete_Gate"), 1);
  EXPECT_TRUE(log.Contains("Analytics: CompleteLevel"));
  // The next pads report their start at once and pop in after their delay.
  EXPECT_EQ(Events("unlocker_start_Barracks"), 1);
  EXPECT_EQ(Events("unlocker_start_Dinner"), 1);
  EXPECT_FALSE(Shown(barracks));

  // Tiles pop in one after another, 0.2 s + 0.1 s apart.
  engine::Transform* tiles = Building(gate)->transform();
  EXPECT_TRUE(Building(gate)->activeSelf());
  // The last tile waits 0.2 + 2 × 0.1 = 0.4 s, and no time has passed since the payment, so it
  // must already be at zero and not flash at full size.
  EXPECT_EQ(tiles->GetChild(2)->localScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(extra->activeSelf());
  engine.RunSeconds(kBefore + 2 * kSpacing + kTile + 0.05);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tiles->GetChild(i)->localScale(), engine::Vector3(1, 1, 1)) << "tile " << i;
  EXPECT_EQ(extra->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(Shown(gate)) << "the pad shrank away";

  engine.RunSeconds(kShowDelay);
  EXPECT_TRUE(Shown(barracks));
  EXPECT_TRUE(Shown(dinner));
  engine.RunSeconds(0.3);
  EXPECT_EQ(barracks->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(UnlockPadsUnlocking, APadOpensOnce) {
  Load();
  PayInFull(gate);
  const auto writes = saves.written.size();
  // No frame has run since the payment, so the pad is still enabled and still hears its counter.
  // What stops both calls is the node being unlocked already; a second unlock would raise the
  // level and add writes.
  gate->CashCounter_OnFilled();  // a second fill, however it comes
  gate->_cashCounter->OnFilled.Invoke();

  EXPECT_EQ(progress.CurrentPlayerLevel(), 1);
  EXPECT_EQ(tours.manager->RunningTours(), 1);
  EXPECT_EQ(Events("unlocker_complete_Gate"), 1);
  EXPECT_EQ(Events("unlocker_start_Barracks"), 1);
  EXPECT_EQ(saves.written.size(), writes);
}

TEST_F(UnlockPadsUnlocking, AHandlerThatUnsubscribesDuringOnUnlockedChangesNothingOfThatCall) {
  Load();
  int first = 0, second = 0;
  engine::SubscriptionId secondId = 0;
  engine::SubscriptionId firstId = 0;
  // The ids are captured by reference because each is known only after Subscribe returns; both are
  // set by the time the event is raised.
  firstId = gate->OnUnlocked.Subscribe([&] {
    ++first;
    gate->OnUnlocked.Unsubscribe(firstId);  // a one-shot handler...
    gate->OnUnlocked.Unsubscribe(secondId);  // ...that also drops the next one
  });
  secondId = gate->OnUnlocked.Subscribe([&] { ++second; });
  PayInFull(gate);

  EXPECT_EQ(first, 1);
  // The second handler still runs although the first has just removed it: a removal during a raise
  // takes effect from the next one.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(saves.written.back(), "gate=10u,barracks=0,dinner=0|1");
  EXPECT_EQ(Events("unlocker_start_Barracks"), 1) << "the unlock went on past the handlers";
  EXPECT_EQ(gate->OnUnlocked.SubscriberCount(), 1u) << "only the pad's own save handler is left";
}

// The dinner hall is revealed by the gate and by the barracks: once it is
// open, opening the barracks does not bring its pad back.
TEST_F(UnlockPadsUnlocking, APadOpenedAlreadyIsNotRevealedByItsSecondParent) {
  Next(barracks, {dinner});
  Load();
  PayInFull(gate);
  engine.RunSeconds(kShowDelay + 0.5);
  // Needed before paying, since a pad that is not shown would not hear the fill.
  ASSERT_TRUE(Shown(dinner));
  PayInFull(dinner);
  engine.RunSeconds(kHide + 0.05);
  ASSERT_FALSE(Shown(dinner));

  PayInFull(barracks);
  // One second covers the 0.5 s delay and the 0.25 s pop-in, so a pad wrongly revealed again would
  // be visible by now.
  engine.RunSeconds(kShowDelay + 0.5);
  EXPECT_FALSE(Shown(dinner));
  EXPECT_EQ(Events("unlocker_start_Dinner"), 1) << "reported when the gate revealed it, not again";
}

// The game stopped between the last note (saved) and the unlock (not saved).
TEST_F(UnlockPadsUnlocking, ASavedFullPaymentThatWasNeverOpenedOpensOnceTheLevelRuns) {
  // Paid 10 of 10 but not unlocked. The node is added after the pads are built, which is fine
  // because the save is not read until Load.
  saves.AddNode("gate", 10, false);
  int unlocked = 0;
  // Subscribed before Load, so an unlock during the load would be counted and fail the zero check
  // below. The unlock has to wait for the next frame.
  gate->OnUnlocked.Subscribe([&] { ++unlocked; });
  Load();
  EXPECT_TRUE(Shown(gate)) << "restored as the pending pad first";
  EXPECT_EQ(unlocked, 0);

  engine.Frame();
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(gate->Node()->IsUnlocked.Value());
  EXPECT_EQ(progress.CurrentPlayerLevel(), 1);
  EXPECT_EQ(tours.manager->RunningTours(), 1);
  EXPECT_EQ(Events("unlocker_complete_Gate"), 1);
  EXPECT_EQ(saves.written.back(), "gate=10u,barracks=0,dinner=0|1");
  engine.RunSeconds(kShowDelay + 0.05);
  EXPECT_TRUE(Shown(barracks));
  EXPECT_FALSE(Shown(gate));

  engine.RunSeconds(1);  // and only once
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(progress.CurrentPlayerLevel(), 1);
}

TEST_F(UnlockPadsUnlocking, TheBuildBarFillsWhileTheTilesPopInThenLetsTheDoorsWork) {
  engine::GameObject* barObject = engine.CreateObject("BuildingBar");
  // Kept inactive until its fields are set, for the same reason as the pads' root: the bar wakes
  // when it is switched on.
  barObject->SetActive(false);
  auto* group = barObject->AddComponent<engine::ui::CanvasGroup>();
  auto* fill = engine.CreateObject("Fill")->AddComponent<engine::ui::Image>();
  auto* own = barObject->AddComponent<engine::BoxCollider>();
  auto* doors = engine.CreateObject("Doors")->AddComponent<engine::BoxCollider>();
  auto* bar = barObject->AddComponent<BuildingBar>();
  bar->_canvasGroup = group;
  bar->_fill = fill;
  bar->_collider = own;
  bar->_doors = doors;
  bar->_fadeTime = 0.2f;
  bar->_scaleTime = 0.1f;
  bar->_scaleSize = 1.2f;
  barObject->SetActive(true);
  gate->_buildingBar = bar;
  int built = 0;
  bar->OnBuildComplete.Subscribe([&] { ++built; });
  Load();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(own->enabled());

  PayInFull(gate);
  // 0.2 + 3 × 0.1 = 0.5 s, the same sum as the pad's total show time.
  EXPECT_FLOAT_EQ(bar->BuildingTime(), kBefore + 3 * kSpacing);
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(doors->enabled());
  engine.RunSeconds(kBefore + kSpacing - 0.05);  // the bar waits as long as the first tile
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Now 0.35 s after the payment: the bar is fully visible and still filling. A further 0.5 s
  // takes it to 0.85 s, past the end of the build.
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_LT(fill->fillAmount(), 1);
  EXPECT_EQ(built, 0);
  engine.RunSeconds(bar->BuildingTime());
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(doors->enabled());
  // Longer than the 0.2 s fade, after which the bar switches itself off.
  engine.RunSeconds(0.25);
  EXPECT_FALSE(barObject->activeSelf());
}

TEST(UnlockPadSceneData, APadWithoutItsSaveKeyIsReportedAndStaysClosed) {
  engine::LogCapture log;
  engine::Engine engine;
  // No inactive root here, so the pad wakes as soon as it is added, with its fields empty. Each
  // missing field gets its own error, so one run lists them together.
  auto* pad = engine.CreateObject("UnlockerZone_Broken")->AddComponent<UnlockerZone>();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "UnlockerZone_Broken: _identifier is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "UnlockerZone_Broken: _cashCounter is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "UnlockerZone_Broken: _connectedObject is not set"));
  // A broken pad hides itself without needing its manager, so null is enough here, and it gets no
  // node.
  pad->Initialize(nullptr);
  EXPECT_FALSE(pad->gameObject()->activeSelf());
  pad->CashCounter_OnFilled();  // no node: ignored, no crash
  EXPECT_EQ(pad->Node(), nullptr);
}

}  // namespace
}  // namespace garrison::world
