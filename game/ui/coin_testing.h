#pragma once
// Coins for tests: a save system that keeps its records in memory and counts
// the game saves, and a resources controller on top of it.
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/memory_save_load_system.h"

namespace garrison::testing {

using persistence::MemorySaveLoadSystem;

// Coins and badges that save into memory. Declare it before the engine, so
// the scene objects that pay into it go first.
struct Purse {
  explicit Purse(int coins = 0, int badges = 0) {
    saves.data.Resources.Coins = coins;
    saves.data.Resources.GoldCoins = badges;
    resources.Initialize();
  }
  MemorySaveLoadSystem saves;
  persistence::GameResourcesController resources{saves};
};

}  // namespace garrison::testing
