// Recruits on the real level, headless: the barracks opened through play (so
// the save says so), then a fresh start on that save; buses bring recruits
// over the navigation mesh into the documents queue, whose Ready head the
// test lets through; the player brings uniforms to the uniform table; every
// recruit is dressed and goes through the barracks queue to a bed. With the
// dinner room open too, recruits line up at its table, are served the food
// the player brings and sit down.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/frame/bootstrap.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/items/item_stack.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "game/world/money_zone.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/temp_folder.h"

namespace garrison::soldiers {
namespace {

struct GameRun {
  GameRun(const std::string& dataDir, const std::string& script) {
    frame::StartGame(engine, {.assetsDir = "", .dataDir = dataDir, .seed = 1});
    auto timeline = engine::input::LoadTimeline(script);
    EXPECT_TRUE(timeline.ok());
    engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
  }
  SoldierSpawner* Spawner() { return engine.FindObjectOfType<SoldierSpawner>(); }
  ActionPlacesManager* Manager() { return engine.FindObjectOfType<ActionPlacesManager>(); }
  std::map<std::string, int> States() {
    std::map<std::string, int> counts;
    if (SoldierSpawner* s = Spawner())
      for (const auto& soldier : s->SpawnedRecruits())
        if (soldier && soldier->CurrentState()) ++counts[soldier->CurrentState()->Name()];
    return counts;
  }
  // Lets the Ready head of the documents queue through, as the documents
  // desk's hold zone will.
  void PassDocuments() {
    WaitingQueue* documents = Manager()->GetDocumentQueue();
    if (documents->Count() > 0 && documents->GetIndexPointState(0) == QueuePoint::PointState::Ready)
      documents->Pop(true);
  }
  engine::Engine engine;
};

std::string WriteScript(const std::string& folder, const std::string& name, const std::string& lines) {
  std::string path = folder + "/" + name;
  std::ofstream(path) << lines;
  return path;
}

// The outcome a seed gives: where every recruit stands and what it does.
std::string Outcome(GameRun& run) {
  std::string out;
  for (const auto& soldier : run.Spawner()->SpawnedRecruits()) {
    const auto p = soldier->transform()->position();
    out += fmt::format("{} {:.2f} {:.2f};", soldier->CurrentState()->Name(), p.x, p.z);
  }
  return out;
}

std::string RunRecruits(const std::string& dataDir, bool checks) {
  GameRun run(dataDir, WriteScript(dataDir, "uniforms.jsonl",
                                   R"({"t": 1.0, "walk_to": "UniformStorage", "radius": 0.3})" "\n"
                                   R"({"t": 9.0, "walk_to": "UniformTable", "radius": 0.3})" "\n"
                                   R"({"t": 40.0, "walk_to": "UniformStorage", "radius": 0.3})" "\n"
                                   R"({"t": 48.0, "walk_to": "UniformTable", "radius": 0.3})" "\n"));
  run.engine.RunSeconds(4.9);
  SoldierSpawner* spawner = run.Spawner();
  if (checks) {
    EXPECT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->IsBusOnRoad) << "the first bus waits one spawn delay";
  }
  run.engine.RunSeconds(0.3);
  if (checks) EXPECT_TRUE(spawner->IsBusOnRoad);
  for (int second = 0; second < 85; ++second) {
    run.engine.RunSeconds(1);
    run.PassDocuments();
  }
  if (checks) {
    const int beds = run.Manager()->GetActivityPointCapacity();
    EXPECT_EQ(beds, 4);
    EXPECT_EQ(static_cast<int>(spawner->SpawnedRecruits().size()), 6) << "1.5 × the beds";
    auto states = run.States();
    EXPECT_EQ(states["BarracksActionState"], 4) << "every bed taken";
    // Nobody inside a wall.
    for (const auto& soldier : spawner->SpawnedRecruits()) {
      const auto p = soldier->transform()->position();
      EXPECT_LT(std::abs(p.x), 14.5f);
      EXPECT_GT(p.z, -22.0f);
      EXPECT_LT(p.z, 14.5f);
    }
  }
  return Outcome(run);
}

TEST(RecruitsEndToEnd, BusesBringRecruitsThroughDocumentsAndUniformsToTheBeds) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  {
    // Open the barracks by playing: the save system writes it down.
    GameRun opening(data.path(), WriteScript(data.path(), "opening.jsonl",
                                             R"({"t": 1.0, "walk_to": "StartMoneyPile", "radius": 0.3})" "\n"
                                             R"({"t": 6.0, "walk_to": "UnlockerZone_Barracks", "radius": 0.3})" "\n"));
    opening.engine.RunSeconds(20);
    int unlocked = 0;
    auto& nodes = opening.engine.Service<engine::di::ContextRegistry>()
                      .Project()
                      .Resolve<persistence::GameUnlocksController>()
                      .Nodes();
    for (auto& [id, node] : nodes.Pairs()) unlocked += node && node->IsUnlocked.Value() ? 1 : 0;
    ASSERT_EQ(unlocked, 1);
  }
  engine::storage::TempFolder copy;
  std::filesystem::copy(data.path(), copy.path(), std::filesystem::copy_options::recursive |
                                                      std::filesystem::copy_options::overwrite_existing);
  const std::string first = RunRecruits(data.path(), true);
  const std::string again = RunRecruits(copy.path(), false);
  EXPECT_EQ(first, again) << "one seed, one outcome";
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

// Opens the barracks through play, as above, so the save in dataDir says so.
void OpenBarracks(const std::string& dataDir) {
  GameRun opening(dataDir, WriteScript(dataDir, "opening.jsonl",
                                       R"({"t": 1.0, "walk_to": "StartMoneyPile", "radius": 0.3})" "\n"
                                       R"({"t": 6.0, "walk_to": "UnlockerZone_Barracks", "radius": 0.3})" "\n"));
  opening.engine.RunSeconds(20);
}

// The dinner room behind its table: recruits who choose it line up at the
// table, the player brings food from the storage beside the room, and each
// served recruit carries its meal to a free seat.
TEST(RecruitsEndToEnd, TheDinnerTableServesFoodAndRecruitsTakeSeats) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  OpenBarracks(data.path());
  GameRun run(data.path(), WriteScript(data.path(), "dinner.jsonl",
                                       R"({"t": 1.0, "walk_to": "UniformStorage", "radius": 0.3})" "\n"
                                       R"({"t": 9.0, "walk_to": "UniformTable", "radius": 0.3})" "\n"
                                       R"({"t": 40.0, "walk_to": "FoodStorage", "radius": 0.3})" "\n"
                                       R"({"t": 52.0, "walk_to": "DinnerTable", "radius": 0.3})" "\n"));
  DinningRoomActionPlace* dining = nullptr;
  for (int frame = 0; frame < 300 && !dining; ++frame) {  // the level loads
    run.engine.Frame();
    dining = run.engine.FindObjectOfType<DinningRoomActionPlace>();
  }
  run.engine.RunSeconds(1);  // the save's barracks comes up
  ASSERT_NE(dining, nullptr);
  ASSERT_NE(dining->dinnerTable.get(), nullptr);
  EXPECT_FALSE(dining->IsBuilded());
  EXPECT_EQ(run.Manager()->GetActivityPointCapacity(), 4) << "the closed room's seats count for nothing";
  // The room's price is more than the level pays out yet, so the test opens
  // it the way its unlock does: the building comes on.
  ASSERT_FALSE(dining->openParts.empty());
  dining->openParts.front()->gameObject()->SetActive(true);
  EXPECT_TRUE(dining->IsBuilded());
  EXPECT_EQ(run.Manager()->GetActivityPointCapacity(), 8);
  // Each served recruit walks to a free seat with its meal, eats it there
  // (standing with its agent off) and pays when it has eaten.
  auto eating = [&](const Soldier* soldier) {
    float nearest = 1e9f;
    for (const auto& seat : dining->StayPoints())
      nearest = std::min(nearest, engine::Distance(seat->transform()->position(), soldier->transform()->position()));
    const auto* agent = soldier->MoveController()->Agent();
    return nearest < 0.3f && !agent->enabled();
  };
  int mostAtTable = 0, seatedSeen = 0;
  for (int second = 0; second < 100; ++second) {
    run.engine.RunSeconds(1);
    run.PassDocuments();
    mostAtTable = std::max(mostAtTable, static_cast<int>(dining->Soldiers().size()));
    for (const auto& soldier : dining->Soldiers()) {
      ASSERT_NE(soldier->GetItemStack(), nullptr);
      if (!eating(soldier.get())) continue;
      ++seatedSeen;
      EXPECT_EQ(soldier->GetItemStack()->Count(), 0) << "a seated recruit has eaten its meal";
    }
    EXPECT_EQ(static_cast<int>(dining->Soldiers().size()), run.States()["DinnerRoomActionState"]);
  }
  EXPECT_GE(mostAtTable, 2) << "recruits eat side by side";
  EXPECT_LE(mostAtTable, 4) << "never more than the seats";
  EXPECT_GT(seatedSeen, 0);
  int paid = 0;
  for (const auto& pile : dining->_moneyZones) paid += pile ? pile->Count() + pile->InFlightCount() : 0;
  ASSERT_GT(dining->_incomeAmount, 0);
  EXPECT_EQ(paid % dining->_incomeAmount, 0) << "each meal pays the room's income once";
  EXPECT_GE(paid / dining->_incomeAmount, 4) << "the meals the player brought are eaten";
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  for (const auto& e : log.entries())
    if (e.kind == engine::LogKind::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace garrison::soldiers
