/*
 * Shows and hides the tutorial text by fading its group, with both directions going through Fade.
 */
#include "game/ui/tutorial_panel.h"

#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(TutorialPanel);

void TutorialPanel::Awake() {
  if (_tutorialTextGroup) _tutorialTextGroup->SetAlpha(0);
}

void TutorialPanel::ShowTutorialText(const std::string& text) {
  shown_ = true;
  Fade(1);
  if (_tutorialText) _tutorialText->SetText(text);
}

void TutorialPanel::HideTutorialText() {
  shown_ = false;
  Fade(0);
}

void TutorialPanel::Fade(float alpha) {
  if (!_tutorialTextGroup) return;
  // A show during a fade-out would otherwise leave two tweens writing opposite alphas to the
  // group.
  engine::tween::KillTweensOf(_tutorialTextGroup.get());
  engine::tween::DoFade(_tutorialTextGroup.get(), alpha, _tutorialTextFadeTime);
}

}  // namespace garrison::ui
