/*
 * Registers ItemSO so that asset JSON can name it as a type.
 */
#include "game/items/item_so.h"

namespace garrison::items {

GARRISON_REGISTER_ASSET(ItemSO);

}  // namespace garrison::items
