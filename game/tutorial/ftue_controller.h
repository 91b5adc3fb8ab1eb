#pragma once
// The first-time tutorial: runs the level's stages in array order, starting
// from the stage index saved in the progress controller, and saves the next
// index each time a stage completes (-1 after the last one), so a player who
// quits resumes at the stage where they left. A new game (index 0) first
// gets the opening gift of bills in the start pile, all at once.
//
// A saved index that names no stage of the array (at or beyond its length,
// or below -1) starts nothing and saves nothing; an empty entry of the array
// halts the tutorial there.
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine {
class Transform;
}

namespace garrison::persistence {
class GameProgressController;
}

namespace garrison::world {
class MoneyZone;
}

namespace garrison::tutorial {

class TutorialStage;

class FTUEController : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& c) override;
  void Construct(persistence::GameProgressController& progress);

  // Prepares the stage and follows its completion; null does nothing.
  void StartStage(TutorialStage* stage);
  // The step to the next stage.
  void OnStageComplete(TutorialStage* stage);

  // The saved index as of the start and the last completion; -1 once done.
  int CurrentTutorialStage() const { return currentTutorialStage; }

  static void Reflect(engine::TypeBuilder<FTUEController>& t);
  GARRISON_TYPE_NAME(FTUEController)

  std::vector<engine::Ref<TutorialStage>> tutorialStages;
  engine::Ref<world::MoneyZone> startMoneyZone;
  engine::Ref<engine::Transform> spawnPos;
  int moneyBillsCount = 0;

 protected:
  void Start() override;

 private:
  persistence::GameProgressController* progressController = nullptr;
  int currentTutorialStage = 0;
};

}  // namespace garrison::tutorial
