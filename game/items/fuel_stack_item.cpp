/*
 * Registers FuelStackItem with the engine; the class is defined in its header.
 */
#include "game/items/fuel_stack_item.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(FuelStackItem);

}  // namespace garrison::items
