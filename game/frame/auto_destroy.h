#pragma once
// Destroys its object a set time after each enable.
#include "platform/engine/reflect.h"

namespace garrison::frame {

class AutoDestroy : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<AutoDestroy>& t) { t.Field("delayInSeconds", &AutoDestroy::delayInSeconds); }
  GARRISON_TYPE_NAME(AutoDestroy)

  // Seconds of game time from enable to destruction.
  float delayInSeconds = 1;

 protected:
  // Every enable asks again; the first destruction that comes due removes
  // the object and the others find it gone.
  void OnEnable() override;
};

}  // namespace garrison::frame
