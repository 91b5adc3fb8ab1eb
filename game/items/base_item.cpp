/*
 * Registers BaseItem with the engine; its behaviour is inline in the header.
 */
#include "game/items/base_item.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(BaseItem);

}  // namespace garrison::items
