/*
 * Both contact callbacks ask one layer test and, if it passes, raise the matching event with the
 * same collider; a null collider fails before its object is read.
 */
#include "game/world/trigger.h"

#include "game/frame/extensions.h"
#include "platform/physics/collider.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(Trigger);

bool Trigger::Relays(const engine::Collider* other) const {
  return other != nullptr && frame::Extensions::Includes(interactionLayer, other->gameObject()->layer());
}

void Trigger::OnTriggerEnter(engine::Collider* other) {
  if (Relays(other)) OnInteractionEnter.Invoke(other);
}

void Trigger::OnTriggerExit(engine::Collider* other) {
  if (Relays(other)) OnInteractionExit.Invoke(other);
}

}  // namespace garrison::world
