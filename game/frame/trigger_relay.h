#pragma once
// What a trigger pad passes on: a contact beginning and ending, with the
// other collider. The world's Trigger is one; a component below the world
// (a label over a soldier) takes its pad as a TriggerRelay, so it need not
// know the pads.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Collider;
}

namespace garrison::frame {

class TriggerRelay : public engine::Behaviour {
 public:
  engine::Event<engine::Collider*> OnInteractionEnter;
  engine::Event<engine::Collider*> OnInteractionExit;
};

}  // namespace garrison::frame
