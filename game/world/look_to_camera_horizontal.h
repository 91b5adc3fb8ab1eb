#pragma once
// Keeps a world-space label facing the screen: after every frame's updates
// the object takes the main camera's rotation (all three axes). The camera
// is the main one found on the first frame; without one the label stays put.
#include "platform/cameras/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::world {

class LookToCameraHorizontal : public engine::Behaviour {
 public:
  GARRISON_TYPE_NAME(LookToCameraHorizontal)

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::cameras::Camera> _camera;
};

}  // namespace garrison::world
