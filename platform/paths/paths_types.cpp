// Registers the module's component types.
#include "platform/paths/curve_path.h"

namespace engine::paths {
GARRISON_REGISTER_COMPONENT(CurvePath);
}  // namespace engine::paths
