/*
 * Declares an installer whose references are exposed through reflection and passed on to the
 * container by InstallBindings.
 */
#pragma once
// The level's player-side bindings: the player, its camera controller (and,
// with the camera tours, their manager).
#include "platform/di/scene_context.h"
#include "platform/engine/reflect.h"

namespace garrison::world {
class CameraTransitionManager;
}

namespace garrison::player {

// Forward declarations are enough here because the class just holds references; the .cpp includes
// the full types, so users of this header do not pull them in.
class Player;
class CameraController;

class PlayerControllerInstaller : public engine::di::MonoInstaller {
 public:
  static void Reflect(engine::TypeBuilder<PlayerControllerInstaller>& t) {
    t.Field("player", &PlayerControllerInstaller::player)
        .Field("cameraController", &PlayerControllerInstaller::cameraController)
        .Field("cameraTransitionManager", &PlayerControllerInstaller::cameraTransitionManager);
  }
  GARRISON_TYPE_NAME(PlayerControllerInstaller)
  void InstallBindings(engine::di::Context& c) override;

  engine::Ref<Player> player;
  engine::Ref<CameraController> cameraController;
  engine::Ref<world::CameraTransitionManager> cameraTransitionManager;
};

}  // namespace garrison::player
