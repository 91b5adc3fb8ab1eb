/*
 * Runs the part of a tutorial stage that all kinds share. PrepareStage starts a routine that
 * attaches the kind's completion event, waits for delay and then shows the guidance. CompleteStage
 * may cut in at any point after the event is attached; it ends the routine and takes the guidance
 * down.
 */
#include "game/tutorial/tutorial_stage.h"

#include "game/ui/menu_ui.h"
#include "game/ui/tutorial_panel.h"
#include "game/world/camera_link.h"
#include "platform/particles/particle_system.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(TutorialStage);

void TutorialStage::Reflect(engine::TypeBuilder<TutorialStage>& t) {
  t.Field("delay", &TutorialStage::delay)
      .Field("tutorialText", &TutorialStage::tutorialText)
      .Field("target", &TutorialStage::target)
      .Field("tutorialVFX", &TutorialStage::tutorialVFX)
      .Field("cameraLink", &TutorialStage::cameraLink)
      .Field("cameraDuration", &TutorialStage::cameraDuration)
      .Field("TopPointOffest", &TutorialStage::TopPointOffest);
}

void TutorialStage::Inject(engine::di::Context& c) { c.Call(this, &TutorialStage::Construct); }

void TutorialStage::Construct(ui::MenuUI& m) { menu = &m; }

void TutorialStage::PrepareStage() { SubscribeStartCondition(); }

void TutorialStage::SubscribeStartCondition() { StartRoutine(StageRoutine()); }

engine::Routine TutorialStage::StageRoutine() {
  UnSubscribeStartCondition();
  // Listening starts now: an event during the delay completes the stage.
  SubscribeCompleteCondition();
  co_await engine::WaitForSeconds(delay);
  OnStageStart();
}

void TutorialStage::OnStageStart() {
  ShowPath();
  ShowText();
  if (cameraLink) cameraLink->LinkCamera();
  if (tutorialVFX) tutorialVFX->Play();
}

void TutorialStage::ShowText() {
  if (tutorialText.empty()) return;
  if (ui::TutorialPanel* panel = Panel()) panel->ShowTutorialText(tutorialText);
}

void TutorialStage::ShowPath() {}

void TutorialStage::HideText() {
  if (ui::TutorialPanel* panel = Panel()) panel->HideTutorialText();
}

void TutorialStage::CompleteStage() {
  if (isComplete) return;
  UnSubscribeCompleteCondition();
  // Ends a StageRoutine still waiting out its delay; otherwise the guidance would appear after
  // completion.
  StopAllRoutines();
  // Set before the event is raised, so a handler that calls CompleteStage again returns at the
  // check above.
  isComplete = true;
  HideText();
  if (tutorialVFX) tutorialVFX->Stop();
  OnStageComplete.Invoke(this);
}

ui::TutorialPanel* TutorialStage::Panel() const {
  // Null without a menu, so callers check the result and the stage runs on without text.
  return menu ? menu->Tutorial() : nullptr;
}

}  // namespace garrison::tutorial
