#pragma once
// A relay on an object with a trigger collider: contacts of colliders whose
// object sits on one of `interactionLayer`'s layers are passed on as two
// events, so a component elsewhere in the hierarchy can react to characters
// entering and leaving the volume. No tag test, no de-duplication, no count:
// two colliders of one character give two enter events.
#include "game/frame/trigger_relay.h"
#include "platform/engine/reflect.h"
#include "platform/physics/layer_mask.h"

namespace engine {
class Collider;
}

namespace garrison::world {

// Relays through frame::TriggerRelay's OnInteractionEnter and OnInteractionExit.
class Trigger : public frame::TriggerRelay {
 public:
  // The layers whose colliders are relayed; empty relays nothing.
  engine::physics::LayerMask interactionLayer;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<Trigger>& t) { t.Field("interactionLayer", &Trigger::interactionLayer); }
  GARRISON_TYPE_NAME(Trigger)

 private:
  bool Relays(const engine::Collider* other) const;
};

}  // namespace garrison::world
