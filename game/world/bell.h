#pragma once
// The barracks bell: swings when rung and calls back when the swing ends.
//
// One ring: a half swing out to +_ringOffset degrees about the local z axis,
// _ringTimes full swings from side to side (yoyo, with _ringCurve), a half
// swing back to rest, then the callback: (_ringTimes + 1) x
// _fullAmplitudeDuration in all. A ring asked for while one is swinging
// runs alongside it (the newer one moves the bell) and calls back too.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"

namespace engine {
class Transform;
namespace particles {
class ParticleSystem;
}
}  // namespace engine

namespace garrison::world {

class Bell : public engine::Behaviour {
 public:
  // Rings once; `onComplete` (when given) runs when the bell has come to rest.
  void RingBell(std::function<void()> onComplete);

  // The whole ring, in seconds.
  float RingDuration() const { return (_ringTimes + 1) * _fullAmplitudeDuration; }

  static void Reflect(engine::TypeBuilder<Bell>& t);
  GARRISON_TYPE_NAME(Bell)

  engine::Ref<engine::Transform> _bell;
  float _ringOffset = 15;
  float _fullAmplitudeDuration = 0;
  int _ringTimes = 5;
  engine::tween::Ease _ringCurve = engine::tween::Ease::Linear;
  engine::Ref<engine::particles::ParticleSystem> _particle;

 protected:
  void Awake() override;

 private:
  engine::Vector3 _firstRotation{0, 0, 0};
  engine::Vector3 _secondRotation{0, 0, 0};
};

}  // namespace garrison::world
