#include "game/items/pooled_item.h"

#include "platform/engine/log.h"
#include "platform/physics/body.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/tween.h"

namespace garrison::items {

void PooledItem::Awake() {
  if (!referenceType_) engine::Log::Errorf("{}: {} is not set", name(), TypeFieldName());
}

void PooledItem::Despawn() {
  // The pool ends the tweens too; ending them first keeps a pending jump's
  // landing from running on a parked item whatever the pool does later.
  engine::tween::KillTweensOf(transform());
  engine::physics::SetDetachedFromBody(gameObject(), false);
  engine::pool::Despawn(gameObject());
}

}  // namespace garrison::items
