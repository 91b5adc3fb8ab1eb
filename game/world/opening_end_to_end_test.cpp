// The opening of the game, headless on the real level: collect the gift, pay
// the first pad, see it open; then start again on the same save and find
// everything restored (and no second gift); then, with coins granted, open
// pads on to the fifth: dinner room, running track, shooting range, training
// ground.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/frame/bootstrap.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/ui/tutorial_panel.h"
#include "game/ui/menu_ui.h"
#include "game/world/level_run_testing.h"
#include "game/world/money_zone.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/input/scripted_input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

struct GameRun {
  GameRun(const std::string& dataDir, const std::string& script) {
    frame::StartGame(engine, {.assetsDir = "", .dataDir = dataDir, .seed = 1});
    if (!script.empty()) {
      auto timeline = engine::input::LoadTimeline(script);
      EXPECT_TRUE(timeline.ok());
      engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
    }
  }
  engine::di::Context& App() { return engine.Service<engine::di::ContextRegistry>().Project(); }
  int Coins() { return App().Resolve<persistence::GameResourcesController>().Coins(); }
  int TutorialStage() { return App().Resolve<persistence::GameProgressController>().TutorialStage(); }
  int Unlocked() {
    int n = 0;
    for (auto& [id, node] : App().Resolve<persistence::GameUnlocksController>().Nodes().Pairs())
      if (node && node->IsUnlocked.Value()) ++n;
    return n;
  }
  int PaidInto(const std::string& id) {
    auto& nodes = App().Resolve<persistence::GameUnlocksController>().Nodes();
    for (auto& [key, node] : nodes.Pairs())
      if (key == id && node) return node->Money.Value();
    return -1;
  }
  // The tutorial's text panel on the menu, or null.
  ui::TutorialPanel* Panel() { return App().Resolve<ui::MenuUI>().Tutorial(); }
  engine::Engine engine;
};

// What the tutorial panel showed while a run went on, frame by frame: each
// text that faded in fully, and whether it faded out fully afterwards.
struct PanelWatch {
  struct Seen {
    std::string text;
    bool hidden = false;
  };
  void Look(ui::TutorialPanel* panel) {
    if (!panel || !panel->_tutorialTextGroup || !panel->_tutorialText) return;
    const float alpha = panel->_tutorialTextGroup->alpha();
    const std::string& text = panel->_tutorialText->text();
    if (alpha >= 1.0f && (seen.empty() || seen.back().hidden || seen.back().text != text)) seen.push_back({text});
    if (alpha <= 0.0f && !seen.empty()) seen.back().hidden = true;
  }
  std::vector<Seen> seen;
};

// The world-space size of every mesh under a building, in hierarchy order.
std::vector<engine::Vector3> MeshSizes(engine::GameObject* building) {
  std::vector<engine::Vector3> sizes;
  if (!building) return sizes;
  for (auto* mesh : building->GetComponentsInChildren<engine::render::MeshRenderer>(true))
    sizes.push_back(mesh->transform()->lossyScale());
  return sizes;
}

std::string WriteScript(const std::string& folder, const std::string& name, const std::string& lines) {
  std::string path = folder + "/" + name;
  std::ofstream(path) << lines;
  return path;
}

TEST(OpeningEndToEnd, GiftFirstPadRestartAndOnToTheFifthUnlock) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  int coinsAfterOpening = 0;
  std::vector<engine::Vector3> openedInPlay;
  {
    GameRun first(data.path(), WriteScript(data.path(), "opening.jsonl",
                                       R"({"t": 1.0, "walk_to": "StartMoneyPile", "radius": 0.3})" "\n"
                                       R"({"t": 6.0, "walk_to": "UnlockerZone_Barracks", "radius": 0.3})" "\n"));
    ASSERT_NE(first.Panel(), nullptr) << "the menu holds the tutorial's panel";
    PanelWatch panel;
    for (int frame = 0; frame < 90; ++frame) {
      first.engine.Frame();
      panel.Look(first.Panel());
    }
    EXPECT_EQ(first.Coins(), 0);
    for (int frame = 0; frame < 18.5 * 60; ++frame) {
      first.engine.Frame();
      panel.Look(first.Panel());
    }
    ASSERT_FALSE(panel.seen.empty()) << "no tutorial text was shown";
    EXPECT_EQ(panel.seen[0].text, "Collect the money");
    EXPECT_TRUE(panel.seen[0].hidden) << "the gift's text goes once the money is taken";
    EXPECT_EQ(first.Unlocked(), 1) << "the barracks opened";
    EXPECT_GE(first.TutorialStage(), 2) << "gift and first pad stages passed";
    EXPECT_EQ(first.App().Resolve<persistence::GameProgressController>().CurrentPlayerLevel(), 1);
    EXPECT_EQ(first.PaidInto("unlock_barracks"), 50);
    coinsAfterOpening = first.Coins();
    EXPECT_EQ(coinsAfterOpening, 60 - 50) << "a gift of 12 notes of 5, a pad of 50";
    EXPECT_NE(first.engine.Find("Barracks"), nullptr) << "its building is shown";
    openedInPlay = MeshSizes(first.engine.Find("Barracks"));
  }
  {
    GameRun second(data.path(), WriteScript(data.path(), "later.jsonl",
                                        R"({"t": 1.0, "walk_to": "UnlockerZone_DinnerRoom", "radius": 0.3})" "\n"
                                        R"({"t": 12.0, "walk_to": "UnlockerZone_RunningTrack", "radius": 0.3})" "\n"
                                        R"({"t": 24.0, "walk_to": "UnlockerZone_ShootingRange", "radius": 0.3})" "\n"
                                        R"({"t": 36.0, "walk_to": "UnlockerZone_TrainingGround", "radius": 0.3})" "\n"));
    second.engine.RunSeconds(0.5);
    EXPECT_EQ(second.Coins(), coinsAfterOpening);
    EXPECT_EQ(second.Unlocked(), 1);
    EXPECT_GE(second.TutorialStage(), 2);
    EXPECT_NE(second.engine.Find("Barracks"), nullptr) << "the opened building is restored";
    // Popped in during play or restored at the start: the same building.
    const auto restored = MeshSizes(second.engine.Find("Barracks"));
    ASSERT_EQ(restored.size(), openedInPlay.size());
    ASSERT_FALSE(restored.empty());
    for (std::size_t i = 0; i < restored.size(); ++i) {
      EXPECT_NEAR(openedInPlay[i].x, restored[i].x, 1e-4f) << "mesh " << i;
      EXPECT_NEAR(openedInPlay[i].y, restored[i].y, 1e-4f) << "mesh " << i;
      EXPECT_NEAR(openedInPlay[i].z, restored[i].z, 1e-4f) << "mesh " << i;
    }
    auto* pile = second.engine.Find("StartMoneyPile");
    ASSERT_NE(pile, nullptr);
    second.engine.RunSeconds(0.5);
    EXPECT_EQ(second.Coins(), coinsAfterOpening) << "no second gift";
    // Grant the coins that recruits would bring.
    second.App().Resolve<persistence::GameResourcesController>().SetCoins(2000);
    second.engine.RunSeconds(50);
    EXPECT_EQ(second.Unlocked(), 5);
    EXPECT_EQ(second.Coins(), 2000 - 100 - 120 - 150 - 200);
    EXPECT_EQ(second.PaidInto("unlock_running_track"), 120);
    EXPECT_EQ(second.PaidInto("unlock_gun_storage"), 0) << "the pad after them waits";
  }
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// A save written before the running track was built into the level: its
// nodes in the order the pads stood then, the barracks and the dinner room
// open, the shooting range part paid.
void WriteSaveFromBeforeTheTrack(const std::string& dataDir) {
  garrison::testing::WriteSave(
      dataDir, {.coins = 40,
                .playerLevel = 2,
                .tutorialStage = 3,
                .nodes = {{"unlock_barracks", 50, true},
                          {"unlock_dinner", 100, true},
                          {"unlock_shooting_range", 30, false},
                          {"unlock_training_ground", 0, false},
                          {"unlock_gun_storage", 0, false},
                          {"unlock_hangar", 0, false}}});
}

TEST(OpeningEndToEnd, ASaveFromBeforeTheRunningTrackShowsItsPadAndKeepsEveryPayment) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  WriteSaveFromBeforeTheTrack(data.path());
  GameRun run(data.path(), WriteScript(data.path(), "track.jsonl",
                                       R"({"t": 2.0, "walk_to": "UnlockerZone_RunningTrack", "radius": 0.3})" "\n"));
  run.engine.RunSeconds(1.5);
  EXPECT_NE(run.engine.Find("UnlockerZone_RunningTrack"), nullptr) << "the opened dinner room reveals the track's pad";
  EXPECT_NE(run.engine.Find("UnlockerZone_ShootingRange"), nullptr) << "the part-paid pad stays pending";
  for (const char* hidden : {"UnlockerZone_Barracks", "UnlockerZone_DinnerRoom", "UnlockerZone_TrainingGround",
                             "UnlockerZone_GunStorage", "UnlockerZone_Hangar"})
    EXPECT_EQ(run.engine.Find(hidden), nullptr) << hidden;
  EXPECT_NE(run.engine.Find("Barracks"), nullptr);
  EXPECT_NE(run.engine.Find("DinnerRoom"), nullptr);
  EXPECT_EQ(run.engine.Find("RunningTrack"), nullptr) << "not built yet";

  // Every old node keeps its id, place and payment; the track's comes last.
  std::vector<std::string> saved;
  for (auto& [id, node] : run.App().Resolve<persistence::GameUnlocksController>().Nodes().Pairs())
    saved.push_back(id + "=" + std::to_string(node->Money.Value()) + (node->IsUnlocked.Value() ? "u" : ""));
  EXPECT_EQ(saved, (std::vector<std::string>{"unlock_barracks=50u", "unlock_dinner=100u", "unlock_shooting_range=30",
                                             "unlock_training_ground=0", "unlock_gun_storage=0", "unlock_hangar=0",
                                             "unlock_running_track=0"}));

  // Paying the track opens it; the range, part paid, is still to finish.
  run.App().Resolve<persistence::GameResourcesController>().SetCoins(500);
  run.engine.RunSeconds(20);
  EXPECT_EQ(run.PaidInto("unlock_running_track"), 120);
  EXPECT_EQ(run.Unlocked(), 3);
  EXPECT_NE(run.engine.Find("RunningTrack"), nullptr);
  EXPECT_EQ(run.PaidInto("unlock_shooting_range"), 30);
  EXPECT_NE(run.engine.Find("UnlockerZone_ShootingRange"), nullptr);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace garrison::world
