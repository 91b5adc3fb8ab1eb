#include "game/player/player_controller_installer.h"

#include "game/player/camera_controller.h"
#include "game/player/player.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(PlayerControllerInstaller);

void PlayerControllerInstaller::InstallBindings(engine::di::Context& c) {
  c.Bind<CameraController>().FromInstance(cameraController).AsSingle();
  c.Bind<Player>().FromInstance(player).AsSingle();
}

}  // namespace garrison::player
