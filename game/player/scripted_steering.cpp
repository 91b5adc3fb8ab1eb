#include "game/player/scripted_steering.h"

#include "game/player/player.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"

namespace garrison::player {

void InstallScriptedSteering(Player& player) {
  auto* scripted = engine::Engine::Current().TryService<engine::input::ScriptedInput>();
  if (!scripted) return;
  engine::Ref<Player> ref(&player);
  scripted->SetSteeringHook([ref](const engine::Vector3& target, float radius) -> std::optional<engine::Vector2> {
    if (!ref) return std::nullopt;
    engine::Vector3 d = target - ref->transform()->position();
    d.y = 0;
    if (engine::Magnitude(d) <= radius) return std::nullopt;
    float yaw = 0;
    if (auto* cam = engine::cameras::Camera::main()) yaw = cam->transform()->eulerAngles().y;
    // Movement turns the stick by the camera's yaw; turn the wanted direction back.
    engine::Vector3 local = engine::Euler(0, -yaw, 0) * engine::Normalized(d);
    return engine::Vector2(local.x, local.z);
  });
}

}  // namespace garrison::player
