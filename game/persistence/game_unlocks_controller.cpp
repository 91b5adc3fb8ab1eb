#include "game/persistence/game_unlocks_controller.h"

#include <stdexcept>

namespace garrison::persistence {

void GameUnlocksController::Initialize() {
  _nodes = &_saveLoadSystem.Data().Unlocks.Nodes;
  OnUnlockChanged.Subscribe(this, &GameUnlocksController::Save);
}

UnlockNodes& GameUnlocksController::Nodes() {
  if (!_nodes) throw std::logic_error("the unlocks controller is not initialised");
  return *_nodes;
}

void GameUnlocksController::SetNodes(UnlockNodes nodes) {
  Nodes() = std::move(nodes);
  OnUnlockChanged.Invoke();
}

// The nodes live inside the save record itself, so writing the record
// writes their current state.
void GameUnlocksController::Save() { _saveLoadSystem.SaveGame(); }

}  // namespace garrison::persistence
