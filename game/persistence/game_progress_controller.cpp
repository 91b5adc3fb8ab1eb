#include "game/persistence/game_progress_controller.h"

#include <cstdint>

namespace garrison::persistence {
namespace {

// +1 that wraps at the ends of the 32-bit range instead of overflowing.
int Next(int value) { return static_cast<int>(static_cast<std::uint32_t>(value) + 1u); }

}  // namespace

GameProgressController::GameProgressController(ISaveLoadSystem& saveLoadSystem, int scenesInBuild,
                                               std::function<void(int)> loadLevelScene)
    : _saveLoadSystem(saveLoadSystem),
      loadLevelScene_(std::move(loadLevelScene)),
      LevelsCount(scenesInBuild > 1 ? scenesInBuild - 1 : 0) {}

void GameProgressController::Initialize() {
  const ProgressData& saved = _saveLoadSystem.Data().Progress;
  SetLevel(saved.SceneLevel);
  SetPlayerLevel(saved.PlayerProgressLevel);
  SetTutorialStage(saved.TutorialStage);
  OnLevelChanged.Subscribe(this, &GameProgressController::Save);
  OnProgressChanged.Subscribe(this, &GameProgressController::Save);
  OnTutorialStagePassed.Subscribe(this, &GameProgressController::Save);
}

void GameProgressController::ToLevel(int level) {
  SetLevel(level);
  if (loadLevelScene_) loadLevelScene_(GetLevelScene(level));
}

void GameProgressController::NextLevel() { ToLevel(Next(_currentLevel)); }

void GameProgressController::IncreasePlayerLevel() { SetPlayerLevel(Next(_currentPlayerLevel)); }

void GameProgressController::PassTutorialStage() { SetTutorialStage(Next(_currentTutorialStage)); }

void GameProgressController::CompleteTutorial() { SetTutorialStage(-1); }

// Levels 1 ... n play the n level scenes at build indexes 1 ... n, level
// n + 1 the first again (remainder of truncating division). Level 0, a new
// save's, and any level below it play build index 1: the boot scene at
// index 0 is never a level. With no level scene in the build the level
// number is given back as it is.
int GameProgressController::GetLevelScene(int level) const {
  if (LevelsCount == 0) return level;
  const std::int64_t scene = (static_cast<std::int64_t>(level) - 1) % LevelsCount + 1;
  return scene < 1 ? 1 : static_cast<int>(scene);
}

void GameProgressController::SetLevel(int level) {
  _currentLevel = level;
  OnLevelChanged.Invoke();
}

void GameProgressController::SetPlayerLevel(int level) {
  _currentPlayerLevel = level;
  OnProgressChanged.Invoke();
}

void GameProgressController::SetTutorialStage(int stage) {
  _currentTutorialStage = stage;
  OnTutorialStagePassed.Invoke();
}

void GameProgressController::Save() {
  ProgressData& saved = _saveLoadSystem.Data().Progress;
  saved.SceneLevel = _currentLevel;
  saved.PlayerProgressLevel = _currentPlayerLevel;
  saved.TutorialStage = _currentTutorialStage;
  _saveLoadSystem.SaveGame();
}

}  // namespace garrison::persistence
