/*
 * Makes a level's play, win and lose states through its container, which supplies the MenuUI that
 * the two end states take. GameplayStateMachine::Initialize stores the table; on entry each state
 * logs itself, and an end state then opens its screen.
 */
#include "game/frame/gameplay_state_machine.h"

#include "game/publisher/analytics_helper.h"
#include "game/ui/menu_ui.h"
#include "platform/engine/log.h"

namespace garrison::frame {

StateTable GameplayStatesFactory::CreateStates() {
  StateTable table;
  table.Add(_container.Instantiate<GameState>());
  table.Add(_container.Instantiate<WinGameState>());
  table.Add(_container.Instantiate<LoseGameState>());
  return table;
}

void GameState::Enter() { engine::Log::Info("State entered: GameState"); }

void WinGameState::Enter() {
  engine::Log::Info("State entered: WinGameState");
  publisher::AnalyticsHelper::CompleteLevel();
  _menuUI.ShowWinUI();
}

void LoseGameState::Enter() {
  engine::Log::Info("State entered: LoseGameState");
  _menuUI.ShowLoseUI();
}

}  // namespace garrison::frame
