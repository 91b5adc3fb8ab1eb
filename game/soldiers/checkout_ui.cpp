/*
 * Copies an order's rows onto the board's items by index and shows or hides the check marks.
 * Numbers and badges are written by one call and the marks by two others, so a new order leaves
 * the old marks showing until they are reset. Each widget is tested by itself, so an item with no
 * badge still shows its numbers.
 */
#include "game/soldiers/checkout_ui.h"

#include <algorithm>
#include <string>

#include "game/soldiers/checkout_action_place.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(CheckoutUI);

void CheckoutItemUI::Reflect(engine::TypeBuilder<CheckoutItemUI>& t) {
  t.Field("targetSoldierCount", &CheckoutItemUI::targetSoldierCount)
      .Field("currentSoldierCount", &CheckoutItemUI::currentSoldierCount)
      .Field("soldierRankIcon", &CheckoutItemUI::soldierRankIcon)
      .Field("checkMark", &CheckoutItemUI::checkMark);
}

void CheckoutUI::Reflect(engine::TypeBuilder<CheckoutUI>& t) {
  t.Field("checkoutItemUIs", &CheckoutUI::checkoutItemUIs);
}

void CheckoutUI::SetCheckOutQuote(const SoldierRequirements& order) {
  // The shorter list sets the limit: 5 rows on 3 items fill items 0 to 2 and drop rows 3 and 4.
  const std::size_t rows = std::min(order.rankIndexes.size(), checkoutItemUIs.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const SoldierRankReuiremenrt& row = order.rankIndexes[i];
    CheckoutItemUI& item = checkoutItemUIs[i];
    if (item.currentSoldierCount) item.currentSoldierCount->SetText(std::to_string(row.CurrentSoldierCount));
    if (item.targetSoldierCount) item.targetSoldierCount->SetText(std::to_string(row.targetSoldierCount));
    if (item.soldierRankIcon) item.soldierRankIcon->SetSprite(row.rankSprite);
  }
}

void CheckoutUI::ResetCheckMarks() {
  for (CheckoutItemUI& item : checkoutItemUIs)
    if (item.checkMark) item.checkMark->gameObject()->SetActive(false);
}

void CheckoutUI::SetCheckMark(int index) {
  // With 3 items, both -1 and 3 end here.
  if (index < 0 || static_cast<std::size_t>(index) >= checkoutItemUIs.size()) return;
  if (auto& mark = checkoutItemUIs[static_cast<std::size_t>(index)].checkMark) mark->gameObject()->SetActive(true);
}

}  // namespace garrison::soldiers
