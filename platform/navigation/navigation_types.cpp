// Registers the module's component types.
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace engine::navigation {
GARRISON_REGISTER_COMPONENT(NavMeshSurface);
GARRISON_REGISTER_COMPONENT(NavMeshAgent);
}  // namespace engine::navigation
