/*
 * Registers ObjectIdentifierSO with the engine as an asset type.
 */
#include "game/world/object_identifier_so.h"

namespace garrison::world {

GARRISON_REGISTER_ASSET(ObjectIdentifierSO);

}  // namespace garrison::world
