#include "game/soldiers/checkout_action_place.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(CheckoutActionPlace);

bool CheckoutActionPlace::TryToRegister(int /*rankIndex*/) { return false; }

}  // namespace garrison::soldiers
