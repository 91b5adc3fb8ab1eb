/*
 * Runs a chain of stages with one subscription at a time. Start picks the entry from the saved
 * index, StartStage prepares it and subscribes, and OnStageComplete saves the progress and calls
 * StartStage for the next entry. Construct has to run before Start, which otherwise logs an error
 * and leaves the tutorial idle.
 */
#include "game/tutorial/ftue_controller.h"

#include <algorithm>

#include "game/persistence/game_progress_controller.h"
#include "game/tutorial/tutorial_stage.h"
#include "game/world/money_zone.h"
#include "platform/engine/log.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(FTUEController);

void FTUEController::Reflect(engine::TypeBuilder<FTUEController>& t) {
  t.Field("tutorialStages", &FTUEController::tutorialStages)
      .Field("startMoneyZone", &FTUEController::startMoneyZone)
      .Field("spawnPos", &FTUEController::spawnPos)
      .Field("moneyBillsCount", &FTUEController::moneyBillsCount);
}

void FTUEController::Inject(engine::di::Context& c) { c.Call(this, &FTUEController::Construct); }

void FTUEController::Construct(persistence::GameProgressController& progress) { progressController = &progress; }

void FTUEController::Start() {
  if (!progressController) {
    engine::Log::Errorf("{}: no progress controller, the tutorial does not run", name());
    return;
  }
  currentTutorialStage = progressController->TutorialStage();
  const int index = currentTutorialStage;
  // A finished tutorial and a level without stages are normal, so they leave quietly before the
  // range check that warns.
  if (index == -1 || tutorialStages.empty()) return;
  if (index < 0 || index >= static_cast<int>(tutorialStages.size())) {
    engine::Log::Warningf("{}: saved tutorial stage {} names no stage of {}, no stage runs", name(), index,
                          tutorialStages.size());
    return;
  }
  if (index == 0) {
    if (startMoneyZone)
      startMoneyZone->AddMoney(moneyBillsCount, spawnPos.get(), 0);
    else
      engine::Log::Errorf("{}: startMoneyZone is not set, no opening gift", name());
  }
  StartStage(tutorialStages[static_cast<std::size_t>(index)].get());
}

void FTUEController::StartStage(TutorialStage* stage) {
  if (!stage) return;
  stage->PrepareStage();
  // The subscription follows PrepareStage, so a stage has to raise its completion after that call
  // has returned to be heard here.
  stage->OnStageComplete.Subscribe(this, &FTUEController::OnStageComplete);
}

void FTUEController::OnStageComplete(TutorialStage* stage) {
  // Dropped first, so a stage that raises its event again can't advance the tutorial twice.
  stage->OnStageComplete.Unsubscribe(this, &FTUEController::OnStageComplete);
  // The match is by pointer and takes the first hit, so a stage belongs in the array once. One
  // that is not listed changes nothing.
  const auto it = std::find_if(tutorialStages.begin(), tutorialStages.end(),
                               [stage](const engine::Ref<TutorialStage>& s) { return s.get() == stage; });
  if (it == tutorialStages.end()) return;
  const auto next = static_cast<std::size_t>(it - tutorialStages.begin()) + 1;
  if (next < tutorialStages.size()) {
    progressController->PassTutorialStage();  // saved before the next stage listens
    StartStage(tutorialStages[next].get());
  } else {
    progressController->CompleteTutorial();
  }
  currentTutorialStage = progressController->TutorialStage();
}

}  // namespace garrison::tutorial
