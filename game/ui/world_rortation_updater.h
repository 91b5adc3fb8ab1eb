#pragma once
// Keeps its object at one world orientation whatever its parent does: every
// frame, after the ordinary per-frame work and the tweens, the world
// rotation becomes the Euler angles `targetRotation` (degrees). A label over
// a soldier stays turned towards the camera's angle as the soldier walks.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace garrison::ui {

class WorldRortationUpdater : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<WorldRortationUpdater>& t) {
    t.Field("targetRotation", &WorldRortationUpdater::targetRotation);
  }
  GARRISON_TYPE_NAME(WorldRortationUpdater)

  engine::Vector3 targetRotation{0, 0, 0};

 protected:
  void LateUpdate() override;
};

}  // namespace garrison::ui
