/*
 * Gathers the end-of-run figures into a JSON object and flattens it to one line of key=value
 * pairs. The object keeps insertion order, so the order of the assignments is the order in the
 * output. Services and objects are looked up without being required: most keys are left out when
 * their source is absent, while the run's tallies fall back to 0.
 */
#include "app/summary.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "game/frame/run_tally.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "platform/di/scene_context.h"
#include "platform/scene/scene_manager.h"

namespace garrison::app {

nlohmann::ordered_json CollectSummary(engine::Engine& engine) {
  nlohmann::ordered_json s;
  s["frames"] = engine.time().frameCount;
  // Rounds to hundredths: 0.01667 becomes 1.667, then 2, then 0.02.
  s["seconds"] = std::round(engine.time().time * 100.0) / 100.0;
  if (auto* scenes = engine.TryService<engine::SceneManager>()) s["scene"] = scenes->activeSceneName();
  if (auto* registry = engine.TryService<engine::di::ContextRegistry>()) {
    auto& app = registry->Project();
    if (auto* r = app.TryResolve<persistence::GameResourcesController>()) {
      s["coins"] = r->Coins();
      s["gold"] = r->GoldBadges();
    }
    if (auto* p = app.TryResolve<persistence::GameProgressController>()) {
      s["level"] = p->CurrentLevel();
      s["player_level"] = p->CurrentPlayerLevel();
      s["tutorial_stage"] = p->TutorialStage();
    }
    // Before the first frame (a run of 0 frames) nothing has read the save yet.
    if (auto* u = app.TryResolve<persistence::GameUnlocksController>(); u && u->IsInitialized()) {
      int unlocked = 0;
      for (auto& [id, node] : u->Nodes().Pairs())
        if (node && node->IsUnlocked.Value()) ++unlocked;
      s["unlocked_pads"] = unlocked;
    }
  }
  // Looked up once and used in two places, so that the run's tallies land between the soldier
  // counts and the states.
  auto* spawner = engine.FindObjectOfType<soldiers::SoldierSpawner>();
  if (spawner) {
    s["soldiers"] = spawner->SpawnedRecruits().size();
    s["arrived"] = spawner->ArrivedCount();
  }
  // What the run has brought in, across level loads (0 before any of it).
  const frame::RunTally* tally = engine.TryService<frame::RunTally>();
  s["retired"] = tally ? tally->Retired() : 0;
  s["orders_completed"] = tally ? tally->OrdersCompleted() : 0;
  s["income"] = tally ? tally->Income() : 0;
  if (spawner) {
    // The map sorts by state name, which keeps the output order steady between runs. Empty entries
    // and soldiers without a state are skipped, so these counts can add up to less than
    // "soldiers".
    std::map<std::string, int> byState;
    for (const auto& soldier : spawner->SpawnedRecruits())
      if (soldier && soldier->CurrentState()) ++byState[soldier->CurrentState()->Name()];
    s["soldiers_by_state"] = byState;
  }
  return s;
}

std::string SummaryLine(const nlohmann::ordered_json& summary) {
  std::string line;
  for (auto it = summary.begin(); it != summary.end(); ++it) {
    if (!line.empty()) line += ' ';
    // Strings go in bare, without the quotes dump() would add. Other values use their JSON form,
    // so zero seconds prints as 0.0 and the states as a compact object.
    line += it.key() + '=' + (it->is_string() ? it->get<std::string>() : it->dump());
  }
  return line;
}

}  // namespace garrison::app
