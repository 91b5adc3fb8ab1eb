/*
 * Tests the level panel without loading any scene: the progress controller's load callback only
 * notes the scene number, and the tests raise the loader's events themselves. This lets them stop
 * between the request, the start and the end of a load and check the button and the number of
 * requests at each point.
 */
#include "game/ui/level_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/frame/scene_loader.h"
#include "game/persistence/game_progress_controller.h"
#include "game/ui/coin_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace garrison::ui {
namespace {

// The level panel over a progress controller at level 3 whose loads are
// only recorded, and a scene loader whose events the test raises.
struct LevelHud : ::testing::Test {
  LevelHud() {
    // Set before Initialize, so that the controller starts from this record.
    saves.data.Progress.SceneLevel = 3;
    progress.Initialize();

    engine::GameObject* root = engine.CreateObject("Level");
    root->SetActive(false);
    engine::GameObject* textObject = engine.CreateObject("LevelText");
    textObject->transform()->SetParent(root->transform(), false);
    text = textObject->AddComponent<engine::ui::Text>();
    engine::GameObject* buttonObject = engine.CreateObject("Restart");
    buttonObject->transform()->SetParent(root->transform(), false);
    button = buttonObject->AddComponent<engine::ui::Button>();

    panel = root->AddComponent<LevelUI>();
    panel->Construct(loader, progress);
    panel->content = root;
    panel->levelText = text;
    panel->restartButton = button;
    root->SetActive(true);
    engine.Frame();
  }
  // Raises the events of one complete load in their real order, which locks and then unlocks the
  // button.
  void LoadLevel() {
    loader.OnLevelStartLoading.Invoke();
    loader.OnLevelLoaded.Invoke();
  }

  testing::MemorySaveLoadSystem saves;
  std::vector<int> loads;
  persistence::GameProgressController progress{saves, 2, [this](int scene) { loads.push_back(scene); }};
  // Declared before the engine, so it is still alive when the panel is torn down and unsubscribes
  // from it.
  frame::SceneLoader loader;
  engine::LogCapture log;
  engine::Engine engine;
  engine::ui::Text* text = nullptr;
  engine::ui::Button* button = nullptr;
  LevelUI* panel = nullptr;
};

TEST_F(LevelHud, WritesTheCaptionOnlyOnceALevelHasLoaded) {
  EXPECT_EQ(text->text(), "");
  LoadLevel();
  EXPECT_EQ(text->text(), "Level 3");
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST_F(LevelHud, RestartReloadsTheCurrentLevel) {
  LoadLevel();
  button->Click();
  // The callback gets a scene number, not the level: level 3 is played in scene 1 here.
  EXPECT_EQ(loads, std::vector<int>{1});
  EXPECT_EQ(progress.CurrentLevel(), 3);
}

TEST_F(LevelHud, RestartIsInertWhileALevelLoads) {
  loader.OnLevelStartLoading.Invoke();
  EXPECT_FALSE(button->interactable());
  button->Click();
  // Calls the handler directly, past the inert button, to show that the panel's own check holds
  // too.
  panel->OnRestartButtonClicked();
  EXPECT_TRUE(loads.empty());

  loader.OnLevelLoaded.Invoke();
  EXPECT_TRUE(button->interactable());
  button->Click();
  EXPECT_EQ(loads.size(), 1u);
}

// The cover takes a while to come up: taps before it is up must not queue
// a second load.
TEST_F(LevelHud, ASecondTapBeforeTheCoverIsUpDoesNotLoadTwice) {
  LoadLevel();
  button->Click();
  // No loader event has come since the first tap, so only the lock taken by that tap can stop this
  // one.
  button->Click();
  panel->OnRestartButtonClicked();
  EXPECT_EQ(loads.size(), 1u);

  // The recorded request raises no events, so the load has to be played out by hand before the
  // button works again.
  LoadLevel();
  button->Click();
  EXPECT_EQ(loads.size(), 2u) << "works again once the level has loaded";
}

}  // namespace
}  // namespace garrison::ui
