#pragma once
// The level, the player level and the tutorial stage, kept in step with the
// save, and the mapping from a level number to the scene that plays it.
#include <functional>

#include "game/persistence/save_load_system.h"
#include "platform/engine/event.h"

namespace garrison::persistence {

class GameProgressController {
 public:
  // `scenesInBuild` counts every scene of the build, the boot scene at index
  // 0 among them. `loadLevelScene` is handed the build index of the level
  // scene to load (the application enters its loading-scene state with it).
  GameProgressController(ISaveLoadSystem& saveLoadSystem, int scenesInBuild,
                         std::function<void(int buildIndex)> loadLevelScene);

  // Copies the saved values in, raising each event once, then saves on
  // every change from then on.
  void Initialize();

  int CurrentLevel() const { return _currentLevel; }
  int CurrentPlayerLevel() const { return _currentPlayerLevel; }
  // -1 once the tutorial is finished.
  int TutorialStage() const { return _currentTutorialStage; }

  // Sets the level (raises OnLevelChanged, which saves), then loads the
  // level's scene. The number is not checked.
  void ToLevel(int level);
  void ToCurrentLevel() { ToLevel(_currentLevel); }
  void NextLevel();
  void IncreasePlayerLevel();
  void PassTutorialStage();
  void CompleteTutorial();

  engine::Event<> OnLevelChanged;
  engine::Event<> OnProgressChanged;
  engine::Event<> OnTutorialStagePassed;

 private:
  int GetLevelScene(int level) const;
  void SetLevel(int level);
  void SetPlayerLevel(int level);
  void SetTutorialStage(int stage);
  void Save();

  ISaveLoadSystem& _saveLoadSystem;
  std::function<void(int)> loadLevelScene_;
  const int LevelsCount;
  int _currentLevel = 0;
  int _currentPlayerLevel = 0;
  int _currentTutorialStage = 0;
};

}  // namespace garrison::persistence
