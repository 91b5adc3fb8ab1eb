/*
 * Registers the component and starts its particle effects; an unset one is skipped silently.
 */
#include "game/world/object_vfx_controller.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(ObjectVFXController);

void ObjectVFXController::PlayOpenEffects() {
  if (_openVFX) _openVFX->Play();
}

void ObjectVFXController::PlayUpgradeEffects() {
  if (_upgradeVFX) _upgradeVFX->Play();
}

}  // namespace garrison::world
