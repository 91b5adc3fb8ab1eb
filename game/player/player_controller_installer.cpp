/*
 * Hands the scene's own objects to the container as single instances.
 */
#include "game/player/player_controller_installer.h"

#include "game/player/camera_controller.h"
#include "game/player/player.h"
#include "game/world/camera_transition_manager.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(PlayerControllerInstaller);

void PlayerControllerInstaller::InstallBindings(engine::di::Context& c) {
  c.Bind<CameraController>().FromInstance(cameraController).AsSingle();
  // One object is bound under two types, so code that needs just the motion state can ask for
  // IPlayerMotion without depending on Player.
  c.Bind<Player, items::IPlayerMotion>().FromInstance(player).AsSingle();
  // Levels without camera tours leave the field empty.
  if (cameraTransitionManager) c.Bind<world::CameraTransitionManager>().FromInstance(cameraTransitionManager).AsSingle();
}

}  // namespace garrison::player
