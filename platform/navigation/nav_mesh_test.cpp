#include <gtest/gtest.h>

#include <array>

#include "platform/engine/log.h"
#include "platform/navigation/navigation_testing.h"

namespace engine::navigation::testing {
namespace {

struct NavMeshTest : ::testing::Test {
  Engine engine;
  NavigationScene scene{engine};
};

// The shortest way from one side of a long wall to the other goes round an
// end, keeping the agent radius clear of the wall.
TEST_F(NavMeshTest, PathGoesRoundABox) {
  scene.Wall("Wall", {0, 0, 0}, {2, 2, 8});
  scene.Surface();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.cornerCount(), 3);
  EXPECT_NEAR(path.corners().front().x, -5, 1e-3f);
  EXPECT_NEAR(path.corners().back().x, 5, 1e-3f);
  for (const Vector3& c : path.corners()) {
    EXPECT_EQ(c.y, 0) << "corners lie on the ground";
    const bool clear = std::abs(c.x) >= 1.4f || std::abs(c.z) >= 4.4f;
    EXPECT_TRUE(clear) << "corner " << c.x << ", " << c.z << " inside the wall's margin";
  }
  // Round the end: at least the detour to z = ±4.5 and back.
  EXPECT_GT(path.length(), 2 * std::sqrt(5.0f * 5.0f + 4.4f * 4.4f) - 0.5f);

  std::array<Vector3, 2> two;
  EXPECT_EQ(path.GetCornersNonAlloc(two.data(), 2), 2);
  EXPECT_EQ(two[0], path.corners()[0]);
  EXPECT_EQ(two[1], path.corners()[1]);
  std::array<Vector3, 128> many;
  EXPECT_EQ(path.GetCornersNonAlloc(many.data(), 128), path.cornerCount());
  EXPECT_EQ(path.GetCornersNonAlloc(many.data(), 0), 0);
  EXPECT_EQ(path.GetCornersNonAlloc(nullptr, 5), 0);
}

// A goal inside a closed pen: the path ends outside, close by.
TEST_F(NavMeshTest, PartialPathEndsNearestTheUnreachableGoal) {
  scene.Wall("North", {5, 0, 8}, {6.4f, 2, 0.4f});
  scene.Wall("South", {5, 0, 2}, {6.4f, 2, 0.4f});
  scene.Wall("West", {2, 0, 5}, {0.4f, 2, 6.4f});
  scene.Wall("East", {8, 0, 5}, {0.4f, 2, 6.4f});
  scene.Surface(30);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 5}, {4, 0, 5}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  const Vector3 end = path.corners().back();
  EXPECT_FALSE(end.x > 2 && end.x < 8 && end.z > 2 && end.z < 8) << "outside the pen";
  EXPECT_LT(Distance(end, {4, 0, 5}), 4.0f) << "next to a wall of the pen";
  NavMeshPath back;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 5}, end, back));
  EXPECT_EQ(back.status(), NavMeshPathStatus::PathComplete) << "its end is reachable";
}

TEST_F(NavMeshTest, FailsWhenAnEndHasNoMeshNear) {
  scene.Surface();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.cornerCount(), 2) << "a straight way has just its two ends";

  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {50, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(path.cornerCount(), 0) << "a failed query leaves no stale corners";
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 6, 0}, {5, 0, 0}, path)) << "more than 2 m above the mesh";
  // Within the projection box: the goal is pulled onto the mesh.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 1.5f, 0.5f}, path));
  EXPECT_EQ(path.corners().back(), Vector3(5, 0, 0.5f));
}

// Only static solid colliders of the surface's scene shape the bake: an
// inactive building is carved, a trigger, a body or a fence on the ground
// plane's far side is not.
TEST_F(NavMeshTest, BakeCarvesStaticSolidsActiveOrNot) {
  auto* hidden = scene.Wall("LaterBuilding", {0, 0, 0}, {2, 2, 8});
  hidden->gameObject()->SetActive(false);
  scene.Wall("Pad", {0, 0, 6}, {2, 2, 2})->SetIsTrigger(true);
  auto* door = scene.Wall("Door", {0, 0, -6}, {2, 2, 2});
  door->gameObject()->AddComponent<KinematicBody>();
  scene.Wall("Sign", {4, 3, 0}, {2, 1, 2});  // above the agents' heads
  auto* s = scene.Surface();
  EXPECT_TRUE(s->hasMesh());
  EXPECT_GT(s->polygonCount(), 0);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_GE(path.cornerCount(), 3) << "the inactive building is carved";
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 6}, {5, 0, 6}, path));
  EXPECT_EQ(path.cornerCount(), 2) << "a trigger blocks nothing";
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -6}, {5, 0, -6}, path));
  EXPECT_EQ(path.cornerCount(), 2) << "a moving door leaf blocks nothing";
}

TEST_F(NavMeshTest, RoundCollidersAreCarvedByTheirBounds) {
  auto* pillar = scene.Object("Pillar", {0, 1, 0})->AddComponent<CapsuleCollider>();
  pillar->SetRadius(1);
  pillar->SetHeight(3);
  scene.Surface();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0.9f, 0, 0.9f}, hit));
  // The bounds' corner (1, 1) plus the agent radius.
  EXPECT_TRUE(std::abs(hit.position.x) >= 1.45f || std::abs(hit.position.z) >= 1.45f)
      << hit.position.x << ", " << hit.position.z;
}

TEST_F(NavMeshTest, TurnedBoxesAreCarvedByTheirTurnedFootprint) {
  auto* box = scene.Wall("Fence", {0, 1, 0}, {5, 2, 0.4f});
  box->transform()->SetRotation(Euler(0, 45, 0));
  scene.Surface();
  // One point lies on the fence's diagonal, the other on the free diagonal
  // that its axis-aligned bounds would have covered too.
  int free = 0, carved = 0;
  for (const Vector3 p : {Vector3(1.2f, 0, 1.2f), Vector3(1.2f, 0, -1.2f)}) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(p, hit));
    (hit.distance < 1e-3f ? free : carved)++;
  }
  EXPECT_EQ(free, 1);
  EXPECT_EQ(carved, 1);
}

TEST_F(NavMeshTest, DestroyingTheSurfaceDropsItsMesh) {
  auto* s = scene.Surface();
  EXPECT_TRUE(NavMesh::HasMesh());
  engine.Destroy(s->gameObject());
  engine.Frame();
  EXPECT_FALSE(NavMesh::HasMesh());
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
}

TEST_F(NavMeshTest, BoundsWithoutTheGroundBakeNothing) {
  std::vector<std::string> warnings;
  auto listener = Log::AddListener([&](LogKind kind, const std::string& m) {
    if (kind == LogKind::Warning) warnings.push_back(m);
  });
  auto* s = scene.Surface(20, {0, 5, 0});
  EXPECT_FALSE(s->hasMesh());
  EXPECT_FALSE(NavMesh::HasMesh());
  EXPECT_EQ(warnings.size(), 1u);
  Log::RemoveListener(listener);
}

}  // namespace
}  // namespace engine::navigation::testing
