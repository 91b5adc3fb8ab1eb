#pragma once
// The level caption of the HUD with its restart button. The caption is
// written once each level scene has loaded. The button is inert from the
// moment a level starts loading until it has loaded, and from its own tap
// on: a second tap before the cover is up does not load the level twice.
#include <string>

#include "game/ui/base_ui_behaviour.h"
#include "platform/di/context.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace garrison::frame {
class SceneLoader;
}

namespace garrison::persistence {
class GameProgressController;
}

namespace garrison::ui {

class LevelUI : public BaseUIBehaviour, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<LevelUI>& t);
  GARRISON_TYPE_NAME(LevelUI)

  void Inject(engine::di::Context& c) override;
  void Construct(frame::SceneLoader& sceneLoader, persistence::GameProgressController& progressController);

  // The base Init, then the restart button's taps go to OnRestartButtonClicked.
  void Init() override;
  void OnLevelStartLoading();
  void OnLevelLoaded();
  // The caption: levelFormat with the current level.
  void SetLevel();
  // Reloads the current level and ticks the haptics; does nothing while a
  // load it asked for or any level load is under way.
  void OnRestartButtonClicked();

  // Scene data.
  engine::Ref<engine::ui::Text> levelText;
  std::string levelFormat = "Level {0}";
  engine::Ref<engine::ui::Button> restartButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetRestartInteractable(bool interactable);

  frame::SceneLoader* _sceneLoader = nullptr;
  persistence::GameProgressController* _progressController = nullptr;
  bool loading_ = false;
};

}  // namespace garrison::ui
