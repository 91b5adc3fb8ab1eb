#pragma once
// The level's player-side bindings: the player, its camera controller (and,
// with the camera tours, their manager).
#include "platform/di/scene_context.h"
#include "platform/engine/reflect.h"

namespace garrison::player {

class Player;
class CameraController;

class PlayerControllerInstaller : public engine::di::MonoInstaller {
 public:
  static void Reflect(engine::TypeBuilder<PlayerControllerInstaller>& t) {
    t.Field("player", &PlayerControllerInstaller::player)
        .Field("cameraController", &PlayerControllerInstaller::cameraController);
  }
  GARRISON_TYPE_NAME(PlayerControllerInstaller)
  void InstallBindings(engine::di::Context& c) override;

  engine::Ref<Player> player;
  engine::Ref<CameraController> cameraController;
};

}  // namespace garrison::player
