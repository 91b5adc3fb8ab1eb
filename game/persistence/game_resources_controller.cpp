/*
 * Keeps coins, badges and tank-rebuild state in memory and mirrors them to the save record:
 * Initialize loads them, the two setters clamp at zero and raise their event, and Save, subscribed
 * to both events, copies all four back.
 */
#include "game/persistence/game_resources_controller.h"

#include <algorithm>

namespace garrison::persistence {

void GameResourcesController::Initialize() {
  const ResourcesData& saved = _saveLoadSystem.Data().Resources;
  SetCoins(saved.Coins);
  SetGoldBadges(saved.GoldCoins);
  fixStateLeftMoney = saved.fixStateLeftMoney;
  currentFixedIndex = saved.currentFixedIndex;
  // Subscribed only after loading: with Save attached earlier, SetCoins would write the still-zero
  // badge count over the record before it is read.
  OnCoinChanged.Subscribe(this, &GameResourcesController::Save);
  // Badges are progress too: a badge collected is on disk at once, not only
  // with the next coin.
  OnGoldCoinChanged.Subscribe(this, &GameResourcesController::Save);
}

void GameResourcesController::SetCoins(int value) {
  _coins = std::max(value, 0);
  OnCoinChanged.Invoke();
}

void GameResourcesController::SetGoldBadges(int value) {
  _goldCoins = std::max(value, 0);
  OnGoldCoinChanged.Invoke();
}

void GameResourcesController::Save() {
  ResourcesData& saved = _saveLoadSystem.Data().Resources;
  saved.Coins = _coins;
  saved.GoldCoins = _goldCoins;
  saved.currentFixedIndex = currentFixedIndex;
  saved.fixStateLeftMoney = fixStateLeftMoney;
  _saveLoadSystem.SaveGame();
}

}  // namespace garrison::persistence
