#pragma once
// The goods that stations hand out and take: documents, uniforms, food,
// ammunition and the like. Carries a price of its own (0 until SetPrice).
#include "game/items/pooled_item.h"

namespace garrison::items {

class BaseItem : public PooledItem {
 public:
  int GetPrice() const override { return _currentPrice; }
  void SetPrice(int count) override { _currentPrice = count; }

  static void Reflect(engine::TypeBuilder<BaseItem>& t) {
    t.Field<engine::AssetRef<ItemSO>>("_referenceType", &BaseItem::referenceType_);
  }
  GARRISON_TYPE_NAME(BaseItem)

 protected:
  const char* TypeFieldName() const override { return "_referenceType"; }

 private:
  int _currentPrice = 0;
};

}  // namespace garrison::items
