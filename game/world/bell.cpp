/*
 * Builds every ring as a tween sequence of its own and keeps no record of it, so overlapping rings
 * each reach their own callback. Awake turns the offset into the two end angles, so it must run
 * before RingBell, and changing _ringOffset later has no effect. The particle plays even when
 * there is no bell to swing.
 */
#include "game/world/bell.h"

#include <utility>

#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(Bell);

void Bell::Reflect(engine::TypeBuilder<Bell>& t) {
  t.Field("_bell", &Bell::_bell)
      .Field("_ringOffset", &Bell::_ringOffset)
      .Field("_fullAmplitudeDuration", &Bell::_fullAmplitudeDuration)
      .Field("_ringTimes", &Bell::_ringTimes)
      .Field("_ringCurve", &Bell::_ringCurve)
      .Field("_particle", &Bell::_particle);
}

void Bell::Awake() {
  _firstRotation = {0, 0, _ringOffset};
  _secondRotation = {0, 0, -_ringOffset};
}

void Bell::RingBell(std::function<void()> onComplete) {
  if (_particle) _particle->Play();
  const float swing = _fullAmplitudeDuration;
  engine::tween::Sequence ring = engine::tween::NewSequence();
  if (engine::Transform* bell = _bell.get()) {
    // With 5 swings of 0.3 seconds this takes 0.15 + 1.5 + 0.15 = 1.8 seconds, the same as
    // RingDuration.
    ring.Append(engine::tween::DoLocalRotate(bell, _firstRotation, swing * 0.5f))
        .Append(engine::tween::DoLocalRotate(bell, _secondRotation, swing)
                    .SetEase(_ringCurve)
                    .SetLoops(_ringTimes, engine::tween::LoopType::Yoyo))
        .Append(engine::tween::DoLocalRotate(bell, engine::vec::zero, swing * 0.5f));
  } else {
    // Nothing to swing: the callers still hear back after a ring's time.
    ring.AppendInterval(RingDuration());
  }
  // An empty function is left out, as calling one would throw.
  if (onComplete) ring.AppendCallback(std::move(onComplete));
}

}  // namespace garrison::world
