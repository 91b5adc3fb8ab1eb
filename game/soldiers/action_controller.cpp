/*
 * Passes a soldier's activity on to its bar: show, fill, hide, and a change of scale for yelling.
 * Showing and instant hiding tween the bar's canvas group directly, the same target that the bar's
 * own fades use, so each kills what runs there first. The scale for yelling has its own stored
 * tween. Without a bar every operation does nothing.
 */
#include "game/soldiers/action_controller.h"

#include "game/soldiers/action_bar.h"
#include "game/soldiers/stay_point.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(ActionController);

namespace {
constexpr float kImmediateFade = 0.01f;
}

void ActionController::Reflect(engine::TypeBuilder<ActionController>& t) {
  t.Field("yelledOnActionBarScale", &ActionController::yelledOnActionBarScale)
      .Field("regularOnActionBarScale", &ActionController::regularOnActionBarScale)
      .Field("scaleDuration", &ActionController::scaleDuration)
      .Field("_actionBar", &ActionController::_actionBar).Required()
      .Field("_extraObjectOffset", &ActionController::_extraObjectOffset)
      .Field("_actionTime", &ActionController::_actionTime)
      .Field("_aloneActionKoef", &ActionController::_aloneActionKoef)
      .Field("_motivatedActionKoef", &ActionController::_motivatedActionKoef)
      .Field("_defaultAgentSpeed", &ActionController::_defaultAgentSpeed)
      .Field("_waitActionDelay", &ActionController::_waitActionDelay);
}

void ActionController::Awake() {
  if (!_actionBar) return;
  // Emptied before the fade, so no authored fill amount stays on the bar for the first activity.
  _actionBar->UpdateBar(0);
  HideImmediately();
}

void ActionController::ShowProgressBar(const StayPoint* stayPoint) {
  ActionBar* bar = _actionBar.get();
  if (!bar) return;
  if (auto* group = bar->CanvasGroup()) {
    // A hide from the activity just ended may still be running; left alive, it would pull the
    // alpha back to 0 while the bar should appear.
    engine::tween::KillTweensOf(group);
    engine::tween::DoFade(group, 1, bar->FadeTime());
  }
  // Without a stay point the bar keeps its previous icon.
  if (stayPoint) bar->SetIcon(stayPoint->ActionSprite);
  engine::tween::DoScale(bar->transform(), 1.0f, bar->ScaleTime());
}

void ActionController::UpdateProgressBar(float progress) {
  if (_actionBar) _actionBar->UpdateBar(progress);
}

void ActionController::HideProgressBar() {
  if (_actionBar) _actionBar->Hide();
}

void ActionController::HideImmediately() {
  if (ActionBar* bar = _actionBar.get(); bar && bar->CanvasGroup()) {
    engine::tween::KillTweensOf(bar->CanvasGroup());
    engine::tween::DoFade(bar->CanvasGroup(), 0, kImmediateFade);
  }
}

void ActionController::UpdateProgressBarScale(bool yelledOn) {
  if (!_actionBar) return;
  // If yelling stops 0.1 s into a 0.25 s scale-up, the old tween must go, or both would write the
  // scale and the one finishing last would win.
  _scaleTween.Kill();
  _scaleTween = engine::tween::DoScale(_actionBar->transform(),
                                       yelledOn ? yelledOnActionBarScale : regularOnActionBarScale, scaleDuration)
                    .SetEase(engine::tween::Ease::InOutCubic);
}

}  // namespace garrison::soldiers
