/*
 * Registers GunItem with the engine; the class is defined in its header.
 */
#include "game/items/gun_item.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(GunItem);

}  // namespace garrison::items
