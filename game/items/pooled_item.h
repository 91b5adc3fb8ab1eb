#pragma once
// What the item kinds share: a pooled behaviour with a type, the type's
// height, no price of its own, no pick-up trigger, and a despawn to the pool.
#include "game/items/item_so.h"
#include "game/items/stack_item.h"
#include "platform/engine/reflect.h"

namespace garrison::items {

class PooledItem : public engine::Behaviour, public IStackItem {
 public:
  const ItemSO* ReferenceType() const override { return referenceType_.get(); }
  engine::Transform* Transform() const override { return transform(); }
  // The type's height; 0 for an item whose template has no type (reported in Awake).
  float Height() const override { return referenceType_ ? referenceType_->Height() : 0.0f; }
  int GetPrice() const override { return 0; }
  void SetPrice(int /*count*/) override {}
  void Rotate(bool /*onHand*/) override {}
  // Ends the item's tweens, gives it back to the physics bodies and parks it in the pool.
  void Despawn() override;
  void ChangeTriggerState(bool /*state*/) override {}

  void SetReferenceType(engine::AssetRef<ItemSO> type) { referenceType_ = std::move(type); }

 protected:
  // An item without a type logs "<object>: <field> is not set".
  void Awake() override;
  // The scene field that holds the type ("_referenceType" or "referenceType").
  virtual const char* TypeFieldName() const = 0;

  engine::AssetRef<ItemSO> referenceType_;
};

}  // namespace garrison::items
