#pragma once
// The checkout that forms departure orders. For now it forms none: no
// soldier is ever registered for retirement.
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class CheckoutActionPlace : public engine::Behaviour {
 public:
  // Whether the current order takes one more soldier of this rank (and
  // counts it). No order is open yet: always false.
  bool TryToRegister(int rankIndex);

  static void Reflect(engine::TypeBuilder<CheckoutActionPlace>&) {}
  GARRISON_TYPE_NAME(CheckoutActionPlace)
};

}  // namespace garrison::soldiers
