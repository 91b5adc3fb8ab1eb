#pragma once
// The coin burst of the end screens: ten coin images pop out around a point
// of the HUD canvas, then fly into the coins counter's icon one frame apart.
// Radii and speeds are given for a screen 1080 pixels wide and scale with
// the screen's width. Bursts are independent: a second one runs beside the
// first.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace engine {
class Transform;
}

namespace garrison::ui {

class CoinsAnimator : public engine::Behaviour {
 public:
  static constexpr int kCoinsPerBurst = 10;
  static constexpr float kReferenceScreenWidth = 1080.0f;

  // Starts a burst at `spawnPosition` (a position on the target's canvas);
  // `onComplete` (may be empty) runs once, after the last coin arrived.
  void Animate(const engine::Vector3& spawnPosition, std::function<void()> onComplete);

  // Screen width in pixels / 1080.
  static float GetScreenWidthCoefficient();

  static void Reflect(engine::TypeBuilder<CoinsAnimator>& t);
  GARRISON_TYPE_NAME(CoinsAnimator)

  // Scene data (no code defaults). A missing coinPrefab is reported when the
  // animator wakes (a declared check); bursts then only run their completion.
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> coinPrefab;
  float delayBeforeAnimate = 0;  // real time
  float popUpRadius = 0;
  float popUpTime = 0;
  engine::tween::Ease popUpEase = engine::tween::Ease::Linear;
  float moveSpeed = 0;
  float moveDelay = 0;
  engine::tween::Ease moveEase = engine::tween::Ease::Linear;
  engine::Vector2 pupUpScaleFromTo{0, 1};
  engine::tween::Ease popIpScaleEase = engine::tween::Ease::Linear;

 private:
  engine::Routine Burst(engine::Vector3 spawnPosition, std::function<void()> onComplete);
  engine::Routine Coin(engine::Ref<engine::Transform> coin, int frames, engine::Vector3 spawnPosition);
};

}  // namespace garrison::ui
