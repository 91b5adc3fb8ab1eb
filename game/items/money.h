#pragma once
// A bank note: an item bound to one money pile, worth its type's price each
// time a pile binds it, collectable by the player once its jump onto the
// pile has landed.
//
// Its trigger is off from Init until the stack switches it on when the jump
// lands, on while the note lies on the pile, and off again from the moment
// the player touches it.
#include <string>

#include "game/items/pooled_item.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"

namespace garrison::world {
class MoneyZone;
}

namespace garrison::items {

class Money : public PooledItem {
 public:
  // Called by the pile right after it takes the note from the pool: binds the
  // note to the pile, resets its value to the type's price (a pooled note
  // keeps a merged value otherwise) and switches its trigger off.
  void Init(world::MoneyZone* zone);

  int GetPrice() const override { return _currentPrice; }
  void SetPrice(int count) override { _currentPrice = count; }
  // Enables or disables _trigger.
  void ChangeTriggerState(bool state) override;

  // A collider tagged "Player" entering the trigger of a bound note hands the
  // note to its pile, then switches the trigger off; anything else is ignored.
  void OnTriggerEnter(engine::Collider* other) override;

  world::MoneyZone* zone() const { return _zone; }
  engine::Collider* trigger() const { return _trigger.get(); }

  static void Reflect(engine::TypeBuilder<Money>& t) {
    t.Field<engine::AssetRef<ItemSO>>("_referenceType", &Money::referenceType_);
  }
  GARRISON_TYPE_NAME(Money)

 protected:
  // First creation: the type's price and the note's own trigger collider.
  void Awake() override;
  const char* TypeFieldName() const override { return "_referenceType"; }

 private:
  int _currentPrice = 0;
  // Owned by the scene; the pile outlives the notes it binds (they are its children).
  world::MoneyZone* _zone = nullptr;
  engine::Ref<engine::Collider> _trigger;
};

}  // namespace garrison::items
