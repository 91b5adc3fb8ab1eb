/*
 * Moves a body, runs engine frames and reads the sway, which points against the motion because the
 * lagging point trails behind. SetUp's frame matters: without it the first LateUpdate after a move
 * would settle the body and show no sway.
 */
#include "platform/animation/body_inertia.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine::animation {
namespace {

class BodyInertiaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body = GameObject::Create("Stack")->transform();
    inertia = GameObject::Create("Player")->AddComponent<BodyInertia>();
    inertia->AddBody(body, 0.2f);
    engine.Frame();  // Start; the first LateUpdate settles the bodies
  }
  Engine engine;
  Transform* body = nullptr;
  BodyInertia* inertia = nullptr;
};

TEST_F(BodyInertiaTest, BodiesLagBehindMotionScaledByWeight) {
  EXPECT_EQ(inertia->GetSway(0), vec::zero);
  body->SetPosition({1, 0, 0});
  engine.Frame();
  const Vector3 full = inertia->GetSway(0);
  // One frame of lag 0.2 s keeps exp(−(1/60)/0.2) of the 1 m step.
  EXPECT_NEAR(full.x, -std::exp(-1.0f / 12.0f), 1e-4f);

  // The weight is applied on reading, so no frame is needed in between.
  inertia->SetWeight(0.05f);
  EXPECT_NEAR(inertia->GetSway(0).x, full.x * 0.05f, 1e-6f);
  inertia->SetWeight(3.0f);
  EXPECT_FLOAT_EQ(inertia->weight(), 1.0f);

  // Three seconds are 15 lags, leaving about exp(−15) of the gap.
  engine.RunSeconds(3);
  EXPECT_NEAR(inertia->GetSway(0).x, 0.0f, 1e-4f);
}

TEST_F(BodyInertiaTest, ResetPutsBodiesAtRest) {
  body->SetPosition({0, 0, 5});
  engine.Frame();
  ASSERT_LT(inertia->GetSway(0).z, -1.0f);
  inertia->ResetBodies();
  EXPECT_EQ(inertia->GetSway(0), vec::zero);
  EXPECT_EQ(inertia->resetCount(), 1);
  engine.Frame();
  EXPECT_EQ(inertia->GetSway(0), vec::zero);

  engine.DestroyImmediate(body->gameObject());
  EXPECT_EQ(inertia->GetSway(0), vec::zero);
  EXPECT_EQ(inertia->GetSway(5), vec::zero);
  // The destroyed body is still listed, so this LateUpdate has to skip it.
  engine.Frame();
}

}  // namespace
}  // namespace engine::animation
