/*
 * Pins down the ray and sphere queries on one fixed scene along the z axis. The fixture places
 * four colliders that differ in shape, trigger flag and layer, and the tests vary the filters or
 * disable one to move the answer. No physics step is run, so the queries must sample the shapes
 * themselves.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_testing.h"

namespace engine::physics::testing {
namespace {

struct QueryTest : PhysicsScene {
  // Along z, pad covers 1.5 to 2.5, masked 2.5 to 3.5, near 4 to 6 and far 9 to 11.
  QueryTest() {
    near = Box(Object("Near", {0, 0, 5}), {2, 2, 2}, false);
    far = Sphere(Object("Far", {0, 0, 10}), 1, false);
    pad = Box(Object("Pad", {0, 0, 2}), {2, 2, 1}, true);
    GameObject* ghost = Object("Ghost", {0, 0, 3});
    ghost->SetLayer(9);
    masked = Sphere(ghost, 0.5f, false);
  }
  BoxCollider* near;
  SphereCollider* far;
  BoxCollider* pad;
  SphereCollider* masked;
};

TEST_F(QueryTest, RaycastFindsTheNearestByLayerAndTriggerChoice) {
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, masked);
  // The direction has length 2; without normalising, the distance would come out as 1.25.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);

  const LayerMask notNine = LayerMask::Everything().Without(9);
  hit = world.Raycast({0, 0, 0}, vec::forward, 100, notNine);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_NEAR(hit->point.z, 4, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);

  hit = world.Raycast({0, 0, 0}, vec::forward, 100, notNine, QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, pad);

  // near starts at z = 4, just beyond 3.9.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, vec::forward, 3.9f, notNine));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, vec::zero)) << "no direction, no ray";
  near->SetEnabled(false);
  hit = world.Raycast({0, 0, 0}, vec::forward, 100, notNine);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
}

TEST_F(QueryTest, OverlapSphereListsInCreationOrder) {
  // The sphere spans z 2.3 to 4.7 and so reaches all but far.
  EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 1.2f), (std::vector<Collider*>{near, masked}));
  EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 1.2f, LayerMask::Everything(), QueryTriggers::Collide),
            (std::vector<Collider*>{near, pad, masked}));
  EXPECT_EQ(world.OverlapSphere({0, 0, 3.5f}, 1.2f, LayerMask::Of(9)), (std::vector<Collider*>{masked}));
  EXPECT_TRUE(world.OverlapSphere({0, 5, 0}, 1).empty());
}

}  // namespace
}  // namespace engine::physics::testing
