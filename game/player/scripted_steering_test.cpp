// A scripted walk on the real level goes round a wall standing in its way.
#include <gtest/gtest.h>

#include "game/frame/bootstrap.h"
#include "game/player/player.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/input/scripted_input.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/storage/temp_folder.h"

namespace garrison::player {
namespace {

TEST(ScriptedSteering, WalkToFollowsTheNavigationPathRoundAWall) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  engine::Engine engine;
  frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
  auto& scripted = engine.Service<engine::input::ScriptedInput>();  // before the level hooks the player in
  engine.RunSeconds(0.5);
  auto* player = engine.FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  const engine::Vector3 start = player->transform()->position();

  // A wall across the way to a point 8 m ahead; the surface bakes again to carve it.
  auto* wall = engine.CreateObject("TestWall", engine.activeScene());
  wall->transform()->SetPosition(start + engine::Vector3(0, 1, 4));
  wall->AddComponent<engine::BoxCollider>()->SetSize({8, 2, 1});
  auto* surface = engine.FindObjectOfType<engine::navigation::NavMeshSurface>();
  ASSERT_NE(surface, nullptr) << "level 1 holds a navigation surface";
  ASSERT_TRUE(surface->BuildNavMesh());

  const engine::Vector3 goal = start + engine::Vector3(0, 0, 8);
  engine::input::Timeline timeline;
  engine::input::TimelineAction walk;
  walk.t = 0;
  walk.kind = engine::input::TimelineAction::Kind::WalkTo;
  walk.targetPoint = goal;
  walk.radius = 0.3f;
  timeline.actions.push_back(walk);
  scripted.Play(std::move(timeline));
  for (int i = 0; i < 60 * 15 && !scripted.finished(); ++i) engine.Frame();
  EXPECT_TRUE(scripted.finished()) << "straight steering would stay pressed against the wall";
  engine::Vector3 at = player->transform()->position();
  at.y = goal.y;
  EXPECT_LE(engine::Distance(at, goal), 0.35f);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace garrison::player
