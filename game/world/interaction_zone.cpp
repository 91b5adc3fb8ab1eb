/*
 * Scales the object's transform to a preset; growing, shrinking and pulsing each first kill the
 * tweens running on that transform, so an old tween can't pull against the new one.
 */
#include "game/world/interaction_zone.h"

#include "platform/tween/transform_tweens.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(InteractionZone);

namespace {

engine::tween::Tween ScaleTo(engine::Transform* ring, const InteractionZone::DirectionAnimation& preset) {
  return engine::tween::DoScale(ring, engine::Vector3(1, 1, 1) * preset.Strength, preset.Duration)
      .SetEase(preset.Ease);
}

}  // namespace

void InteractionZone::Play(const DirectionAnimation& preset) {
  engine::tween::KillTweensOf(transform());
  ScaleTo(transform(), preset);
}

void InteractionZone::Increase() { Play(_increasePreset); }

void InteractionZone::Decrease() { Play(_decreasePreset); }

void InteractionZone::Impulse() {
  engine::tween::KillTweensOf(transform());
  // Both steps aim at absolute scales, so a ring already at the increase scale holds still for
  // that preset's Duration before shrinking.
  engine::tween::NewSequence().Append(ScaleTo(transform(), _increasePreset)).Append(ScaleTo(transform(), _decreasePreset));
}

}  // namespace garrison::world
