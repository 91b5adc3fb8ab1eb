#pragma once
// The kinds of tutorial stage; each completes on one event.
//
//   CarryStage    the first item its station moves (either way)
//   MoneyStage    the first bill the player takes from its pile
//   UnlockStage   its pad's OnUnlocked; a pad opened in an earlier run
//                 completes the stage `delay` seconds after it starts
//   EndlessStage  never: its guidance stays and no later stage runs
//   TrainingStage its training zone's first OnYell
//   HoldStage     its hold zone's completion (the zone's own event, as the
//                 zone hands it out)
//   TrainTroopsStage  the first departure order completed at the checkout
//
// A stage whose data lacks its station, pile or pad is reported when it
// wakes ("<file>: <object>: <field> is not set", a declared check) and never
// completes.
#include "game/tutorial/tutorial_stage.h"
#include "platform/di/context.h"

namespace garrison::items {
class InteractionStack;
}

namespace garrison::persistence {
class GameUnlocksController;
}

namespace garrison::soldiers {
class ActionPlacesManager;
}

namespace garrison::world {
class HoldZone;
class MoneyZone;
class TrainingZone;
class UnlockerZone;
}  // namespace garrison::world

namespace garrison::tutorial {

class CarryStage : public TutorialStage {
 public:
  static void Reflect(engine::TypeBuilder<CarryStage>& t);
  GARRISON_TYPE_NAME(CarryStage)

  engine::Ref<items::InteractionStack> interactable;

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }
};

class MoneyStage : public TutorialStage {
 public:
  static void Reflect(engine::TypeBuilder<MoneyStage>& t);
  GARRISON_TYPE_NAME(MoneyStage)

  engine::Ref<world::MoneyZone> zone;

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }
};

class UnlockStage : public TutorialStage {
 public:
  void Inject(engine::di::Context& c) override;
  void Construct(ui::MenuUI& menu, persistence::GameUnlocksController& unlocks);

  static void Reflect(engine::TypeBuilder<UnlockStage>& t);
  GARRISON_TYPE_NAME(UnlockStage)

  engine::Ref<world::UnlockerZone> unlocker;

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }

 private:
  // Whether the pad's saved node says it is open (no node yet: locked).
  bool AlreadyUnlocked() const;
  engine::Routine Complete();

  persistence::GameUnlocksController* unlocksController = nullptr;
};

class EndlessStage : public TutorialStage {
 public:
  static void Reflect(engine::TypeBuilder<EndlessStage>& t);
  GARRISON_TYPE_NAME(EndlessStage)

 protected:
  void SubscribeCompleteCondition() override {}
  void UnSubscribeCompleteCondition() override {}
};

class TrainingStage : public TutorialStage {
 public:
  static void Reflect(engine::TypeBuilder<TrainingStage>& t);
  GARRISON_TYPE_NAME(TrainingStage)

  engine::Ref<world::TrainingZone> zone;

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }
};

class HoldStage : public TutorialStage {
 public:
  static void Reflect(engine::TypeBuilder<HoldStage>& t);
  GARRISON_TYPE_NAME(HoldStage)

  engine::Ref<world::HoldZone> zone;

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }
};

// Waits for the checkout of the level's action places manager (from the
// container) to complete an order. Without a manager or checkout it says so
// when it starts listening and never completes.
class TrainTroopsStage : public TutorialStage {
 public:
  void Inject(engine::di::Context& c) override;
  void Construct(ui::MenuUI& menu, soldiers::ActionPlacesManager* manager);

  static void Reflect(engine::TypeBuilder<TrainTroopsStage>& t);
  GARRISON_TYPE_NAME(TrainTroopsStage)

 protected:
  void SubscribeCompleteCondition() override;
  void UnSubscribeCompleteCondition() override { StopListening(); }

 private:
  engine::Ref<soldiers::ActionPlacesManager> actionPlacesManager;
};

}  // namespace garrison::tutorial
