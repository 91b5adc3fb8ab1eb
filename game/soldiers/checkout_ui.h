#pragma once
// The checkout's board: one item per row of the order in force, showing the
// count and the target as plain numbers, the rank's badge, and a check mark
// once the row is full. Items beyond the order's rows keep what they showed.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine {
class Transform;
}

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace garrison::soldiers {

struct SoldierRequirements;

// One row of the board.
struct CheckoutItemUI {
  engine::Ref<engine::ui::Text> targetSoldierCount;
  engine::Ref<engine::ui::Text> currentSoldierCount;
  engine::Ref<engine::ui::Image> soldierRankIcon;
  // Its object is shown while the row is full.
  engine::Ref<engine::Transform> checkMark;

  static void Reflect(engine::TypeBuilder<CheckoutItemUI>& t);
};

class CheckoutUI : public engine::Behaviour {
 public:
  // Rows 0 … n−1 of the order onto items 0 … n−1 (items that are missing
  // are skipped).
  void SetCheckOutQuote(const SoldierRequirements& order);
  // Every item's check mark hidden.
  void ResetCheckMarks();
  // Item `index`'s check mark shown (no such item: nothing).
  void SetCheckMark(int index);

  static void Reflect(engine::TypeBuilder<CheckoutUI>& t);
  GARRISON_TYPE_NAME(CheckoutUI)

  // Scene data.
  std::vector<CheckoutItemUI> checkoutItemUIs;
};

}  // namespace garrison::soldiers
