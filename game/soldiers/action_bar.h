#pragma once
// A small world-space progress bar with an icon, a fill, a restriction
// overlay and a "max" mark, faded in and out through its canvas group. The
// soldier's ActionController drives one over each soldier; hold zones and
// other stations drive their own.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::soldiers {

class ActionBar : public engine::Behaviour {
 public:
  // Fades of the whole bar; running fades of the bar are killed first.
  void Show();
  void Hide();
  // Hidden within 0.01 s.
  void HideImmediately();
  // Fill amount, 0..1.
  void UpdateBar(float value);
  // Fade the restriction overlay or the "max" mark to `alpha` over _fadeTime
  // (earlier fades of them run on).
  void ChangeRestriction(float alpha);
  void ChangeMax(float alpha);
  void SetIcon(const std::string& sprite);
  // Uniform scale to _scaleSize, back to 1, and there and back twice.
  engine::tween::Tween Scale();
  engine::tween::Tween DownScale();
  void Bounce();

  float FadeTime() const { return _fadeTime; }
  float ScaleTime() const { return _scaleTime; }
  engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
  engine::ui::Image* Fill() const { return _fill.get(); }
  engine::ui::Image* Icon() const { return _icon.get(); }

  static void Reflect(engine::TypeBuilder<ActionBar>& t);
  GARRISON_TYPE_NAME(ActionBar)

  // Scene data.
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _fill;
  engine::Ref<engine::ui::Image> _icon;
  engine::Ref<engine::ui::Image> _max;
  engine::Ref<engine::ui::Image> _restriction;
  float _fadeTime = 0;
  float _scaleTime = 0;
  float _scaleSize = 1;

 private:
  void FadeBar(float alpha, float duration);
};

}  // namespace garrison::soldiers
