#pragma once
// Starts a level scene once its objects have started: places the player,
// hands it the joystick, aims the camera and reports the game's load time.
#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/input/joystick.h"

namespace garrison::persistence {
class GameProgressController;
}
namespace garrison::ui {
class MenuUI;
}

namespace garrison::player {

class Player;
class CameraController;

class SceneEntryPoint : public engine::Behaviour, public engine::di::Injectable {
 public:
  GARRISON_TYPE_NAME(SceneEntryPoint)
  void Inject(engine::di::Context& c) override { c.Call(this, &SceneEntryPoint::Construct); }
  void Construct(Player& player, ui::MenuUI& menu, CameraController& cameraController,
                 persistence::GameProgressController& progressController);

 protected:
  void Start() override;

 private:
  engine::Ref<Player> player;
  engine::Ref<engine::input::Joystick> joystick;
  engine::Ref<CameraController> cameraController;
  persistence::GameProgressController* progressController = nullptr;
};

}  // namespace garrison::player
