/*
 * Builds one rotation sequence when the object awakes and keeps its handle until the object is
 * destroyed.
 */
#include "game/frame/object_rotate_control.h"

#include "platform/tween/transform_tweens.h"

namespace garrison::frame {

GARRISON_REGISTER_COMPONENT(ObjectRotateControl);

void ObjectRotateControl::Reflect(engine::TypeBuilder<ObjectRotateControl>& t) {
  t.Field("_isLoop", &ObjectRotateControl::_isLoop)
      .Field("_rotateEaseType", &ObjectRotateControl::_rotateEaseType)
      .Field("_rotateValue", &ObjectRotateControl::_rotateValue)
      .Field("_rotateSpeed", &ObjectRotateControl::_rotateSpeed);
}

void ObjectRotateControl::Awake() {
  namespace tw = engine::tween;
  _rotateSequence = tw::NewSequence();
  // _rotateSpeed is a duration, so a larger value turns slower: 360 degrees with 2 gives 180
  // degrees per second under linear ease.
  _rotateSequence.Append(tw::DoRotate(transform(), _rotateValue, _rotateSpeed, tw::RotateMode::Additive)
                             .SetEase(_rotateEaseType));
  if (_isLoop) _rotateSequence.SetLoops(-1, tw::LoopType::Restart);
}

// A looping sequence never ends by itself, so it must be killed before its transform goes away.
void ObjectRotateControl::OnDestroy() { _rotateSequence.Kill(); }

}  // namespace garrison::frame
