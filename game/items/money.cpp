#include "game/items/money.h"

#include "game/world/money_zone.h"

#include "platform/engine/log.h"

namespace garrison::items {

namespace {
Money::TakeMoneyHandler& Handler() {
  static Money::TakeMoneyHandler handler;
  return handler;
}
}  // namespace

void Money::SetTakeMoneyHandler(TakeMoneyHandler handler) { Handler() = std::move(handler); }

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
  if (!other || !other->CompareTag(_playerTag) || !_zone) return;
  // A test may stand in for the pile; otherwise the note's own pile takes it.
  if (const auto& handler = Handler())
    handler(*_zone, *this);
  else
    _zone->TakeMoney(this);
  ChangeTriggerState(false);
}

GARRISON_REGISTER_COMPONENT(Money);

}  // namespace garrison::items
