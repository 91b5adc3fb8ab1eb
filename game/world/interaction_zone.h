#pragma once
// The visible ring (floor marker) of a walk-on pad: grows when a character
// steps on, shrinks when it leaves. It keeps no count of characters; callers
// decide when to call. Every call starts from the scale reached so far, so a
// quick enter-leave-enter reverses smoothly.
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"

namespace garrison::world {

class InteractionZone : public engine::Behaviour {
 public:
  // One scale tween: to (1, 1, 1) * Strength (an absolute scale) over
  // Duration seconds with Ease.
  struct DirectionAnimation {
    float Strength = 0;
    float Duration = 0;
    engine::tween::Ease Ease = engine::tween::Ease::Linear;

    static void Reflect(engine::TypeBuilder<DirectionAnimation>& t) {
      t.Field("Strength", &DirectionAnimation::Strength)
          .Field("Duration", &DirectionAnimation::Duration)
          .Field("Ease", &DirectionAnimation::Ease);
    }
  };

  // Stop the ring's running tweens where they are, then tween to the preset.
  void Increase();
  void Decrease();
  // Grow, then shrink, as one sequence.
  void Impulse();

  static void Reflect(engine::TypeBuilder<InteractionZone>& t) {
    t.Field("_increasePreset", &InteractionZone::_increasePreset)
        .Field("_decreasePreset", &InteractionZone::_decreasePreset);
  }
  GARRISON_TYPE_NAME(InteractionZone)

  DirectionAnimation _increasePreset;
  DirectionAnimation _decreasePreset;

 private:
  void Play(const DirectionAnimation& preset);
};

}  // namespace garrison::world
