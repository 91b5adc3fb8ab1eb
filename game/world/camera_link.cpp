/*
 * Checks its tour points on waking and, when asked, passes them to the injected
 * CameraTransitionManager, which plays the tour. Awake only reports missing points and leaves the
 * link on; the manager itself drops unset points and refuses an empty list. With _isTransition
 * off, neither step does or reports anything.
 */
#include "game/world/camera_link.h"

#include "game/world/camera_transition_manager.h"
#include "platform/engine/log.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(CameraLink);

void CameraLink::Inject(engine::di::Context& context) { context.Call(this, &CameraLink::Construct); }

void CameraLink::Construct(CameraTransitionManager* transitionManager) { _transitionManager = transitionManager; }

void CameraLink::Awake() {
  if (!_isTransition) return;
  if (_transitionObjects.empty()) {
    engine::Log::Errorf("{}: _transitionObjects is empty; the camera tour has no point to show", name());
    return;
  }
  for (std::size_t i = 0; i < _transitionObjects.size(); ++i)
    if (!_transitionObjects[i]) engine::Log::Errorf("{}: _transitionObjects[{}] is not set; the tour skips it", name(), i);
}

void CameraLink::LinkCamera() {
  if (!_isTransition) return;
  if (!_transitionManager) {
    engine::Log::Errorf("{}: no camera transition manager; the tour is skipped", name());
    return;
  }
  _transitionManager->ChangeToUnZoomView(_transitionObjects);
}

}  // namespace garrison::world
