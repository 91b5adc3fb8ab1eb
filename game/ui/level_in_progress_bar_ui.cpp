/*
 * Switches a level marker between three looks by swapping the icon's sprite and starting or
 * stopping a pulse. The pulse is a pair of endless tweens, one on alpha and one on scale, whose
 * handles are kept so that PulseStop can end them. All three setters go through PulseStop, the
 * active one by way of PulseStart, so no state inherits a running pulse.
 */
#include "game/ui/level_in_progress_bar_ui.h"

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(LevelInProgressBarUI);

void LevelInProgressBarUI::Reflect(engine::TypeBuilder<LevelInProgressBarUI>& t) {
  t.Field("icon", &LevelInProgressBarUI::icon).Required()
      .Field("activeSprite", &LevelInProgressBarUI::activeSprite)
      .Field("inactiveSprite", &LevelInProgressBarUI::inactiveSprite)
      .Field("completedSprite", &LevelInProgressBarUI::completedSprite)
      .Field("pulseDuration", &LevelInProgressBarUI::pulseDuration)
      .Field("minPulseAlpha", &LevelInProgressBarUI::minPulseAlpha)
      .Field("maxPulseAlpha", &LevelInProgressBarUI::maxPulseAlpha)
      .Field("minPulseScale", &LevelInProgressBarUI::minPulseScale)
      .Field("maxPulseScale", &LevelInProgressBarUI::maxPulseScale)
      .Field("pulseEase", &LevelInProgressBarUI::pulseEase);
}

void LevelInProgressBarUI::Awake() {
  if (!icon) return;  // data without one is reported (a declared check)
  // PulseStop returns the icon to this scale; before Awake it would use the default of 1.
  startScale = icon->transform()->localScale();
}

void LevelInProgressBarUI::SetInactive() {
  PulseStop();
  ShowSprite(inactiveSprite);
}

void LevelInProgressBarUI::SetActive() {
  ShowSprite(activeSprite);
  PulseStart();
}

void LevelInProgressBarUI::SetCompleted() {
  PulseStop();
  ShowSprite(completedSprite);
}

void LevelInProgressBarUI::ShowSprite(const std::string& sprite) {
  if (icon) icon->SetSprite(sprite);
}

void LevelInProgressBarUI::PulseStart() {
  // Ends an earlier pulse first, so repeated calls do not leave two pairs of tweens on one icon.
  PulseStop();
  if (!icon) return;
  SetIconAlpha(maxPulseAlpha);
  pulseTween = engine::tween::DoFade(icon.get(), minPulseAlpha, pulseDuration)
                   .SetEase(pulseEase)
                   .SetLoops(-1, engine::tween::LoopType::Yoyo);
  // Alpha starts at its maximum and scale at its minimum, so the icon is brightest when smallest.
  // With 0.5 s each way, a full cycle takes 1 s.
  icon->transform()->SetLocalScale(engine::Vector3(minPulseScale));
  scaleTween = engine::tween::DoScale(icon->transform(), maxPulseScale, pulseDuration)
                   .SetEase(pulseEase)
                   .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void LevelInProgressBarUI::PulseStop() {
  // Each tween is killed before its value is reset, or it would go on overwriting it.
  pulseTween.Kill();
  SetIconAlpha(1);
  scaleTween.Kill();
  if (icon) icon->transform()->SetLocalScale(startScale);
}

float LevelInProgressBarUI::GetIconAlpha() const { return icon ? icon->color().a : 0.0f; }

void LevelInProgressBarUI::SetIconAlpha(float alpha) {
  if (!icon) return;
  engine::Color c = icon->color();
  c.a = alpha;
  icon->SetColor(c);
}

}  // namespace garrison::ui
