#include "game/world/bell.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(Bell);

// First cut: no swing yet, the callback comes at once.
void Bell::RingBell(std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

void Bell::Reflect(engine::TypeBuilder<Bell>&) {}

}  // namespace garrison::world
