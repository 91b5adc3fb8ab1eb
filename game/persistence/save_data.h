#pragma once
// The records of the two save files: the game (SaveData and what it holds)
// and the settings (SettingsData). Every field is saved; the initial values
// are those of a new game.
#include <cstdint>
#include <memory>
#include <string>

#include "game/persistence/stored_dictionary.h"
#include "game/persistence/stored_value.h"

namespace garrison::persistence {

struct ResourcesData {
  std::int32_t Coins = 0;
  std::int32_t GoldCoins = 0;           // gold badges, the tank-rebuild currency
  std::int32_t fixStateLeftMoney = -1;  // badges still owed for the tank stage; -1: stage not started
  std::int32_t currentFixedIndex = 0;   // the current tank stage
};

struct ProgressData {
  std::int32_t SceneLevel = 0;
  std::int32_t PlayerProgressLevel = 0;
  std::int32_t TutorialStage = 0;  // the next stage to play; -1 once the tutorial is done
};

// One unlock pad's saved state.
class UnlockNode {
 public:
  explicit UnlockNode(int count) : Money(count) {}

  StoredValue<bool> IsUnlocked;  // fully paid and opened
  StoredValue<int> Money;        // coins paid into the pad so far
};

// Keyed by each pad's unique id, in insertion order. A node is shared: the
// pads keep the node they read.
using UnlockNodes = StoredDictionary<std::string, std::shared_ptr<UnlockNode>>;

struct UnlockData {
  UnlockNodes Nodes;
};

struct SaveData {
  ResourcesData Resources;
  ProgressData Progress;
  UnlockData Unlocks;
};

struct SettingsData {
  bool SoundEnabled = true;
  bool VibrationEnabled = true;
  bool AutoQualitySettings = true;
  std::int32_t QualitySettings = 2;  // index of the graphics preset
};

}  // namespace garrison::persistence
