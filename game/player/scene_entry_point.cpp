/*
 * Works in two steps: Construct only stores what injection passes in, and Start then uses it to
 * bring the scene up. The player is initialised before the camera is aimed at it, so the camera
 * gets its target at the final starting place.
 */
#include "game/player/scene_entry_point.h"

#include "game/persistence/game_progress_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/input_provider.h"
#include "game/player/player.h"
#include "game/player/scripted_steering.h"
#include "game/publisher/analytics_helper.h"
#include "game/ui/menu_ui.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(SceneEntryPoint);

void SceneEntryPoint::Construct(Player& p, ui::MenuUI& menu, CameraController& camera,
                                persistence::GameProgressController& progress) {
  player = engine::Ref<Player>(&p);
  joystick = engine::Ref<engine::input::Joystick>(menu.Joystick());
  cameraController = engine::Ref<CameraController>(&camera);
  progressController = &progress;
}

void SceneEntryPoint::Start() {
  // Without injection nothing is started, and the load time is not reported either.
  if (!player || !cameraController || !progressController) return;
  // Stages 0 and 1, and a finished tutorial (-1), keep the player where the
  // scene placed it; later stages start at the origin.
  player->Init(progressController->TutorialStage() < 2);
  player->SetInputProvider(std::make_shared<JoystickInputProvider>(joystick.get()));
  cameraController->Init();
  cameraController->SetCameraTarget(player->transform());
  // Has no effect unless the engine offers a ScriptedInput service.
  InstallScriptedSteering(*player);
  publisher::Halvoxa::LogGameLoadTime();
}

}  // namespace garrison::player
