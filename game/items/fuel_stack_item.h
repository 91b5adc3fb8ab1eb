#pragma once
// A fuel canister of the fuel storages. Worth nothing; SetPrice is ignored.
#include "game/items/pooled_item.h"

namespace garrison::items {

class FuelStackItem : public PooledItem {
 public:
  static void Reflect(engine::TypeBuilder<FuelStackItem>& t) {
    t.Field<engine::AssetRef<ItemSO>>("referenceType", &FuelStackItem::referenceType_);
  }
  GARRISON_TYPE_NAME(FuelStackItem)

 protected:
  const char* TypeFieldName() const override { return "referenceType"; }
};

}  // namespace garrison::items
