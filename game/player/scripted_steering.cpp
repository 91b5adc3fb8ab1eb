#include "game/player/scripted_steering.h"

#include <array>

#include "game/player/player.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/navigation/nav_mesh.h"

namespace garrison::player {

namespace {

// Corners nearer than this are where the player already stands.
constexpr float kCornerReached = 0.2f;

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
  a.y = b.y = 0;
  return engine::Distance(a, b);
}

// The point to head for now: the first corner of the navigation path beyond
// kCornerReached, or the target itself when there is no path.
engine::Vector3 NextWaypoint(const engine::Vector3& from, const engine::Vector3& target) {
  engine::navigation::NavMeshPath path;
  std::array<engine::Vector3, 128> corners;
  if (!engine::navigation::NavMesh::CalculatePath(from, target, path)) return target;
  const int n = path.GetCornersNonAlloc(corners.data(), static_cast<int>(corners.size()));
  for (int i = 0; i < n; ++i)
    if (FlatDistance(corners[i], from) > kCornerReached) return corners[i];
  return target;
}

}  // namespace

void InstallScriptedSteering(Player& player) {
  auto* scripted = engine::Engine::Current().TryService<engine::input::ScriptedInput>();
  if (!scripted) return;
  engine::Ref<Player> ref(&player);
  scripted->SetSteeringHook([ref](const engine::Vector3& target, float radius) -> std::optional<engine::Vector2> {
    if (!ref) return std::nullopt;
    const engine::Vector3 at = ref->transform()->position();
    if (FlatDistance(target, at) <= radius) return std::nullopt;
    engine::Vector3 d = NextWaypoint(at, target) - at;
    d.y = 0;
    if (engine::Magnitude(d) < 1e-4f) d = target - at, d.y = 0;
    float yaw = 0;
    if (auto* cam = engine::cameras::Camera::main()) yaw = cam->transform()->eulerAngles().y;
    // Movement turns the stick by the camera's yaw; turn the wanted direction back.
    engine::Vector3 local = engine::Euler(0, -yaw, 0) * engine::Normalized(d);
    return engine::Vector2(local.x, local.z);
  });
}

}  // namespace garrison::player
