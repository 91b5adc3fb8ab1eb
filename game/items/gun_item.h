#pragma once
// A gun of the gun storage. Worth nothing; SetPrice is ignored.
#include "game/items/pooled_item.h"

namespace garrison::items {

class GunItem : public PooledItem {
 public:
  static void Reflect(engine::TypeBuilder<GunItem>& t) {
    t.Field<engine::AssetRef<ItemSO>>("referenceType", &GunItem::referenceType_);
  }
  GARRISON_TYPE_NAME(GunItem)

 protected:
  const char* TypeFieldName() const override { return "referenceType"; }
};

}  // namespace garrison::items
