#pragma once
// The real game, headless, on a data folder of its own, for end-to-end
// tests and benchmarks: a scripted player that goes through phases, each
// until its condition holds or its time runs out.
//
//   LevelRun run(data.path());
//   auto outcome = run.RunPhase({.name = "barracks opens", .timeout = 30,
//                                .enter = [](LevelRun& r) { r.WalkTo("UnlockerZone_Barracks"); },
//                                .done = [](LevelRun& r) { return r.IsUnlocked("unlock_barracks"); }});
//   ASSERT_TRUE(outcome.done) << outcome.Describe();
//
// Saves for a run can be written before it starts (WriteSave), e.g. one with
// every pad open. Nothing here needs the test framework, so benchmarks use
// it too.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/frame/bootstrap.h"
#include "game/frame/run_tally.h"
#include "game/items/item_stack.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_load_system.h"
#include "game/player/player.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/queue_point.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/scripted_input.h"

namespace garrison::testing {

// The unlock ids of level 1's pads, in unlock order.
inline const std::vector<std::string>& LevelOnePads() {
  static const std::vector<std::string> ids = {"unlock_barracks",        "unlock_dinner",      "unlock_running_track",
                                               "unlock_shooting_range",  "unlock_training_ground",
                                               "unlock_gun_storage",     "unlock_hangar"};
  return ids;
}

// What a save written before a run holds.
struct SaveContents {
  int coins = 0;
  int playerLevel = 0;
  int tutorialStage = 0;  // -1: the tutorial is done
  std::vector<std::tuple<std::string, int, bool>> nodes;  // id, paid, unlocked, in save order
};

// A save with every pad of level 1 open and the tutorial done.
inline SaveContents EverythingBuilt(int coins = 0) {
  SaveContents save{.coins = coins, .tutorialStage = -1};
  for (const auto& id : LevelOnePads()) save.nodes.emplace_back(id, 0, true);
  save.playerLevel = static_cast<int>(save.nodes.size());
  return save;
}

inline void WriteSave(const std::string& dataDir, const SaveContents& save) {
  persistence::SaveLoadSystemBinaryFIle saves(dataDir);
  saves.Initialize();
  persistence::SaveData& data = saves.Data();
  data.Resources.Coins = save.coins;
  data.Progress.PlayerProgressLevel = save.playerLevel;
  data.Progress.TutorialStage = save.tutorialStage;
  for (const auto& [id, paid, unlocked] : save.nodes) {
    auto node = std::make_shared<persistence::UnlockNode>(paid);
    node->IsUnlocked.SetValue(unlocked);
    data.Unlocks.Nodes.Add(id, node);
  }
  saves.SaveGame();
}  // written as the save system goes

class LevelRun;

// One step of a scripted player: `enter` once, then frame by frame
// `everyFrame` and `done`, until `done` holds or `timeout` seconds of game
// time have passed.
struct Phase {
  std::string name;
  double timeout = 60;
  std::function<void(LevelRun&)> enter;
  std::function<void(LevelRun&)> everyFrame;
  std::function<bool(LevelRun&)> done;
};

struct PhaseOutcome {
  std::string name;
  bool done = false;
  double seconds = 0;  // game time the phase took
  double endedAt = 0;  // game time at its end
  std::string state;   // the run's state at the end (LevelRun::Describe)

  std::string Describe() const {
    return fmt::format("phase \"{}\" {} after {:.1f} s (at {:.1f} s): {}", name, done ? "done" : "timed out",
                       seconds, endedAt, state);
  }
};

class LevelRun {
 public:
  // beforeStart runs on the engine before the game boots (e.g. to hook into
  // the frame ahead of every service).
  explicit LevelRun(const std::string& dataDir, std::uint32_t seed = 1,
                    const std::function<void(engine::Engine&)>& beforeStart = {}) {
    if (beforeStart) beforeStart(engine);
    frame::StartGame(engine, {.assetsDir = "", .dataDir = dataDir, .seed = seed});
  }

  engine::di::Context& App() { return engine.Service<engine::di::ContextRegistry>().Project(); }
  persistence::GameResourcesController& Resources() { return App().Resolve<persistence::GameResourcesController>(); }
  persistence::GameUnlocksController& Unlocks() { return App().Resolve<persistence::GameUnlocksController>(); }
  persistence::GameProgressController& Progress() { return App().Resolve<persistence::GameProgressController>(); }
  frame::RunTally& Tally() { return engine.Service<frame::RunTally>(); }

  int Coins() { return Resources().Coins(); }
  void GrantCoins(int coins) { Resources().SetCoins(Coins() + coins); }
  int TutorialStage() { return Progress().TutorialStage(); }
  int Unlocked() {
    int n = 0;
    for (auto& [id, node] : Unlocks().Nodes().Pairs()) n += node && node->IsUnlocked.Value() ? 1 : 0;
    return n;
  }
  bool IsUnlocked(const std::string& id) {
    for (auto& [key, node] : Unlocks().Nodes().Pairs())
      if (key == id) return node && node->IsUnlocked.Value();
    return false;
  }
  int PaidInto(const std::string& id) {
    for (auto& [key, node] : Unlocks().Nodes().Pairs())
      if (key == id && node) return node->Money.Value();
    return -1;
  }

  soldiers::SoldierSpawner* Spawner() { return engine.FindObjectOfType<soldiers::SoldierSpawner>(); }
  soldiers::ActionPlacesManager* Manager() { return engine.FindObjectOfType<soldiers::ActionPlacesManager>(); }
  // Living recruits per behaviour state.
  std::map<std::string, int> States() {
    std::map<std::string, int> counts;
    if (soldiers::SoldierSpawner* s = Spawner())
      for (const auto& soldier : s->SpawnedRecruits())
        if (soldier && soldier->CurrentState()) ++counts[soldier->CurrentState()->Name()];
    return counts;
  }
  int Recruits() {
    soldiers::SoldierSpawner* s = Spawner();
    return s ? static_cast<int>(s->SpawnedRecruits().size()) : 0;
  }

  // The player steers towards the active object of that name (looked up
  // every frame) until within `radius`, then lets go. Replaces any walk.
  void WalkTo(const std::string& objectName, float radius = 0.3f) {
    Steer(fmt::format(R"({{"t": 0, "walk_to": "{}", "radius": {}}})", objectName, radius));
  }
  void WalkTo(const engine::Vector3& point, float radius = 0.3f) {
    Steer(fmt::format(R"({{"t": 0, "walk_to": [{}, {}, {}], "radius": {}}})", point.x, point.y, point.z, radius));
  }
  bool Walking() { return !engine.Service<engine::input::ScriptedInput>().finished(); }
  // Items on the player's back.
  int Carried() {
    player::Player* player = engine.FindObjectOfType<player::Player>();
    items::ItemStack* stack = player ? player->GetItemStack() : nullptr;
    return stack ? stack->Count() : 0;
  }
  engine::Vector3 PlayerPosition() {
    engine::GameObject* player = engine.Find("Player");
    return player ? player->transform()->position() : engine::Vector3{0, 0, 0};
  }

  // Lets the Ready head of the documents queue through, as a documents
  // hold would (for runs where nobody holds the desk).
  void PassDocuments() {
    soldiers::ActionPlacesManager* manager = Manager();
    soldiers::WaitingQueue* documents = manager ? manager->GetDocumentQueue() : nullptr;
    if (documents && documents->Count() > 0 &&
        documents->GetIndexPointState(0) == soldiers::QueuePoint::PointState::Ready)
      documents->Pop(true);
  }

  // Lets the Ready head of the uniform queue go on undressed (for runs
  // where nobody brings uniforms).
  void PassUniforms() {
    soldiers::ActionPlacesManager* manager = Manager();
    soldiers::WaitingQueue* uniforms = manager ? manager->GetUniformQueue() : nullptr;
    if (uniforms && uniforms->Count() > 0 &&
        uniforms->GetIndexPointState(0) == soldiers::QueuePoint::PointState::Ready)
      uniforms->Pop(true);
  }

  PhaseOutcome RunPhase(const Phase& phase) {
    const double start = engine.time().time;
    if (phase.enter) phase.enter(*this);
    bool done = phase.done && phase.done(*this);
    while (!done && engine.time().time - start < phase.timeout && engine.failure().empty()) {
      engine.Frame();
      if (phase.everyFrame) phase.everyFrame(*this);
      done = phase.done && phase.done(*this);
    }
    return {phase.name, done, engine.time().time - start, engine.time().time, Describe()};
  }
  // Runs the phases in order and stops at the first that times out; the
  // outcomes of those that ran.
  std::vector<PhaseOutcome> RunPhases(const std::vector<Phase>& phases) {
    std::vector<PhaseOutcome> outcomes;
    for (const Phase& phase : phases) {
      outcomes.push_back(RunPhase(phase));
      if (!outcomes.back().done) break;
    }
    return outcomes;
  }

  // Coins, pads, what the player carries and where, recruits and their
  // states, for failure messages.
  std::string Describe() {
    std::string states;
    for (const auto& [name, count] : States()) states += fmt::format(" {}={}", name, count);
    const engine::Vector3 at = PlayerPosition();
    return fmt::format("coins={} unlocked={} tutorial_stage={} carried={} player=({:.1f}, {:.1f}) recruits={}{}", Coins(),
                       Unlocked(), TutorialStage(), Carried(), at.x, at.z, Recruits(), states);
  }

  engine::Engine engine;

 private:
  void Steer(const std::string& line) {
    auto timeline = engine::input::ParseTimeline(line, "scripted player");
    engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));
  }
};

}  // namespace garrison::testing
