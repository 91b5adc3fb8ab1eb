// A recruit's way through the base, headless on the real level, played by a
// scripted player in phases: the gift opens the barracks, buses bring
// recruits, they are let through the documents desk, the player brings
// uniforms and the dressed recruits go to the beds.
#include <gtest/gtest.h>

#include "game/world/level_run_testing.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace garrison::world {
namespace {

using garrison::testing::LevelRun;
using garrison::testing::Phase;

TEST(BaseEndToEnd, FromTheGiftToRecruitsInTheirBeds) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  LevelRun run(data.path());
  const auto outcomes = run.RunPhases({
      {.name = "the level loads", .timeout = 5, .done = [](LevelRun& r) { return r.Spawner() != nullptr; }},
      {.name = "the gift is collected",
       .timeout = 10,
       .enter = [](LevelRun& r) { r.WalkTo("StartMoneyPile"); },
       .done = [](LevelRun& r) { return r.Coins() >= 60; }},
      {.name = "the player walks round the ammunition storage",
       .timeout = 10,
       .enter = [](LevelRun& r) { r.WalkTo(engine::Vector3{-3, 0, -9}); },
       .done = [](LevelRun& r) { return !r.Walking(); }},
      {.name = "the barracks opens",
       .timeout = 20,
       .enter = [](LevelRun& r) { r.WalkTo("UnlockerZone_Barracks"); },
       .done = [](LevelRun& r) { return r.IsUnlocked("unlock_barracks"); }},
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
  ASSERT_FALSE(outcomes.empty());
  for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.done) << outcome.Describe();
  EXPECT_EQ(run.Tally().Income(), 60) << "the gift";
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace garrison::world
