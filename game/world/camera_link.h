#pragma once
// The points of one camera tour. Unlock pads and tutorial stages hold one
// and call LinkCamera; a link whose _isTransition is off plays nothing.
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"

namespace garrison::world {

class CameraTransitionManager;

class CameraLink : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(CameraTransitionManager* transitionManager);

  // Plays the tour over _transitionObjects when _isTransition is on.
  void LinkCamera();

  static void Reflect(engine::TypeBuilder<CameraLink>& t) {
    t.Field("_transitionObjects", &CameraLink::_transitionObjects).Field("_isTransition", &CameraLink::_isTransition);
  }
  GARRISON_TYPE_NAME(CameraLink)

  // The tour's points in order; the first is where it starts.
  std::vector<engine::Ref<engine::Transform>> _transitionObjects;
  bool _isTransition = false;

 protected:
  void Awake() override;

 private:
  engine::Ref<CameraTransitionManager> _transitionManager;
};

}  // namespace garrison::world
