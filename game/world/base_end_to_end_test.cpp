// A recruit's way through the base, headless on the real level, played by a
// scripted player in phases: the gift opens the barracks, buses bring
// recruits, they are let through the documents desk, the player brings
// uniforms and the dressed recruits go to the beds; then on through the
// bell, the activities and the ranks to the first order and the truck.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/checkout_ui.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/stay_point.h"
#include "game/world/level_run_testing.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

using garrison::testing::LevelRun;
using garrison::testing::Phase;

// A soldier only starts its activity once it stands on its spot, so every
// spot of every place must lie on the walkable area, also under what the
// building of the place leaves behind.
TEST(BaseEndToEnd, EveryActivitySpotOfTheBuiltBaseIsOnTheWalkableArea) {
  // The log and the folder are declared before the run, so they are destroyed after it: the level
  // can still log and use its files while it shuts down.
  engine::LogCapture log;
  engine::storage::TempFolder data;
  // The save has to be in the folder before the run is made from the same path; otherwise the
  // level would load without the buildings whose spots are checked here.
  garrison::testing::WriteSave(data.path(), garrison::testing::EverythingBuilt());
  LevelRun run(data.path());
  // The loop below uses the manager without checking it, so the test must stop here if the level
  // never provides one.
  ASSERT_TRUE(
      run.RunPhase({.name = "the level loads", .timeout = 5, .done = [](LevelRun& r) { return r.Manager() != nullptr; }})
          .done);
  // Counts the spots really looked at, since unset entries are skipped without failing.
  int spots = 0;
  for (const auto& place : run.Manager()->ActionPlaces()) {
    ASSERT_TRUE(place);
    for (const auto& spot : place->StayPoints()) {
      if (!spot) continue;
      ++spots;
      const engine::Vector3 at = spot->transform()->position();
      engine::navigation::NavMeshHit hit;
      // This one is an ASSERT because without a hit there is no position to compare on the next
      // line.
      ASSERT_TRUE(engine::navigation::NavMesh::SamplePosition(at, hit)) << spot->gameObject()->name();
      // Both heights are set to 0, so only the sideways shift counts. A spot at (4, 0.5, 2) whose
      // nearest walkable point is (4, 0, 2) has distance 0 and passes; a nearest point at x 4.1
      // gives 0.1 and fails.
      EXPECT_LT(engine::Distance(engine::Vector3{hit.position.x, 0, hit.position.z}, engine::Vector3{at.x, 0, at.z}),
                0.01f)
          << place->gameObject()->name() << " / " << spot->gameObject()->name() << " at (" << at.x << ", " << at.z
          << ") is off the walkable area";
    }
  }
  // Without this, a level with no places or no spots would pass with nothing checked.
  EXPECT_GT(spots, 0);
}

// A new save's opening: the gift collected, a walk round the ammunition
// storage, the barracks opened with the gift.
std::vector<Phase> TheGiftOpensTheBarracks() {
  // The first phase only waits, as it has no enter step. Waiting for the spawner matters beyond
  // this list: phases appended later call r.Spawner() without a null check.
  return {
      {.name = "the level loads", .timeout = 5, .done = [](LevelRun& r) { return r.Spawner() != nullptr; }},
      {.name = "the gift is collected",
       .timeout = 10,
       .enter = [](LevelRun& r) { r.WalkTo("StartMoneyPile"); },
       .done = [](LevelRun& r) { return r.Coins() >= 60; }},
      {.name = "the player walks round the ammunition storage",
       .timeout = 10,
       .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{-3, 0, -9}); },
       .done = [](LevelRun& r) { return !r.Walking(); }},
      {.name = "the gift opens the barracks",
       .timeout = 20,
       .enter = [](LevelRun& r) { r.WalkTo("UnlockerZone_Barracks"); },
       .done = [](LevelRun& r) { return r.IsUnlocked("unlock_barracks"); }},
  };
}

// Takes the short way to the beds: the script calls PassDocuments every frame, so the player never
// has to hold the desk or file papers as in FromTheGiftToTheBeds. It then waits until exactly four
// recruits are in the barracks state.
TEST(BaseEndToEnd, FromTheGiftToRecruitsInTheirBeds) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  LevelRun run(data.path());
  std::vector<Phase> phases = TheGiftOpensTheBarracks();
  // Documents are first passed in the uniforms phase. Until then nothing here lets the recruits
  // through, so the wait for three of them in the document check state can be met.
  phases.insert(phases.end(), {
      {.name = "a bus brings recruits to the documents desk",
       .timeout = 30,
       .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{-3, 0, -9}); },
       .done = [](LevelRun& r) { return r.States()["SoldierDocumentCheckState"] >= 3; }},
      {.name = "the player takes uniforms",
       .timeout = 15,
       .enter = [](LevelRun& r) { r.WalkTo("UniformStorage"); },
       .everyFrame = [](LevelRun& r) { r.PassDocuments(); },
       .done = [](LevelRun& r) { return r.Carried() >= 6; }},
      {.name = "every bed is taken",
       .timeout = 90,
       .enter = [](LevelRun& r) { r.WalkTo("UniformTable"); },
       .everyFrame = [](LevelRun& r) { r.PassDocuments(); },
       .done = [](LevelRun& r) { return r.States()["BarracksActionState"] == 4; }},
  });
  const auto outcomes = run.RunPhases(phases);
  // An empty list would make the loop below pass without looking at a single phase.
  ASSERT_FALSE(outcomes.empty());
  for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.done) << outcome.Describe();
  // Income is compared exactly, so any coins earned besides the gift would fail the test too.
  // Spending on the barracks does not lower it, as the barracks is open by now and the figure is
  // still 60.
  EXPECT_EQ(run.Tally().Income(), 60) << "the gift";
  // Checked last, so that it covers the whole run. Errors are then reported one by one, which puts
  // each message into the test output rather than just a count.
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

soldiers::CheckoutActionPlace* Checkout(LevelRun& r) { return r.engine.FindObjectOfType<soldiers::CheckoutActionPlace>(); }

// Gives null both when the level has no object of that name and when the object carries no
// MoneyZone.
MoneyZone* Pile(LevelRun& r, const char* name) {
  engine::GameObject* pile = r.engine.Find(name);
  return pile ? pile->GetComponent<MoneyZone>() : nullptr;
}

// Counts soldiers at this rank index or above, so one that has already risen further still counts:
// with rank indexes 0, 1 and 2, asking for 1 gives 2. Empty entries and soldiers without an
// experience controller are passed over, and without a spawner the result is 0.
int Ranked(LevelRun& r, int rank) {
  int n = 0;
  if (auto* spawner = r.Spawner())
    for (const auto& soldier : spawner->SpawnedRecruits())
      if (soldier && soldier->ExperienceController() && soldier->ExperienceController()->RankIndex() >= rank) ++n;
  return n;
}

// The phases that take a new save from the gift to dressed recruits asleep
// in the barracks: the player holds the documents desk, files what it was
// handed at the shelf and brings uniforms.
std::vector<Phase> FromTheGiftToTheBeds() {
  std::vector<Phase> phases = TheGiftOpensTheBarracks();
  // Each phase relies on where the one before left the player. Holding the desk has no enter step,
  // so the player stays in the zone it was sent to. Filing must end with empty hands, or the
  // documents would count towards the six uniforms of the next phase. The last phase settles for
  // three recruits in the barracks, not a full house.
  phases.insert(phases.end(), {
      {.name = "a bus brings recruits to the documents desk",
       .timeout = 40,
       .enter = [](LevelRun& r) { r.WalkTo("DocumentsHoldZone"); },
       .done = [](LevelRun& r) { return r.Spawner()->ArrivedCount() >= 3; }},
      {.name = "the player holds the documents desk",
       .timeout = 40,
       .done = [](LevelRun& r) { return r.Carried() >= 3; }},
      {.name = "the player files the documents",
       .timeout = 20,
       .enter = [](LevelRun& r) { r.WalkTo("DocumentsShelf"); },
       .done = [](LevelRun& r) { return r.Carried() == 0; }},
      {.name = "the player takes uniforms",
       .timeout = 20,
       .enter = [](LevelRun& r) { r.WalkTo("UniformStorage"); },
       .done = [](LevelRun& r) { return r.Carried() >= 6; }},
      {.name = "the dressed recruits go to the beds",
       .timeout = 60,
       .enter = [](LevelRun& r) { r.WalkTo("UniformTable"); },
       .done = [](LevelRun& r) { return r.States()["BarracksActionState"] >= 3; }},
  });
  return phases;
}

// Runs in two batches of phases, because the checkout's first order and the money pile have to be
// looked up after the base is going and before the order is filled.
TEST(BaseEndToEnd, ARecruitGoesFromTheBusThroughTheRanksToTheTruck) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  LevelRun run(data.path());
  auto outcomes = run.RunPhases(FromTheGiftToTheBeds());
  // Nothing below makes sense without recruits in their beds, so the test stops here instead of
  // going on to nine more phases whose timeouts add up to 630.
  ASSERT_TRUE(!outcomes.empty() && outcomes.back().done) << outcomes.back().Describe();
  EXPECT_GT(Pile(run, "DocumentsPile")->Count(), 0) << "documents admissions pay";

  // Let the recruits through from here on, so the base keeps filling while
  // the player works elsewhere.
  auto passBoth = [](LevelRun& r) {
    r.PassDocuments();
    r.PassUniforms();
  };
  soldiers::CheckoutActionPlace* checkout = Checkout(run);
  ASSERT_NE(checkout, nullptr);
  ASSERT_TRUE(checkout->Usable());
  // The size is copied now because CurrentOrder gives a different order once this one is
  // completed, and the later phases and checks still need the first one's count.
  const int firstOrderSize = checkout->CurrentOrder().Count();
  MoneyZone* checkoutPile = Pile(run, "CheckoutPile");
  ASSERT_NE(checkoutPile, nullptr);

  // The rank is stored beside the soldier as it was on retiring, so the sums at the end do not
  // depend on what happens to the soldier after it has gone back to the pool.
  struct Retiree {
    engine::Ref<soldiers::Soldier> soldier;
    int rank = 0;
  };
  std::vector<Retiree> retirees;
  // Has to run every frame while the retirees leave: a soldier shows the retirement state only for
  // a while, and afterwards nothing tells it from the others.
  auto noteRetirees = [&retirees](LevelRun& r) {
    if (auto* spawner = r.Spawner())
      for (const auto& soldier : spawner->SpawnedRecruits()) {
        if (!soldier || std::string(soldier->CurrentState()->Name()) != "SoldierRetirementActionState") continue;
        // A soldier stays in the retirement state for many frames. Without this search it would be
        // added again on each of them, and the list would outgrow the order.
        const bool seen = std::any_of(retirees.begin(), retirees.end(),
                                      [&](const Retiree& x) { return x.soldier.get() == soldier.get(); });
        if (!seen) retirees.push_back({soldier, soldier->ExperienceController()->RankIndex()});
      }
  };
  // This and the truck's position are filled in when the exit phase begins and read after it, so
  // the phase lambdas capture them by reference.
  int pileBeforeExit = 0;
  engine::Vector3 truckAtStop{};

  // Between them these phases give the recruits the means to rank up: sleep ended by the bell,
  // food, then the running track. The player returns to the bell while the order fills, and stays
  // away from the exit until the whole order has lined up.
  auto more = run.RunPhases({
      {.name = "the bell wakes the sleepers and they rank up",
       .timeout = 60,
       .enter = [](LevelRun& r) { r.WalkTo("BellHoldZone"); },
       .everyFrame = passBoth,
       .done = [](LevelRun& r) { return Ranked(r, 1) >= 2; }},
      {.name = "coins granted open the dinner room",
       .timeout = 30,
       .enter =
           [](LevelRun& r) {
             // The coins come before the walk, so they are in hand when the player reaches the
             // pad. No later phase grants more, so the running track is opened with what the
             // player has by then.
             r.GrantCoins(1000);
             r.WalkTo("UnlockerZone_DinnerRoom");
           },
       .everyFrame = passBoth,
       .done = [](LevelRun& r) { return r.IsUnlocked("unlock_dinner"); }},
      {.name = "the player takes food",
       .timeout = 30,
       .enter = [](LevelRun& r) { r.WalkTo("FoodStorage"); },
       .everyFrame = passBoth,
       .done = [](LevelRun& r) { return r.Carried() >= 6; }},
      {.name = "the player brings food to the dinner table",
       .timeout = 30,
       .enter = [](LevelRun& r) { r.WalkTo("DinnerTable"); },
       .everyFrame = passBoth,
       .done = [](LevelRun& r) { return r.Carried() == 0; }},
      {.name = "the running track opens",
       .timeout = 30,
       .enter = [](LevelRun& r) { r.WalkTo("UnlockerZone_RunningTrack"); },
       .everyFrame = passBoth,
       .done = [](LevelRun& r) { return r.IsUnlocked("unlock_running_track"); }},
      {.name = "recruits rank up and fill the first order",
       .timeout = 240,
       .enter = [](LevelRun& r) { r.WalkTo("BellHoldZone"); },
       .everyFrame = passBoth,
       .done = [checkout](LevelRun&) { return checkout->OrdersCompleted() == 1; }},
      {.name = "the exit zone grows and the order's soldiers line up",
       .timeout = 120,
       .enter = [&](LevelRun& r) { r.WalkTo(engine::Vector3{-3, 0, -9}); },
       .everyFrame = passBoth,
       .done =
           [&](LevelRun& r) {
             // The zone may not be found yet, so it is checked before its scale is read. The limit
             // of 0.99 accepts a grow that ends a rounding error short of 1. The truck must be
             // below x = 2 as well, because the next phase records its position as the stop.
             auto* zone = r.engine.Find("ExitHoldZone");
             auto* exitQueue = r.Manager()->GetExitQueue();
             return zone && zone->transform()->localScale().x > 0.99f && exitQueue->Count() == firstOrderSize &&
                    r.Spawner()->Truck()->transform()->position().x < 2.0f;
           }},
      {.name = "the player holds the exit empty-handed and the retirees leave by truck",
       .timeout = 60,
       .enter =
           [&](LevelRun& r) {
             // Taken before the player walks to the exit, so that the difference at the end holds
             // only what this order's retirees paid.
             pileBeforeExit = checkoutPile->Count();
             truckAtStop = r.Spawner()->Truck()->transform()->position();
             r.WalkTo("ExitHoldZone");
           },
       .everyFrame =
           [&](LevelRun& r) {
             passBoth(r);
             noteRetirees(r);
           },
       .done = [&](LevelRun&) { return checkout->Retired() == firstOrderSize; }},
      {.name = "the truck leaves",
       .timeout = 30,
       .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{-3, 0, -9}); },
       .everyFrame = passBoth,
       .done =
           [&](LevelRun& r) {
             // Measures how far the truck is from its recorded stop, whichever way it drives: from
             // x = 1 to x = 7 is 6, which is enough.
             return engine::Distance(r.Spawner()->Truck()->transform()->position(), truckAtStop) > 5.0f;
           }},
  });
  for (const auto& outcome : more) EXPECT_TRUE(outcome.done) << outcome.Describe();
  // The checks below use the retirees and the pile as the last phases left them, so an unfinished
  // run ends here, after every failed phase has been reported above.
  ASSERT_TRUE(more.back().done);

  // Each retiree paid income × (rank + 1) bills when it left the line.
  ASSERT_EQ(static_cast<int>(retirees.size()), firstOrderSize);
  // For the ranks 1, 1 and 2 this makes 2 + 2 + 3 = 7 times the checkout's income.
  int expectedBills = 0;
  for (const Retiree& retiree : retirees) expectedBills += checkout->income * (retiree.rank + 1);
  EXPECT_EQ(checkoutPile->Count() - pileBeforeExit, expectedBills);
  // A multiset ignores the order in which the soldiers left but keeps duplicates; a plain set
  // would merge the two of rank 1.
  std::multiset<int> ranks;
  for (const Retiree& retiree : retirees) ranks.insert(retiree.rank);
  EXPECT_EQ(ranks, (std::multiset<int>{1, 1, 2})) << "the first order asks for two of rank 1 and one of rank 2";
  // ...walked to the truck and went back to the pool.
  for (const Retiree& retiree : retirees) {
    ASSERT_TRUE(retiree.soldier);
    // An active soldier in another state passes too, since the pool may have handed it out again
    // by the time the truck has left.
    const bool backInThePool = !retiree.soldier->gameObject()->activeInHierarchy() ||
                               std::string(retiree.soldier->CurrentState()->Name()) != "SoldierRetirementActionState";
    EXPECT_TRUE(backInThePool);
  }
  EXPECT_EQ(run.Tally().Retired(), firstOrderSize);
  EXPECT_EQ(run.Tally().OrdersCompleted(), 1);
  // A new order shows on the board.
  const auto& order = checkout->CurrentOrder();
  // Nobody has left for the new order yet, so the number still to go equals its full size.
  EXPECT_EQ(checkout->LeftToGoToTheTruck(), order.Count());
  // The loop indexes both lists with the same i, so differing lengths must stop the test first.
  ASSERT_EQ(order.rankIndexes.size(), checkout->checkoutUI->checkoutItemUIs.size());
  for (std::size_t i = 0; i < order.rankIndexes.size(); ++i) {
    const auto& item = checkout->checkoutUI->checkoutItemUIs[i];
    EXPECT_EQ(item.targetSoldierCount->text(), std::to_string(order.rankIndexes[i].targetSoldierCount));
    // Compared with the order's own count and not with 0, because recruits keep coming through and
    // may already have begun to fill the new order.
    EXPECT_EQ(item.currentSoldierCount->text(), std::to_string(order.rankIndexes[i].CurrentSoldierCount));
  }

  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace garrison::world
