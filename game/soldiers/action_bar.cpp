/*
 * Animates the bar by starting tweens on its canvas group, images and transform, while fill and
 * icon are set at once. Fades of the whole bar share one helper, so the latest call decides
 * whether the bar ends visible. References left unset are skipped.
 */
#include "game/soldiers/action_bar.h"

#include "platform/engine/log.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(ActionBar);

namespace {
constexpr float kImmediateFade = 0.01f;
}

void ActionBar::Reflect(engine::TypeBuilder<ActionBar>& t) {
  t.Field("_canvasGroup", &ActionBar::_canvasGroup).Required()
      .Field("_fill", &ActionBar::_fill).Required()
      .Field("_icon", &ActionBar::_icon)
      .Field("_max", &ActionBar::_max)
      .Field("_restriction", &ActionBar::_restriction)
      .Field("_fadeTime", &ActionBar::_fadeTime)
      .Field("_scaleTime", &ActionBar::_scaleTime)
      .Field("_scaleSize", &ActionBar::_scaleSize);
}

void ActionBar::FadeBar(float alpha, float duration) {
  engine::ui::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  // Without the kill, a Hide called soon after Show would leave two tweens writing the same alpha.
  engine::tween::KillTweensOf(group);
  engine::tween::DoFade(group, alpha, duration);
}

void ActionBar::Show() { FadeBar(1, _fadeTime); }
void ActionBar::Hide() { FadeBar(0, _fadeTime); }
void ActionBar::HideImmediately() { FadeBar(0, kImmediateFade); }

void ActionBar::UpdateBar(float value) {
  // The value goes through unclamped, so callers keep it within 0 and 1.
  if (_fill) _fill->SetFillAmount(value);
}

void ActionBar::ChangeRestriction(float alpha) {
  if (_restriction) engine::tween::DoFade(_restriction.get(), alpha, _fadeTime);
}

void ActionBar::ChangeMax(float alpha) {
  if (_max) engine::tween::DoFade(_max.get(), alpha, _fadeTime);
}

void ActionBar::SetIcon(const std::string& sprite) {
  if (_icon) _icon->SetSprite(sprite);
}

engine::tween::Tween ActionBar::Scale() { return engine::tween::DoScale(transform(), _scaleSize, _scaleTime); }
engine::tween::Tween ActionBar::DownScale() { return engine::tween::DoScale(transform(), 1.0f, _scaleTime); }

// The second yoyo loop runs the first backwards, so the bar returns to the scale it started from
// after 2 * _scaleTime: 0.2 s each way makes 0.4 s.
void ActionBar::Bounce() {
  engine::tween::DoScale(transform(), _scaleSize, _scaleTime)
      .SetLoops(2, engine::tween::LoopType::Yoyo)
      .SetEase(engine::tween::Ease::InOutSine);
}

}  // namespace garrison::soldiers
