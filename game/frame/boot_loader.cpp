/*
 * Brings up the application's services in a fixed order and enters the start-up state, and does
 * the same on a smaller scale for each level's state machine.
 */
#include "game/frame/boot_loader.h"

#include "game/frame/application_state_machine.h"
#include "game/frame/gameplay_state_machine.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_load_system.h"
#include "game/publisher/analytics_helper.h"
#include "game/ui/menu_ui.h"
#include "platform/engine/time.h"

namespace garrison::frame {

void BootLoader::Initialize() {
  engine::Time::SetTargetFrameRate(60);
  _sls.Initialize();
  _resourcesController.Initialize();
  _progressController.Initialize();
  _unlocksController.Initialize();
  _applicationStateMachine.Initialize();
  _menuUI.Initialize();
  publisher::AnalyticsHelper::Init();
  // Must come last: start-up goes straight on to the current level, and the machine gets its
  // states from the Initialize call above.
  _applicationStateMachine.Enter<StartupApplicationState>();
}

// Has to run before Initialize, which uses the pointer without a check.
void GameplayLoader::Inject(engine::di::Context& c) { _gameplayStateMachine = &c.Resolve<GameplayStateMachine>(); }

void GameplayLoader::Initialize() {
  _gameplayStateMachine->Initialize();
  _gameplayStateMachine->Enter<GameState>();
}

}  // namespace garrison::frame
