/*
 * Turns building entries and exits into zooms of a virtual camera. Each call updates the list of
 * occupied buildings first and then decides whether to restart the delayed routine that starts the
 * tween. Init has to run before a target is set, because the active camera is empty until then and
 * the target would only be stored.
 */
#include "game/player/camera_controller.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(CameraController);

void CameraController::Awake() {
  if (!defaultCamera) engine::Log::Errorf("{}: defaultCamera is not set; the camera will neither follow nor zoom", name());
}

void CameraController::Init() {
  mainCamera = engine::cameras::Camera::main();
  activeCamera = defaultCamera;
  insideEnters.clear();
}

void CameraController::SetCameraTarget(engine::Transform* target) {
  followTarget = target;
  if (engine::cameras::VirtualCamera* cam = activeCamera.get()) cam->SetFollow(target);
}


void CameraController::ChangeOrthoSizeToInner(bool inside, const engine::Object* building) {
  // A building destroyed while the player stood in it no longer holds the player.
  std::erase_if(insideEnters, [](const engine::Ref<engine::Object>& b) { return !b; });
  auto it = std::find_if(insideEnters.begin(), insideEnters.end(),
                         [building](const engine::Ref<engine::Object>& b) { return b.get() == building; });
  // A repeated entry or an unmatched exit leaves the list as it is. Entering with a null building
  // adds no entry but still zooms in below.
  if (it != insideEnters.end() && !inside)
    insideEnters.erase(it);
  else if (it == insideEnters.end() && inside && building)
    insideEnters.emplace_back(const_cast<engine::Object*>(building));

  if (!inside && !insideEnters.empty()) return;  // still inside another building

  StopRoutine(orthoCoroutine);
  orthoCoroutine = StartRoutine(ChangeOrthoSize(inside));
}

engine::Routine CameraController::ChangeOrthoSize(bool inside) {
  co_await engine::WaitForSeconds(blendDelay);
  // Looked up after the delay, since the camera may have been destroyed during the wait.
  engine::cameras::VirtualCamera* cam = defaultCamera.get();
  if (!cam) co_return;
  // The tween outlives this routine, so its callbacks hold a Ref they can test instead of the raw
  // pointer.
  engine::Ref<engine::cameras::VirtualCamera> ref(cam);
  zoomTween_ = engine::tween::To([ref] { return ref ? ref->orthographicSize() : 0.0f; },
                                 [ref](float size) {
                                   if (ref) ref->SetOrthographicSize(size);
                                 },
                                 inside ? insideOthoSize : outsideOthoSize, blendTime);
  zoomTween_.SetTarget(cam).SetLink(cam);
}

}  // namespace garrison::player
