#pragma once
// The barracks bell: swings when rung and calls back when the swing ends.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::world {

class Bell : public engine::Behaviour {
 public:
  void RingBell(std::function<void()> onComplete);

  static void Reflect(engine::TypeBuilder<Bell>& t);
  GARRISON_TYPE_NAME(Bell)
};

}  // namespace garrison::world
