/*
 * Sets the world rotation in LateUpdate, so any turn made earlier in the frame is overridden.
 */
#include "game/ui/world_rortation_updater.h"

#include "platform/engine/transform.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(WorldRortationUpdater);

void WorldRortationUpdater::LateUpdate() { transform()->SetRotation(engine::EulerToQuaternion(targetRotation)); }

}  // namespace garrison::ui
