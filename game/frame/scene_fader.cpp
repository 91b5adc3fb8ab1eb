/*
 * Passes show and hide requests to the animation and keeps touch blocking and the shown_ flag in
 * step with it. A request is dropped, callback included, when the flag already has the wanted
 * value or a needed part is gone.
 */
#include "game/frame/scene_fader.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::frame {

GARRISON_REGISTER_COMPONENT(SceneFaderController);

void SceneFaderController::Awake() {
  canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
  fader = nullptr;
  // Looked up once, on waking: an androidFader assigned later does not change which animation is
  // played.
  if (auto* animation = androidFader.get())
    fader = dynamic_cast<ISceneFaderAnimation*>(animation->gameObject()->GetComponent<BaseSceneFaderAnimation>());
  if (!fader) engine::Log::Error(gameObject()->name() + ": SceneFaderController.androidFader has no fader animation");
  if (!canvasGroup) engine::Log::Error(gameObject()->name() + ": SceneFaderController needs a CanvasGroup");
}

// The animation lives on another object: check it is still there.
bool SceneFaderController::Ready() const { return fader && androidFader && canvasGroup; }

void SceneFaderController::ShowImmediately() {
  if (shown_ || !Ready()) return;
  fader->ShowImmediately();
  canvasGroup->SetBlocksRaycasts(true);
  shown_ = true;
}

void SceneFaderController::Show(Action callback) {
  if (shown_ || !Ready()) return;
  // The animation may finish after this controller is gone; the Ref then tests false and the
  // callback is skipped.
  engine::Ref<SceneFaderController> self(this);
  fader->Show([self, callback] {
    if (!self) return;
    if (callback) callback();
    self->shown_ = true;
  });
  canvasGroup->SetBlocksRaycasts(true);
}

void SceneFaderController::Hide(Action callback) {
  if (!shown_ || !Ready()) return;
  engine::Ref<SceneFaderController> self(this);
  fader->Hide([self, callback] {
    if (!self) return;
    if (self->canvasGroup) self->canvasGroup->SetBlocksRaycasts(false);
    if (callback) callback();
    // Cleared after the callback, so a Show called from inside the callback is still dropped.
    self->shown_ = false;
  });
}

void SceneFaderController::HideImmediately() {
  if (!shown_ || !Ready()) return;
  fader->HideImmediately();
  canvasGroup->SetBlocksRaycasts(false);
  shown_ = false;
}

}  // namespace garrison::frame
