/*
 * Runs a ring through simulated frames and reads its scale back from the transform. Both presets
 * last 0.5 s, so a 0.6 s run finishes one tween, while shorter runs look at it midway.
 */
#include "game/world/interaction_zone.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

namespace garrison::world {
namespace {

class RingTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // 1/60 s frames
  // Declared after the engine because its initializer uses it.
  InteractionZone* ring = engine.CreateObject("ring")->AddComponent<InteractionZone>();

  void SetUp() override {
    ring->_increasePreset = {1.5f, 0.5f, engine::tween::Ease::Linear};
    ring->_decreasePreset = {1.0f, 0.5f, engine::tween::Ease::Linear};
  }
  float Scale() const { return ring->transform()->localScale().x; }
};

TEST_F(RingTest, IncreaseAndDecreaseReachTheirPresetsAsAbsoluteScales) {
  // Starting at 3 tells absolute from relative scaling: multiplying by Strength would end at 4.5,
  // not 1.5.
  ring->transform()->SetLocalScale({3, 3, 3});
  ring->Increase();
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  EXPECT_FLOAT_EQ(ring->transform()->localScale().z, 1.5f);
  ring->Decrease();
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(RingTest, IncreaseDuringADecreaseGrowsFromWhereTheShrinkStopped) {
  ring->Increase();
  engine.RunSeconds(0.6);
  ring->Decrease();
  // Half of the linear 0.5 s shrink from 1.5 to 1.0 leaves the scale near 1.25.
  engine.RunSeconds(0.25);  // about half way down
  const float reached = Scale();
  ASSERT_GT(reached, 1.0f);
  ASSERT_LT(reached, 1.5f);

  ring->Increase();
  EXPECT_FLOAT_EQ(Scale(), reached);  // the shrink stopped where it was, not completed
  engine.Frame();
  EXPECT_GT(Scale(), reached);  // and the ring grows from there
  engine.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(RingTest, ImpulseOnAGrownRingEndsAtTheDecreaseScale) {
  ring->Increase();
  engine.RunSeconds(0.6);
  ring->Impulse();
  // 0.3 s is still inside the 0.5 s grow step; the further 0.8 s passes the sequence's 1.0 s end.
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);  // the grow half holds the grown scale
  engine.RunSeconds(0.8);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(engine::tween::IsTweening(ring->transform()));
}

}  // namespace
}  // namespace garrison::world
