#include "game/ui/ui_roation.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace garrison::ui {
namespace {

struct UIRoationTest : ::testing::Test {
  UIRoationTest() {
    spinner->SetActive(false);
    spinner->transform()->SetLocalEulerAngles({0, 0, 10});
    spinner->AddComponent<UIRoation>()->rotationSpeed = 90;
    spinner->SetActive(true);
  }
  // The spinner's angle about z, from the frame's local rotation.
  float Angle() const { return spinner->transform()->localEulerAngles().z; }

  engine::Engine engine;
  engine::GameObject* spinner = engine.CreateObject("Spinner");
};

// Each second's pass goes on from where the last one ended: 10 + 90 x 2.5.
TEST_F(UIRoationTest, EveryLoopGoesOnFromWhereTheLastEnded) {
  engine.RunSeconds(2.5);
  EXPECT_NEAR(Angle(), 10 + 225, 0.05);
  engine.RunSeconds(2);
  EXPECT_NEAR(Angle(), 10 + 45, 0.05);  // 405 degrees on: past the full turn
}

// Switching the object off kills its transform's tweens (a grow given by
// another component too); switched on again it spins from where it stood.
TEST_F(UIRoationTest, DisablingKillsTheTweensOfItsTransform) {
  engine.RunSeconds(1);
  engine::tween::DoScale(spinner->transform(), 2, 10);
  spinner->SetActive(false);
  EXPECT_FALSE(engine::tween::IsTweening(spinner->transform()));
  const float stopped = Angle();
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(Angle(), stopped);

  spinner->SetActive(true);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Angle(), stopped + 45, 0.05);
}

}  // namespace
}  // namespace garrison::ui
