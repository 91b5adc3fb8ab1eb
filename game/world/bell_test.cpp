/*
 * Rings a bell on a bare engine and follows its angle frame by frame. The fixture builds a model
 * and a Bell that swings it; one test measures a single ring's shape and length, the other
 * overlaps several rings and counts the callbacks.
 */
#include "game/world/bell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace garrison::world {
namespace {

struct BellTest : ::testing::Test {
  engine::Engine engine;
  // The engine is declared above because members are initialised in order and this one and the
  // next use it.
  engine::Transform* model = engine.CreateObject("Bell model")->transform();
  Bell* bell = [this] {
    engine::GameObject* go = engine.CreateObject("Bell");
    // Kept off while the fields are set, so the component starts up with them in place.
    go->SetActive(false);
    auto* b = go->AddComponent<Bell>();
    b->_bell = model;
    b->_fullAmplitudeDuration = kSwing;
    go->SetActive(true);
    return b;
  }();

  static constexpr float kSwing = 0.3f;

  // The swing angle about z in (-180, 180].
  float Angle() const {
    const float z = model->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(BellTest, ARingWithTheDefaultsSwingsFiveTimesAndCallsBackAfterSixSwings) {
  std::optional<double> calledAt;
  const double start = engine::Time::time();
  bell->RingBell([&] { calledAt = engine::Time::time(); });

  float highest = 0, lowest = 0, previous = 0;
  int crossings = 0;
  while (!calledAt && engine::Time::time() - start < 3) {
    engine.Frame();
    const float a = Angle();
    highest = std::max(highest, a);
    lowest = std::min(lowest, a);
    if ((previous > 0 && a < 0) || (previous < 0 && a > 0)) ++crossings;
    // An angle of exactly 0 is not remembered, so 3, 0, -3 still counts as one crossing.
    if (a != 0) previous = a;
  }
  ASSERT_TRUE(calledAt);
  EXPECT_NEAR(*calledAt - start, 6 * kSwing, 1.5 / 60);
  EXPECT_EQ(crossings, 5) << "five swings from side to side";
  EXPECT_NEAR(highest, 15, 2);
  EXPECT_NEAR(lowest, -15, 2);
  EXPECT_NEAR(Angle(), 0, 1e-3) << "at rest when it calls back";
}

TEST_F(BellTest, TwoRingsInARowEachCallBack) {
  int calls = 0;
  bell->RingBell([&] { ++calls; });
  engine.RunSeconds(kSwing);
  bell->RingBell([&] { ++calls; });
  bell->RingBell({});
  // The first ring ends at 1.8 seconds and the second at 2.1; this stops at 2.0, between them.
  engine.RunSeconds(6 * kSwing - 0.1);
  EXPECT_EQ(calls, 1);
  engine.RunSeconds(kSwing + 0.2);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace garrison::world
