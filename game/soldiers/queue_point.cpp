/*
 * Hands the slot's whole game object back to the pool, not just this component.
 */
#include "game/soldiers/queue_point.h"

#include "platform/pool/object_pool.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(QueuePoint);

void QueuePoint::Despawn() { engine::pool::Despawn(gameObject()); }

}  // namespace garrison::soldiers
