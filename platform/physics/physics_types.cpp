// Registers the module's component types, bases first (a derived type's
// registration looks its base up).
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

namespace engine {

GARRISON_REGISTER_COMPONENT(Collider);
GARRISON_REGISTER_COMPONENT(BoxCollider);
GARRISON_REGISTER_COMPONENT(SphereCollider);
GARRISON_REGISTER_COMPONENT(CapsuleCollider);
GARRISON_REGISTER_COMPONENT(CharacterController);
GARRISON_REGISTER_COMPONENT(KinematicBody);

}  // namespace engine
