#pragma once
// Coins, gold badges and the tank-rebuild state, kept in step with the save.
#include <cstdint>

#include "game/persistence/save_load_system.h"
#include "platform/engine/event.h"

namespace garrison::persistence {

class GameResourcesController {
 public:
  explicit GameResourcesController(ISaveLoadSystem& saveLoadSystem) : _saveLoadSystem(saveLoadSystem) {}

  // Copies the saved values in (raising the events for handlers already
  // attached), then saves on every coin and every badge change from then on.
  void Initialize();

  int Coins() const { return _coins; }
  // Stores max(value, 0) and raises OnCoinChanged, also when unchanged.
  void SetCoins(int value);

  int GoldBadges() const { return _goldCoins; }
  // Stores max(value, 0) and raises OnGoldCoinChanged, also when unchanged.
  void SetGoldBadges(int value);

  // Tank-rebuild state: stored only (no event, no save); the next save
  // writes it.
  int FixStateLeftMoney() const { return fixStateLeftMoney; }
  void SetFixStateLeftMoney(int value) { fixStateLeftMoney = value; }
  int CurrentFixedIndex() const { return currentFixedIndex; }
  void SetCurrentFixedIndex(int value) { currentFixedIndex = value; }

  // Copies all four values into the save record and saves the game file
  // (written after the frame).
  void Save();

  engine::Event<> OnCoinChanged;
  engine::Event<> OnGoldCoinChanged;

 private:
  ISaveLoadSystem& _saveLoadSystem;
  int _coins = 0;
  int _goldCoins = 0;
  int fixStateLeftMoney = 0;
  int currentFixedIndex = 0;
};

}  // namespace garrison::persistence
