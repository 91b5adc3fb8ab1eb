/*
 * Builds the application's three states and carries out what each does when entered. Start-up asks
 * the progress controller for the current level. The loading state starts a task that waits for
 * the publisher manager and then for the scene loader, and only a successful load goes on to the
 * game state. A failed load stops the engine instead.
 */
#include "game/frame/application_state_machine.h"

#include <fmt/format.h>

#include "game/frame/scene_loader.h"
#include "game/persistence/game_progress_controller.h"
#include "game/publisher/analytics_helper.h"
#include "game/publisher/halvoxa_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::frame {

StateTable ApplicationStatesFactory::CreateStates() {
  StateTable table;
  table.Add(_container.Instantiate<StartupApplicationState>());
  table.Add(_container.Instantiate<LoadingSceneApplicationState>());
  table.Add(_container.Instantiate<GameApplicationState>());
  return table;
}

void StartupApplicationState::Enter() {
  engine::Log::Info("State entered: StartupApplicationState");
  _progressController.ToCurrentLevel();
}

void LoadingSceneApplicationState::Enter(int sceneId) {
  engine::Log::Info(fmt::format("State entered: LoadingSceneApplicationState (scene {})", sceneId));
  LoadScene(sceneId);  // not kept: the task runs on by itself
}

engine::Task<> LoadingSceneApplicationState::LoadScene(int sceneId) {
  // A scene requested before the manager is up waits here, and the scene loader is not asked until
  // the flag turns true.
  co_await engine::WaitUntil([] { return publisher::HalvoxaManager::initialized; });
  try {
    co_await _sceneLoader.LoadScene(sceneId);
  } catch (const std::exception& e) {
    // Built once, so the log entry and the engine's failure text carry the same words.
    const std::string message = fmt::format("Loading scene {} failed: {}", sceneId, e.what());
    engine::Log::Exception(message);
    // Without its level there is no game to play: the run ends with the message.
    engine::Engine::Current().Fail(message);
    co_return;
  }
  _applicationStateMachine.Enter<GameApplicationState>();
}

void GameApplicationState::Enter() {
  engine::Log::Info("State entered: GameApplicationState");
  publisher::AnalyticsHelper::StartLevel();
}

}  // namespace garrison::frame
