#include "game/ui/world_rortation_updater.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::ui {
namespace {

// Turns its object a little every frame, in Update.
class Turner : public engine::Behaviour {
 protected:
  void Update() override { transform()->SetRotation(engine::Euler(0, 7, 3) * transform()->rotation()); }
};

// Whether the parent turns in Update or by a tween (after Update, before
// LateUpdate), the label ends every frame at its own world rotation.
TEST(WorldRortationUpdater, HoldsItsWorldRotationUnderATurningParent) {
  engine::Engine engine;
  engine::GameObject* parent = engine.CreateObject("Soldier");
  parent->AddComponent<Turner>();
  engine::tween::DoRotate(parent->transform(), {0, 720, 0}, 4, engine::tween::RotateMode::FastBeyond360)
      .SetLoops(-1);
  engine::GameObject* child = engine.CreateObject("Label");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 2, 0});
  auto* updater = child->AddComponent<WorldRortationUpdater>();
  updater->targetRotation = {45, 45, 0};
  const engine::Quaternion want = engine::Euler(45, 45, 0);
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frame();
    EXPECT_LT(engine::Angle(child->transform()->rotation(), want), 0.01f) << "frame " << frame;
  }
  EXPECT_GT(engine::Angle(parent->transform()->rotation(), engine::IdentityQuaternion()), 10.0f);
  EXPECT_EQ(child->transform()->localPosition(), engine::Vector3(0, 2, 0));
}

}  // namespace
}  // namespace garrison::ui
