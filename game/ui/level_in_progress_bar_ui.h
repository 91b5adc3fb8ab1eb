#pragma once
// One marker of the level row: inactive, active (its icon pulses in alpha
// and scale) or completed, each with its own sprite.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace garrison::ui {

class LevelInProgressBarUI : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<LevelInProgressBarUI>& t);
  GARRISON_TYPE_NAME(LevelInProgressBarUI)

  void SetInactive();
  void SetActive();
  void SetCompleted();
  void PulseStart();
  void PulseStop();
  float GetIconAlpha() const;
  void SetIconAlpha(float alpha);
  bool IsPulsing() const { return pulseTween.IsActive() || scaleTween.IsActive(); }

  // Scene data.
  engine::Ref<engine::ui::Image> icon;
  std::string activeSprite;
  std::string inactiveSprite;
  std::string completedSprite;
  // Half the period of the pulse, in seconds.
  float pulseDuration = 0.5f;
  float minPulseAlpha = 0.5f;
  float maxPulseAlpha = 1;
  float minPulseScale = 0.9f;
  float maxPulseScale = 1.1f;
  engine::tween::Ease pulseEase = engine::tween::Ease::InOutCirc;

 protected:
  void Awake() override;

 private:
  void ShowSprite(const std::string& sprite);

  engine::tween::Tween pulseTween;
  engine::tween::Tween scaleTween;
  engine::Vector3 startScale{1, 1, 1};
};

}  // namespace garrison::ui
