#pragma once
// The player's movement settings, a data asset:
//   {"type": "PlayerMovementData", "fields": {"defaultMoveSpeed": 6, "minInput": 0.05,
//     "accelerationCurve": [[0, 0, 0, 2], [1, 1, 0, 0]], "rotateTime": 0.15}}
#include "platform/engine/curve.h"
#include "platform/engine/reflect.h"

namespace garrison::player {

class PlayerMovementData : public engine::Asset {
 public:
  PlayerMovementData();

  // Units per second at full acceleration.
  float MoveSpeed() const { return defaultMoveSpeed; }
  // Stick lengths below this keep the character's facing.
  float MinInput() const { return minInput; }
  // Acceleration factor over the stick length 0 … 1 (linear unless the asset says otherwise).
  const engine::AnimationCurve& AccelerationCurve() const { return accelerationCurve; }
  // Seconds of each turn.
  float RotateTime() const { return rotateTime; }

  static void Reflect(engine::TypeBuilder<PlayerMovementData>& t) {
    t.Field("defaultMoveSpeed", &PlayerMovementData::defaultMoveSpeed)
        .Field("minInput", &PlayerMovementData::minInput)
        .Field("accelerationCurve", &PlayerMovementData::accelerationCurve)
        .Field("rotateTime", &PlayerMovementData::rotateTime);
  }
  GARRISON_TYPE_NAME(PlayerMovementData)

  float defaultMoveSpeed = 1;
  float minInput = 0.05f;
  engine::AnimationCurve accelerationCurve;
  float rotateTime = 0.15f;
};

}  // namespace garrison::player
