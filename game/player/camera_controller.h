#pragma once
// The player camera: a virtual camera that follows the player, zoomed in
// while the player is inside a building and out again once the player has
// left the last one.
//
// ChangeOrthoSizeToInner(inside, building) keeps the buildings the player is
// in (entry order, one entry each). Entering, and leaving the last one,
// restarts the zoom routine: it waits blendDelay seconds, then tweens the
// virtual camera's orthographic size to insideOthoSize or outsideOthoSize
// over blendTime (the default ease). A restart stops the routine, not a
// tween it already started.
#include <vector>

#include "platform/cameras/camera.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace garrison::player {

class CameraController : public engine::Behaviour {
 public:
  // The main camera, the default camera as the active one, no building.
  void Init();
  // The active virtual camera follows `target`.
  void SetCameraTarget(engine::Transform* target);
  void ChangeOrthoSizeToInner(bool inside, const engine::Object* building);

  engine::Transform* CameraTarget() const { return followTarget.get(); }
  engine::cameras::Camera* MainCamera() const { return mainCamera.get(); }
  engine::cameras::VirtualCamera* ActiveCamera() const { return activeCamera.get(); }
  engine::cameras::VirtualCamera* DefaultCamera() const { return defaultCamera.get(); }
  // The tween of the last zoom that started (empty before the first).
  const engine::tween::Tween& ZoomTween() const { return zoomTween_; }

  static void Reflect(engine::TypeBuilder<CameraController>& t) {
    t.Field("defaultCamera", &CameraController::defaultCamera)
        .Field("insideOthoSize", &CameraController::insideOthoSize)
        .Field("outsideOthoSize", &CameraController::outsideOthoSize)
        .Field("blendTime", &CameraController::blendTime)
        .Field("blendDelay", &CameraController::blendDelay);
  }
  GARRISON_TYPE_NAME(CameraController)

 protected:
  // A missing defaultCamera is reported naming the object and field; the
  // controller then keeps its bookkeeping but moves no camera.
  void Awake() override;

 private:
  friend struct CameraControllerTesting;  // camera_controller_testing.h
  engine::Routine ChangeOrthoSize(bool inside);

  engine::Ref<engine::cameras::VirtualCamera> defaultCamera;
  float insideOthoSize = 0;
  float outsideOthoSize = 0;
  float blendTime = 0;
  float blendDelay = 0;

  engine::Ref<engine::cameras::Camera> mainCamera;
  engine::Ref<engine::cameras::VirtualCamera> activeCamera;
  engine::Ref<engine::Transform> followTarget;
  engine::RoutineHandle orthoCoroutine;
  std::vector<engine::Ref<engine::Object>> insideEnters;
  engine::tween::Tween zoomTween_;
};

}  // namespace garrison::player
