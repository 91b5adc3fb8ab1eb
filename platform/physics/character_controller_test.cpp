/*
 * Drives a CharacterController with direct Move calls against walls, a pillar and the ground
 * plane, then checks position, contact flags and velocity. The fixture builds the player and runs
 * one frame, so the tests start with a nonzero frame time for the velocity division. Most expected
 * positions follow from the capsule's radius of 0.5 and half height of 1.
 */
#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_testing.h"

namespace engine::physics::testing {
namespace {

// A player capsule (radius 0.5, height 2) standing on the ground at the origin,
// with one frame run so that the frame time is 1/60 s.
struct ControllerTest : PhysicsScene {
  ControllerTest() {
    player = Object("Player", {0, 1, 0});
    cc = player->AddComponent<CharacterController>();
    engine.Frame();
  }
  Vector3 Position() const { return player->transform()->position(); }
  // A wall: a box with its near face on the plane x = 1.
  BoxCollider* WallAtX1(float yaw = 0) {
    GameObject* wall = Object("Wall");
    wall->transform()->SetRotation(Euler(0, yaw, 0));
    // Shifts the centre by half the box's thickness along its own turned x axis, so the near face
    // passes through (1, 0, 0) at any yaw.
    wall->transform()->SetPosition(Vector3(1, 0, 0) + wall->transform()->rotation() * Vector3(0.5f, 0, 0));
    return Box(wall, {1, 4, 40}, false);
  }
  GameObject* player;
  CharacterController* cc;
};

TEST_F(ControllerTest, SlidesAlongAWall) {
  WallAtX1();
  const float dt = 1.0f / 60;
  // Each call asks for 0.05 on both axes, 3 units each in total. x stops at 1 - 0.5 = 0.5 while z
  // gets its full 3.
  for (int i = 0; i < 60; ++i) cc->Move(Vector3(3, 0, 3) * dt);
  EXPECT_NEAR(Position().x, 0.5f, 1e-3f) << "held at the wall face minus the radius";
  EXPECT_NEAR(Position().z, 3.0f, 1e-3f) << "the along-wall part is kept in full";
  EXPECT_NEAR(Position().y, 1.0f, 1e-4f);
  EXPECT_TRUE(Any(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(ControllerTest, SlidesAlongARotatedWallAndAroundAPillar) {
  WallAtX1(30);  // its face runs at 30 degrees from the z axis
  for (int i = 0; i < 120; ++i) cc->Move({0.05f, 0, 0.05f});
  const Vector3 along = Euler(0, 30, 0) * vec::forward;
  const Vector3 normal = Euler(0, 30, 0) * vec::left;
  // Measured from a point on the wall's face at the capsule's height, so the dot product with the
  // normal is the centre's distance from the face.
  const Vector3 p = Position() - Vector3(1, 1, 0);
  EXPECT_NEAR(glm::dot(p, normal), 0.5f, 1e-3f) << "stays a radius off the face";
  EXPECT_GT(glm::dot(p, along), 3.0f) << "and keeps sliding";

  GameObject* pillar = Object("Pillar", {0, 2, 10});
  auto* round = pillar->AddComponent<CapsuleCollider>();
  round->SetRadius(1);
  round->SetHeight(10);
  // Starts 0.8 off the pillar's axis, so each push has a sideways part that leads the capsule
  // round. The 80 moves add up to 4 units, and the centres must stay 1 + 0.5 apart.
  player->transform()->SetPosition({0.8f, 1, 8});
  for (int i = 0; i < 80; ++i) cc->Move({0, 0, 0.05f});
  EXPECT_GE(Distance(Vector3(Position().x, 0, Position().z), {0, 0, 10}), 1.5f - 1e-3f);
  EXPECT_GT(Position().z, 10.0f) << "slid round the pillar";
}

TEST_F(ControllerTest, VelocityIsWhatTheWallLetsThrough) {
  WallAtX1();
  player->transform()->SetPosition({0.5f, 1, 0});  // touching
  const float dt = 1.0f / 60;
  cc->Move(Vector3(2, 0, 0) * dt);
  // The loose tolerance leaves room for the skin: ending 1e-4 further from the wall within 1/60 s
  // reads as a speed of 0.006.
  EXPECT_NEAR(Magnitude(cc->velocity()), 0, 1e-2f) << "straight into the wall";
  cc->Move(Vector3(2, 0, 1) * dt);
  EXPECT_NEAR(cc->velocity().x, 0, 1e-2f);
  EXPECT_NEAR(cc->velocity().z, 1, 1e-3f);
  cc->Move(Vector3(-1, 0, 0) * dt);
  EXPECT_NEAR(cc->velocity().x, -1, 1e-3f) << "free away from it";
}

TEST_F(ControllerTest, GroundHoldsTheCapsuleUpAndGroundsIt) {
  player->transform()->SetPosition({0, 3, 0});
  const Vector3 g = world.gravity();
  // The same downward step is repeated without building up speed. Pressing down on every call also
  // keeps Below set, because a capsule must sink under the plane to be flagged.
  for (int i = 0; i < 120; ++i) cc->Move(g * (1.0f / 60));
  EXPECT_NEAR(Position().y, 1.0f, 1e-4f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().y, 0, 1e-2f);
  // With the plane at -2 the centre comes to rest one half height above it, at -1.
  world.SetGround(true, -2);
  for (int i = 0; i < 120; ++i) cc->Move(g * (1.0f / 60));
  EXPECT_NEAR(Position().y, -1.0f, 1e-4f);
}

TEST_F(ControllerTest, ThinWallIsNotPassedByALongMove) {
  GameObject* wall = Object("Wall", {2, 0, 0});
  Box(wall, {0.05f, 4, 4}, false);
  // One call far longer than the wall is thick. Sub-steps of 0.25 bring the centre to 1.5, where
  // the capsule overlaps the near face at 1.975 and is pushed back.
  cc->Move({6, 0, 0});
  EXPECT_LT(Position().x, 2 - 0.5f + 1e-3f);
}

TEST_F(ControllerTest, IgnoresTriggersOwnChildrenMaskedLayersAndDisabledColliders) {
  Box(Object("Pad", {2, 0, 0}), {1, 4, 4}, true);
  GameObject* carried = Object("Carried", {1, 0, 0}, player);  // held out in front
  Box(carried, {1, 1, 1}, false);
  GameObject* ghost = Object("Ghost", {4, 0, 0});
  ghost->SetLayer(9);
  Box(ghost, {1, 4, 4}, false);
  cc->SetCollisionMask(LayerMask::Everything().Without(9));
  auto* off = Box(Object("Off", {6, 0, 0}), {1, 4, 4}, false);
  off->SetEnabled(false);
  // The path crosses all four boxes, each exempt for a different reason, so any one that blocked
  // would leave x short of 7.
  cc->Move({7, 0, 0});
  EXPECT_NEAR(Position().x, 7, 1e-4f);
}

TEST_F(ControllerTest, DisabledControllerDoesNotMoveAndReportsNoVelocity) {
  cc->Move({0.1f, 0, 0});
  // 0.1 units in 1/60 s is a speed of 6, so there is a velocity to clear when the controller is
  // switched off.
  EXPECT_GT(Magnitude(cc->velocity()), 1);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->velocity(), vec::zero) << "cleared when switched off";
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(Position().x, 0.1f, 1e-5f);
  EXPECT_EQ(cc->velocity(), vec::zero);
  cc->SetEnabled(true);
  cc->Move({0.1f, 0, 0});
  EXPECT_NEAR(Position().x, 0.2f, 1e-5f);
  player->SetActive(false);
  cc->Move({0.1f, 0, 0});
  EXPECT_NEAR(Position().x, 0.2f, 1e-5f) << "nor on an inactive object";
}

TEST_F(ControllerTest, TimeScaleZeroGivesZeroVelocity) {
  Time::SetTimeScale(0);
  // Runs a frame so that deltaTime takes up the zero scale, which the assertion confirms before
  // velocity is judged.
  engine.Frame();
  ASSERT_EQ(Time::deltaTime(), 0.0f);
  cc->Move({0.1f, 0, 0});
  EXPECT_EQ(cc->velocity(), vec::zero);
  EXPECT_NEAR(Position().x, 0.1f, 1e-5f) << "the displacement itself still applies";
}

TEST_F(ControllerTest, VelocityInsideAPhysicsStepUsesTheFixedStep) {
  struct Walker : Behaviour {
    CharacterController* cc = nullptr;
    Vector3 seen{0, 0, 0};
    void FixedUpdate() override {
      cc->Move({0.01f, 0, 0});
      seen = cc->velocity();
    }
  };
  auto* walker = player->AddComponent<Walker>();
  walker->cc = cc;
  engine.RunFrames(3);
  // The fixed step of 0.02 s gives 0.5; dividing by the frame time of 1/60 s would give 0.6, well
  // outside the tolerance.
  EXPECT_NEAR(walker->seen.x, 0.01f / 0.02f, 1e-3f);
}

TEST_F(ControllerTest, FollowsItsCentreAndScale) {
  cc->SetCenter({0, 1, 0});
  player->transform()->SetPosition({0, 0, 0});
  player->transform()->SetLocalScale({2, 2, 2});  // radius 1, height 4: centre at 2
  // No frame is needed after the changes above, because Sample compares the centre, scale and pose
  // itself. The capsule already rests on the ground, so the whole downward move is undone.
  cc->Move({0, -1, 0});
  EXPECT_NEAR(Position().y, 0.0f, 1e-4f) << "bottom of the scaled capsule on the ground";
  const WorldShape s = cc->worldShape();
  EXPECT_NEAR(s.radius, 1, 1e-5f);
  // The centre is at 2 and the half segment is 4 / 2 - 1 = 1, so the cap centres lie at 1 and 3.
  EXPECT_NEAR(s.a.y, 1, 1e-4f);
  EXPECT_NEAR(s.b.y, 3, 1e-4f);
}

}  // namespace
}  // namespace engine::physics::testing
