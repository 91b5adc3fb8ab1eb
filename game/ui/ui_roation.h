#pragma once
// Spins its object for ever about its local z axis at `rotationSpeed`
// degrees a second: enabling starts one linear turn by that many degrees a
// second from the current angles, looping, each pass going on from where the
// last one ended; disabling kills every tween of the object's transform.
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::ui {

class UIRoation : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<UIRoation>& t) { t.Field("rotationSpeed", &UIRoation::rotationSpeed); }
  GARRISON_TYPE_NAME(UIRoation)

  float rotationSpeed = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace garrison::ui
