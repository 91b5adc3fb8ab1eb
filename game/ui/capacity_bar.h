#pragma once
// The "{0}/{1}" label over a stack, with a MAX mark.
//
// UpdateBar is the one entry for a change of count; the first matching rule
// acts, then the text is always refreshed:
//   1. current is 0 and `hiding`: the bar fades out;
//   2. current is 1: the bar fades in;
//   3. max is current + 1: the MAX mark fades out;
//   4. current equals max: the MAX mark fades in;
//   5. otherwise only the text changes.
// Only these exact values act: a jump from max to max − 2 leaves MAX shown,
// and one from 0 to 2 does not fade the bar in.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

class CapacityBar : public engine::Behaviour {
 public:
  void UpdateBar(int currentValue, int maxValue, bool hiding);
  // The text becomes "{0}/{1}".
  void UpdateText(int currentValue, int maxValue);

  // Fades of the whole bar (earlier fades of the bar are killed first).
  void Show();
  void Hide();
  // Hidden within 0.01 s (the player's bar starts so).
  void HideImmediately();
  // Fades the MAX mark's alpha to `value` (earlier fades of the mark run on).
  void ChangeMax(float value);
  // The bar's uniform scale to _scaleSize, and back to 1, over _scaleTime.
  engine::tween::Tween Scale();
  engine::tween::Tween DownScale();

  static void Reflect(engine::TypeBuilder<CapacityBar>& t) {
    t.Field("_canvasGroup", &CapacityBar::_canvasGroup).Required()
        .Field("_max", &CapacityBar::_max).Required()
        .Field("_text", &CapacityBar::_text).Required()
        .Field("_fadeTime", &CapacityBar::_fadeTime)
        .Field("_scaleTime", &CapacityBar::_scaleTime)
        .Field("_scaleSize", &CapacityBar::_scaleSize);
  }
  GARRISON_TYPE_NAME(CapacityBar)

 protected:
  // A bar whose data lacks its canvas group, MAX mark or text is reported
  // when it wakes; its methods skip what it lacks.

 private:
  friend struct CapacityBarTesting;  // capacity_bar_testing.h
  void FadeBar(float alpha, float duration);

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _max;
  engine::Ref<engine::ui::Text> _text;
  float _fadeTime = 0;
  float _scaleTime = 0;
  float _scaleSize = 0;
};

}  // namespace garrison::ui
