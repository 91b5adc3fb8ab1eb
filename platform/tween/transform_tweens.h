#pragma once
// Tweens of a transform's position, rotation and scale. Each has the
// transform as its target (KillTweensOf(transform) ends them) and reads its
// start value when it starts, after its delay. A null transform logs an error
// and gives an empty handle.
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace engine::tween {

// ---- moves (world position, local position, one axis of either)
Tween DoMove(Transform* t, const Vector3& end, float duration);
Tween DoMoveX(Transform* t, float end, float duration);
Tween DoMoveY(Transform* t, float end, float duration);
Tween DoMoveZ(Transform* t, float end, float duration);
Tween DoLocalMove(Transform* t, const Vector3& end, float duration);
Tween DoLocalMoveX(Transform* t, float end, float duration);
Tween DoLocalMoveY(Transform* t, float end, float duration);
Tween DoLocalMoveZ(Transform* t, float end, float duration);

// ---- jumps: `jumps` equal arcs of `height` (along world up, or the parent's
// up for local jumps) on the way to `end`. The arcs follow time; the ease
// shapes the travel from start to end. At the end the height is 0 again.
Tween DoJump(Transform* t, const Vector3& end, float height, int jumps, float duration);
Tween DoLocalJump(Transform* t, const Vector3& end, float height, int jumps, float duration);

// ---- rotations
enum class RotateMode {
  Fast,           // to the Euler angles by the shortest way
  FastBeyond360,  // through the Euler angles themselves: from 0 to 720 turns twice
  Additive        // by the angles, on top of whatever else turns the object
};
Tween DoRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform* t, const Quaternion& end, float duration);
Tween DoLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
// Turns the object so +Z looks at `point` (the point as it is when the tween starts).
Tween DoLookAt(Transform* t, const Vector3& point, float duration, const Vector3& up = vec::up);

// ---- local scale
Tween DoScale(Transform* t, float uniform, float duration);
Tween DoScale(Transform* t, const Vector3& end, float duration);

// ---- shakes of the local position, rotation (degrees) or scale around the
// start value, back at it when done. `vibrato`: shakes per second; randomness
// 0 … 180: how far each shake turns away from straight back (0 shakes to and
// fro along one line); `snapping` rounds the values to whole numbers;
// `fadeOut` makes the shakes die down towards the end. Directions come from
// the tween manager's seedable random stream when the shake is made. Shakes
// are linear in time unless given an ease.
Tween DoShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DoShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DoShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

}  // namespace engine::tween

GARRISON_ENUM_NAMES(engine::tween::RotateMode,
                    {"Fast", engine::tween::RotateMode::Fast},
                    {"FastBeyond360", engine::tween::RotateMode::FastBeyond360},
                    {"Additive", engine::tween::RotateMode::Additive});
