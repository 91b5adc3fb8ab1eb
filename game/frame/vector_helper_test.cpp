/*
 * Checks distances and directions on small exact values, and random points by drawing many and
 * testing their bounds.
 */
#include "game/frame/vector_helper.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace garrison::frame {
namespace {

TEST(VectorHelper, DistancesAndDirections) {
  EXPECT_TRUE(VectorHelper::InRange(engine::Vector3(0, 0, 0), engine::Vector3(0, 2.9f, 0), 3));
  // Both squares are 9, and 9 is not less than 9.
  EXPECT_FALSE(VectorHelper::InRange(engine::Vector3(0, 0, 0), engine::Vector3(0, 3, 0), 3)) << "strictly inside";
  // The squared distance is 2, below 1.5 squared, 2.25.
  EXPECT_TRUE(VectorHelper::InRange(engine::Vector2(1, 1), engine::Vector2(2, 2), 1.5f));
  EXPECT_EQ(VectorHelper::SqrDistance(engine::Vector3(1, 2, 3), engine::Vector3(2, 4, 6)), 14);
  EXPECT_EQ(VectorHelper::SqrDistance(engine::Vector2(0, 0), engine::Vector2(3, 4)), 25);
  EXPECT_EQ(VectorHelper::Direction(engine::Vector3(1, 1, 1), engine::Vector3(4, 5, 6)), engine::Vector3(3, 4, 5));
  EXPECT_EQ(VectorHelper::Direction(engine::Vector2(1, 1), engine::Vector2(0, 3)), engine::Vector2(-1, 2));
}

TEST(VectorHelper, RandomPositionsLieBetweenTheRadii) {
  // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
  engine::Random::InitState(42);
  const engine::Vector3 centre(10, 0, -10);
  for (int i = 0; i < 200; ++i) {
    const float flat = glm::length(VectorHelper::RandomPositionInCircle2D(3, 1));
    // Zero is allowed despite the minimum of 1, since a draw too near the middle has no direction.
    EXPECT_TRUE(flat == 0 || (flat >= 1 - 1e-4f && flat <= 3 + 1e-4f)) << flat;

    const engine::Vector3 ground = VectorHelper::RandomPositionInCircle(centre, 2, 0, 5);
    EXPECT_EQ(ground.y, 5);
    EXPECT_LE(glm::length(engine::Vector2(ground.x - centre.x, ground.z - centre.z)), 2 + 1e-4f);

    // The tolerance is wider here because adding and subtracting the centre brings more rounding.
    const float space = glm::length(VectorHelper::RandomPositionInSphere(centre, 4, 2) - centre);
    EXPECT_TRUE(space == 0 || (space >= 2 - 1e-3f && space <= 4 + 1e-3f)) << space;
  }
}

}  // namespace
}  // namespace garrison::frame
