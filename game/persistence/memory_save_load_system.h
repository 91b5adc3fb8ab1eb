#pragma once
// A save system that keeps its records in memory, for tests: nothing touches
// the disk; every game save is counted and reported to `onSaveGame`.
#include <functional>

#include "game/persistence/save_load_system.h"

namespace garrison::persistence {

class MemorySaveLoadSystem : public ISaveLoadSystem {
 public:
  SaveData& Data() override { return data; }
  persistence::SettingsData& SettingsData() override { return settings; }
  void Initialize() override {}
  void SaveGame() override {
    ++gameSaves;
    if (onSaveGame) onSaveGame();
  }
  void SaveSettings() override { ++settingsSaves; }

  SaveData data;
  persistence::SettingsData settings;
  int gameSaves = 0;
  int settingsSaves = 0;
  std::function<void()> onSaveGame;
};

}  // namespace garrison::persistence
