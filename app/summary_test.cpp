/*
 * Checks the summary at two levels: an engine without the game, whose tally is fed by hand, and
 * the real game, booted twice on one data folder. The second boot separates what the save carries
 * over from what belongs to a single run.
 */
#include "app/summary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/frame/bootstrap.h"
#include "game/frame/run_tally.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/temp_folder.h"

namespace garrison::app {
namespace {

// The run's counts come after what the level says and keep their names.
TEST(SummaryTest, TheRunsCountsFollowTheLevelsInTheLine) {
  // The game is not started here, so the line holds just the keys that do not depend on it.
  engine::Engine engine;
  EXPECT_EQ(SummaryLine(CollectSummary(engine)), "frames=0 seconds=0.0 retired=0 orders_completed=0 income=0");
  auto& tally = engine.Service<frame::RunTally>();
  tally.AddIncome(60);
  tally.AddIncome(0);
  tally.AddRetired();
  tally.AddRetired();
  tally.AddOrderCompleted();
  // One frame moves the frame count and the clock, and must leave the tallies as they were.
  engine.Frame();
  const auto summary = CollectSummary(engine);
  EXPECT_EQ(SummaryLine(summary), "frames=1 seconds=0.02 retired=2 orders_completed=1 income=60");
  EXPECT_EQ(summary["income"].get<std::int64_t>(), 60);
}

// Income counts the coins collected from piles, not what is left after paying
// a pad; a new run starts from 0 on the same save.
TEST(SummaryTest, IncomeIsWhatThePilesCreditedThisRun) {
  // Declared outside both blocks so that the folder outlives the first engine and the second one
  // finds its save.
  engine::storage::TempFolder data;
  const std::string script = data.path() + "/opening.jsonl";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before LoadTimeline reads it.
  std::ofstream(script) << R"({"t": 1.0, "walk_to": "StartMoneyPile", "radius": 0.3})" "\n"
                           R"({"t": 6.0, "walk_to": "UnlockerZone_Barracks", "radius": 0.3})" "\n";
  {
    engine::Engine engine;
    frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
    auto timeline = engine::input::LoadTimeline(script);
    ASSERT_TRUE(timeline.ok());
    engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
    engine.RunSeconds(20);
    const auto summary = CollectSummary(engine);
    EXPECT_EQ(summary["scene"], "level_1");
    EXPECT_EQ(summary["coins"], 10) << "the gift of 60, less the barracks' 50";
    EXPECT_EQ(summary["income"], 60);
    EXPECT_EQ(summary["retired"], 0);
    EXPECT_EQ(summary["orders_completed"], 0);
    // The positions below mean something only if this key exists: for a missing key, at() gives
    // the number of keys.
    ASSERT_TRUE(summary.contains("arrived"));
    std::vector<std::string> keys;
    for (auto it = summary.begin(); it != summary.end(); ++it) keys.push_back(it.key());
    const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_EQ(at("retired"), at("arrived") + 1);
    EXPECT_EQ(at("income") + 1, at("soldiers_by_state")) << "the states come last";
  }
  {
    engine::Engine engine;
    frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
    // No script is played this time. The 10 coins come from the save, while the income comes from
    // this engine's own tally and so starts at 0.
    engine.RunSeconds(2);
    const auto summary = CollectSummary(engine);
    EXPECT_EQ(summary["coins"], 10);
    EXPECT_EQ(summary["income"], 0) << "no second gift, nothing collected yet";
  }
}

}  // namespace
}  // namespace garrison::app
