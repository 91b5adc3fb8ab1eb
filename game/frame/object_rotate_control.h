#pragma once
// Turns its object by a set amount over a set time, once or looping, on top
// of any other rotation the object gets.
#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace garrison::frame {

class ObjectRotateControl : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<ObjectRotateControl>& t);
  GARRISON_TYPE_NAME(ObjectRotateControl)

  const engine::tween::Sequence& rotateSequence() const { return _rotateSequence; }

 protected:
  // Builds and starts the sequence: one additive rotation by _rotateValue
  // over _rotateSpeed seconds (turns beyond 360 degrees included), eased;
  // looped for ever, restarting each pass, when _isLoop is set.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _isLoop = false;
  engine::tween::Ease _rotateEaseType = engine::tween::Ease::Linear;
  engine::Vector3 _rotateValue{0, 0, 0};  // Euler degrees
  float _rotateSpeed = 0;                 // seconds per pass
  engine::tween::Sequence _rotateSequence;
};

}  // namespace garrison::frame
