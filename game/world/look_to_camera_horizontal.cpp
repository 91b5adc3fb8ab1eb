/*
 * Copies the rotation of the camera cached in Start instead of aiming at its position, so labels
 * stay parallel to the screen.
 */
#include "game/world/look_to_camera_horizontal.h"

#include "platform/engine/transform.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(LookToCameraHorizontal);

void LookToCameraHorizontal::Start() { _camera = engine::cameras::Camera::main(); }

void LookToCameraHorizontal::LateUpdate() {
  if (_camera) transform()->SetRotation(_camera->transform()->rotation());
}

}  // namespace garrison::world
