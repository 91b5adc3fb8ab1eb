// The train-troops stage completes on the checkout's first completed order.
#include <gtest/gtest.h>

#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/tutorial/tutorial_stages.h"
#include "game/ui/menu_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::tutorial {
namespace {

// Member order matters: engine must exist before the objects created from it, and checkout before
// the lambda that hands it to manager.
struct TrainTroopsFixture : ::testing::Test {
  engine::LogCapture log;
  engine::Engine engine;
  ui::MenuUI* menu = engine.CreateObject("Menu")->AddComponent<ui::MenuUI>();
  soldiers::CheckoutActionPlace* checkout =
      engine.CreateObject("Checkout")->AddComponent<soldiers::CheckoutActionPlace>();
  soldiers::ActionPlacesManager* manager = [this] {
    auto* m = engine.CreateObject("Manager")->AddComponent<soldiers::ActionPlacesManager>();
    m->CheckoutActionPlace = checkout;
    return m;
  }();

  // Passing null for from gives a stage without a manager. Construct has to run before
  // PrepareStage, because the subscription looks up the checkout through the manager.
  TrainTroopsStage* Stage(soldiers::ActionPlacesManager* from) {
    engine::GameObject* go = engine.CreateObject("Stage");
    go->SetActive(false);
    auto* stage = go->AddComponent<TrainTroopsStage>();
    stage->Construct(*menu, from);
    go->SetActive(true);
    stage->PrepareStage();
    return stage;
  }
};

TEST_F(TrainTroopsFixture, CompletesOnceOnTheFirstCompletedOrder) {
  TrainTroopsStage* stage = Stage(manager);
  int raised = 0;
  stage->OnStageComplete.Subscribe([&](TutorialStage*) { ++raised; });
  // Runs past the default delay of 1 second, showing that time alone does not complete the stage.
  engine.RunSeconds(2);
  EXPECT_FALSE(stage->IsComplete());
  // An order update is a different event from a completed order and must leave the stage waiting.
  checkout->OnOrderUpdated.Invoke();
  EXPECT_FALSE(stage->IsComplete());

  checkout->OnOrderComplete.Invoke();
  EXPECT_TRUE(stage->IsComplete());
  checkout->OnOrderComplete.Invoke();
  EXPECT_EQ(raised, 1);
  // The stage let go of the checkout when it completed, so the second raise could not reach it.
  EXPECT_EQ(checkout->OnOrderComplete.SubscriberCount(), 0u);
}

TEST_F(TrainTroopsFixture, WithoutAManagerItSaysSoAndNeverCompletes) {
  TrainTroopsStage* stage = Stage(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Stage: no action places manager"));
  // Nothing was subscribed without a manager, so this raise passes the stage by.
  checkout->OnOrderComplete.Invoke();
  engine.RunSeconds(2);
  EXPECT_FALSE(stage->IsComplete());
}

}  // namespace
}  // namespace garrison::tutorial
