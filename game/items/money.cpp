/*
 * Ties a note's value and trigger to its pile: Init binds the note with the trigger off, and a
 * player's touch passes it on through the stored zone.
 */
#include "game/items/money.h"

#include "game/frame/constants.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"

namespace garrison::items {

void Money::Awake() {
  PooledItem::Awake();
  _currentPrice = referenceType_ ? referenceType_->Price() : 0;
  _trigger = GetComponent<engine::Collider>();
  if (!_trigger) engine::Log::Errorf("{}: _trigger: the note has no collider of its own", name());
}

void Money::Init(world::MoneyZone* zone) {
  _zone = zone;
  _currentPrice = referenceType_ ? referenceType_->Price() : 0;
  ChangeTriggerState(false);
}

void Money::ChangeTriggerState(bool state) {
  if (_trigger) _trigger->SetEnabled(state);
}

void Money::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(frame::ObjectTags::Player) || !_zone) return;
  // The hand-over comes first, while the trigger is still enabled; disabling it afterwards keeps
  // another touch from handing over the same note.
  _zone->TakeMoney(this);
  ChangeTriggerState(false);
}

GARRISON_REGISTER_COMPONENT(Money);

}  // namespace garrison::items
