/*
 * Turns a change of count into alpha fades of the bar and of its MAX mark, then rewrites the
 * label. Each fade method does nothing if its part is unset, so UpdateBar works on a partly wired
 * bar.
 */
#include "game/ui/capacity_bar.h"

#include <fmt/format.h>

#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"

namespace garrison::ui {

namespace {
constexpr float kImmediateFade = 0.01f;
}

void CapacityBar::UpdateBar(int currentValue, int maxValue, bool hiding) {
  // The order decides where rules overlap: 1 of 1 shows the bar and never reaches the MAX rule,
  // while 0 of 0 without hiding counts as full and fades MAX in.
  if (currentValue == 0 && hiding)
    Hide();
  else if (currentValue == 1)
    Show();
  else if (maxValue == currentValue + 1)
    ChangeMax(0);
  else if (currentValue == maxValue)
    ChangeMax(1);
  UpdateText(currentValue, maxValue);
}

void CapacityBar::UpdateText(int currentValue, int maxValue) {
  if (_text) _text->SetText(fmt::format("{}/{}", currentValue, maxValue));
}

void CapacityBar::FadeBar(float alpha, float duration) {
  engine::ui::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  // Otherwise an unfinished Show and a new Hide would both write the same alpha.
  engine::tween::KillTweensOf(group);
  engine::tween::DoFade(group, alpha, duration);
}

void CapacityBar::Show() { FadeBar(1, _fadeTime); }
void CapacityBar::Hide() { FadeBar(0, _fadeTime); }
void CapacityBar::HideImmediately() { FadeBar(0, kImmediateFade); }

void CapacityBar::ChangeMax(float value) {
  if (_max) engine::tween::DoFade(_max.get(), value, _fadeTime);
}

engine::tween::Tween CapacityBar::Scale() { return engine::tween::DoScale(transform(), _scaleSize, _scaleTime); }
engine::tween::Tween CapacityBar::DownScale() { return engine::tween::DoScale(transform(), 1.0f, _scaleTime); }

GARRISON_REGISTER_COMPONENT(CapacityBar);

}  // namespace garrison::ui
