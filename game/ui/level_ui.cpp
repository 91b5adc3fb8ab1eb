/*
 * Ties the level caption and the restart button to the scene loader's events. A load that starts
 * locks the button; a load that ends unlocks it and rewrites the caption. A tap takes the same
 * lock itself before it asks the progress controller for the reload, and the loader's event
 * releases it later. Construct must come before the panel is enabled, since OnEnable subscribes
 * only if it has a loader.
 */
#include "game/ui/level_ui.h"

#include "game/frame/scene_loader.h"
#include "game/persistence/game_progress_controller.h"
#include "game/ui/taptic.h"
#include "game/ui/text_format.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(LevelUI);

void LevelUI::Reflect(engine::TypeBuilder<LevelUI>& t) {
  t.Base<BaseUIBehaviour>()
      .Field("levelText", &LevelUI::levelText).Required()
      .Field("levelFormat", &LevelUI::levelFormat)
      .Field("restartButton", &LevelUI::restartButton).Required();
}

void LevelUI::Construct(frame::SceneLoader& sceneLoader, persistence::GameProgressController& progressController) {
  _sceneLoader = &sceneLoader;
  _progressController = &progressController;
}

void LevelUI::Awake() {
  BaseUIBehaviour::Awake();
  if (!_sceneLoader || !_progressController)
    engine::Log::Errorf("{}: the scene loader and the progress controller were not injected", name());
}

void LevelUI::OnEnable() {
  if (!_sceneLoader) return;
  _sceneLoader->OnLevelLoaded.Subscribe(this, &LevelUI::OnLevelLoaded);
  _sceneLoader->OnLevelStartLoading.Subscribe(this, &LevelUI::OnLevelStartLoading);
}

// Mirrors OnEnable, so a disabled panel gets no loader events and enabling it again does not
// subscribe it twice.
void LevelUI::OnDisable() {
  if (!_sceneLoader) return;
  _sceneLoader->OnLevelLoaded.Unsubscribe(this, &LevelUI::OnLevelLoaded);
  _sceneLoader->OnLevelStartLoading.Unsubscribe(this, &LevelUI::OnLevelStartLoading);
}

void LevelUI::Init() {
  BaseUIBehaviour::Init();
  if (restartButton) restartButton->onClick.Subscribe(this, &LevelUI::OnRestartButtonClicked);
}

void LevelUI::OnLevelStartLoading() {
  loading_ = true;
  SetRestartInteractable(false);
}

void LevelUI::OnLevelLoaded() {
  loading_ = false;
  SetRestartInteractable(true);
  SetLevel();
}

void LevelUI::SetLevel() {
  // With the default format, level 3 reads "Level 3".
  if (levelText && _progressController)
    levelText->SetText(FormatIndexed(levelFormat, {std::to_string(_progressController->CurrentLevel())}));
}

void LevelUI::OnRestartButtonClicked() {
  // Checked here as well as on the button, because the method is public and can be called without
  // a tap.
  if (loading_ || !_progressController) return;
  // The cover takes a while to come up; until the load starts, the button
  // would still take taps.
  loading_ = true;
  SetRestartInteractable(false);
  try {
    _progressController->ToCurrentLevel();
  } catch (...) {
    // No load was asked for (the save failed first): the button works again.
    loading_ = false;
    SetRestartInteractable(true);
    throw;
  }
  // Reached only when the reload was accepted; a failed request has thrown before this.
  Taptic::Selection();
}

void LevelUI::SetRestartInteractable(bool interactable) {
  if (restartButton) restartButton->SetInteractable(interactable);
}

void LevelUI::Inject(engine::di::Context& c) { c.Call(this, &LevelUI::Construct); }

}  // namespace garrison::ui
