/*
 * Checks the transform tweens by advancing the tween manager by hand and comparing the transform's
 * pose with values worked out for that moment. Each test gets a fresh engine with one object at
 * the origin, and the fixture's Step is what makes time pass. Most tests use a linear ease and
 * steps that are binary fractions, so expected poses follow from simple arithmetic. The jump cases
 * are table driven, while the shake cases record a position per step until the tween ends and then
 * judge the whole series.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/manager.h"

namespace engine::tween {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TransformTweenTest : ::testing::Test {
  // Has to stay the first member: the manager, object and transform below are initialised from it
  // in declaration order.
  Engine engine;
  TweenManager& manager = engine.Service<TweenManager>();
  GameObject* object = engine.CreateObject("object");
  Transform* t = object->transform();

  // Passes one step for both of the manager's times, so a tween moves alike on game time and on
  // real time.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) manager.Advance(dt, dt);
  }
  // Where +Z points, which avoids comparing quaternions, whose two signs mean one rotation. A yaw
  // of a degrees gives (sin a, 0, cos a). A turn about z leaves it unchanged, so tests of such
  // turns need another axis.
  Vector3 Forward() const { return t->rotation() * vec::forward; }
};

// ---------------------------------------------------------------- moves and scale

TEST_F(TransformTweenTest, WorldAndLocalMovesUnderAParent) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform()->SetPosition({10, 0, 0});
  // The object keeps its local zero and so stands at world x 10. Halfway to 12 is 11, which is
  // local 1.
  t->SetParent(parent->transform(), false);
  DoMove(t, {12, 0, 0}, 1).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(t->position(), {11, 0, 0});
  ExpectNear(t->localPosition(), {1, 0, 0});
  Step(0.5f);
  // Starts from local (2, 0, 0), where the world move ended, so halfway to (0, 4, 0) is (1, 2, 0).
  DoLocalMove(t, {0, 4, 0}, 1).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectNear(t->localPosition(), {1, 2, 0});
  ExpectNear(t->position(), {11, 2, 0});
}

TEST_F(TransformTweenTest, AxisMovesTouchOnlyTheirAxisAndCombine) {
  t->SetLocalPosition({1, 1, 1});
  DoLocalMoveX(t, 4, 1);
  DoLocalMoveZ(t, -2, 0.5f);
  // One step runs past the end of the 0.5 s move on z, which must still stop at -2. Each move
  // writes back just its own axis, or one would undo the other.
  Step(1);
  ExpectNear(t->localPosition(), {4, 1, -2});
  DoMoveY(t, 7, 0.25f);
  Step(0.25f);
  ExpectNear(t->position(), {4, 7, -2});
}

TEST_F(TransformTweenTest, UniformScaleFromAValue) {
  t->SetLocalScale({3, 3, 3});
  // From replaces the current scale of 3 before any step has run. Halfway from 0 to 2 is 1;
  // starting at 3 would give 2.5.
  DoScale(t, 2.0f, 1).From(0.0f).SetEase(Ease::Linear);
  ExpectNear(t->localScale(), {0, 0, 0});
  Step(0.5f);
  ExpectNear(t->localScale(), {1, 1, 1});
  // The first scale tween is only half done. The newer one advances after it, so its value
  // remains, and with no duration it gets there even in a step of 0 seconds.
  DoScale(t, Vector3(1, 2, 3), 0);
  Step(0);
  ExpectNear(t->localScale(), {1, 2, 3});
}

// ---------------------------------------------------------------- jumps

struct JumpCase {
  const char* name;
  int jumps;
  // Seconds into the jump. Use multiples of 0.125, because the test turns this into a step count
  // with a truncating cast: 0.75 gives 6 steps.
  float at;
  Vector3 expected;
};
// GoogleTest prints the parameter of a failing case with this operator instead of dumping its
// bytes.
std::ostream& operator<<(std::ostream& o, const JumpCase& c) { return o << c.name; }
struct Jumps : TransformTweenTest, ::testing::WithParamInterface<JumpCase> {};

// From the origin to (4, 0, 0), arcs 2 high, over 1 s, linear.
TEST_P(Jumps, ArcsOnTheWay) {
  const auto& c = GetParam();
  Tween j = DoLocalJump(t, {4, 0, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
  Step(0.125f, static_cast<int>(c.at / 0.125f));
  ExpectNear(t->localPosition(), c.expected);
}

// The heights follow a parabola: a quarter into one arc, 4 * 0.25 * 0.75 * 2 = 1.5. Two jumps give
// each arc 0.5 s, so the tops are at 0.25 and 0.75 s and the object touches down at 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Arcs, Jumps,
    ::testing::Values(JumpCase{"OneAtTop", 1, 0.5f, {2, 2, 0}}, JumpCase{"OneOnTheWayUp", 1, 0.25f, {1, 1.5f, 0}},
                      JumpCase{"OneLands", 1, 1, {4, 0, 0}}, JumpCase{"TwoTouchDownHalfway", 2, 0.5f, {2, 0, 0}},
                      JumpCase{"TwoFirstTop", 2, 0.25f, {1, 2, 0}}, JumpCase{"TwoSecondTop", 2, 0.75f, {3, 2, 0}},
                      JumpCase{"ThreeLands", 3, 1, {4, 0, 0}}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, DelayedJumpStartsFromWhereTheObjectIsThen) {
  DoLocalJump(t, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(0.25f);
  t->SetLocalPosition({0, 1, 0});
  Step(0.25f);
  ExpectNear(t->localPosition(), {0, 1, 0});
  Step(0.5f);
  // The straight way from (0, 1, 0) to (4, 0, 0) is at y 0.5 here, and the top of the arc adds 2.
  ExpectNear(t->localPosition(), {2, 2.5f, 0});
  Step(0.5f);
  ExpectNear(t->localPosition(), {4, 0, 0});
}

TEST_F(TransformTweenTest, JumpIntoAStackAfterReparenting) {
  // The stack's pattern: a callback parents the item keeping its world pose,
  // then the local jump starts from the item's new local position.
  GameObject* stack = engine.CreateObject("stack");
  stack->transform()->SetPosition({10, 0, 0});
  t->SetPosition({6, 0, 0});
  Sequence s = NewSequence();
  // The callback and the jump both sit at time 0 of the sequence. The callback must run first, or
  // the jump would take its start from the position before parenting.
  s.AppendCallback([&] { t->SetParent(stack->transform(), true); })
      .Append(DoLocalJump(t, {0, 1, 0}, 1, 1, 0.5f).SetEase(Ease::Linear))
      .Join(DoLocalRotate(t, {0, 90, 0}, 0.5f).SetEase(Ease::Linear))
      .SetDelay(0.25f);
  Step(0.25f);
  EXPECT_EQ(t->parent(), stack->transform());
  // The world position 6 is kept under a parent at 10, which makes the local one -4.
  ExpectNear(t->localPosition(), {-4, 0, 0});
  Step(0.25f);
  // Halfway from (-4, 0, 0) to (0, 1, 0) is (-2, 0.5, 0), plus the full arc height of 1.
  ExpectNear(t->localPosition(), {-2, 1.5f, 0});
  Step(0.25f);
  ExpectNear(t->position(), {10, 1, 0});
  ExpectNear(Forward(), {1, 0, 0});
}

// ---------------------------------------------------------------- rotations

TEST_F(TransformTweenTest, FastRotationTakesTheShortestWay) {
  DoRotate(t, {0, 270, 0}, 1).SetEase(Ease::Linear);
  Step(0.5f);
  const float s = std::sqrt(0.5f);
  ExpectNear(Forward(), {-s, 0, s});  // turned -45 degrees, not +135
  Step(0.5f);
  ExpectNear(Forward(), {-1, 0, 0});
}

TEST_F(TransformTweenTest, BeyondThreeSixtyTurnsThroughTheAngles) {
  DoRotate(t, {0, 720, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // 720 degrees in 2 s is 180 per half second. The shortest way would see no turn at all, as 720
  // and 0 are the same orientation.
  Step(0.5f);
  ExpectNear(Forward(), {0, 0, -1});  // 180
  Step(0.5f);
  ExpectNear(Forward(), {0, 0, 1});  // 360
  Step(0.25f);
  ExpectNear(Forward(), {1, 0, 0});  // 450
}

TEST_F(TransformTweenTest, RelativeFullTurnLoopingForever) {
  // A loading circle: by (0, 0, -360) in 4 s, restarting.
  Tween spin = DoLocalRotate(t, {0, 0, -360}, 4, RotateMode::FastBeyond360)
                   .SetRelative()
                   .SetEase(Ease::Linear)
                   .SetLoops(-1);
  Step(1);
  ExpectNear(t->rotation() * vec::right, {0, -1, 0});  // -90 about z
  // The end of a pass and the start of the next are the same orientation, so this holds whichever
  // of them the tween shows at 4 s.
  Step(3);
  EXPECT_LT(Angle(t->localRotation(), IdentityQuaternion()), 0.01f);
  EXPECT_TRUE(spin.IsActive());
}

TEST_F(TransformTweenTest, IncrementalRelativeTurnContinuesEachPass) {
  DoLocalRotate(t, {0, 90, 0}, 1, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Two full passes and a half one: 90 + 90 + 45. A restarting loop would be back at 45.
  Step(0.5f, 5);  // 225 degrees
  const float s = std::sqrt(0.5f);
  ExpectNear(Forward(), {-s, 0, -s});
}

// A hundred hours of a spinner at 100.1 degrees a second: the angle is the
// one of the last fraction of a turn, not a sum rounded to whole degrees.
TEST_F(TransformTweenTest, AnEndlessIncrementalSpinKeepsItsPrecision) {
  const float speed = 100.1f;
  DoLocalRotate(t, {0, 0, speed}, 1, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // The quarter pass comes first, so that the whole passes after it must preserve a fraction. The
  // total is about 36 million degrees, where neighbouring floats lie 4 degrees apart.
  Step(0.25f);
  Step(36000, 10);
  // Multiplies the float speed, not the literal 100.1: their tiny difference grows to about half a
  // degree over this time, ten times the tolerance.
  const double expected = std::fmod(static_cast<double>(speed) * 360000.25, 360.0);
  const Quaternion want = EulerToQuaternion({0, 0, static_cast<float>(expected)});
  EXPECT_LT(Angle(t->localRotation(), want), 0.05f);
}

TEST_F(TransformTweenTest, AdditiveRotationsAddUp) {
  DoLocalRotate(t, {0, 90, 0}, 1, RotateMode::Additive).SetEase(Ease::Linear);
  DoLocalRotate(t, {0, 90, 0}, 2, RotateMode::Additive).SetEase(Ease::Linear);
  Step(1);  // 90 + 45
  const float s = std::sqrt(0.5f);
  ExpectNear(Forward(), {s, 0, -s});
  // The first turn is done and stays at 90 while the second adds its last 45, 180 in all.
  Step(1);
  ExpectNear(Forward(), {0, 0, -1});
}

TEST_F(TransformTweenTest, OvershootingEaseTurnsPastTheTarget) {
  DoLocalRotate(t, {0, 90, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::OutBack, 1);
  Step(0.5f);
  // OutBack with overshoot 1 is exactly 1 at p = 0.5, then past it.
  ExpectNear(Forward(), {1, 0, 0});
  Step(0.25f);
  // At p = 0.75 the curve gives 1 + 2 * (-0.25)^3 + 0.25^2 = 1.03125, about 92.8 degrees, which
  // puts z near -0.049.
  EXPECT_LT(Forward().z, -0.01f);
  Step(0.25f);
  ExpectNear(Forward(), {1, 0, 0});
}

TEST_F(TransformTweenTest, RotateToAQuaternionAndLookAt) {
  DoRotateQuaternion(t, Euler(0, 90, 0), 1).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(Angle(t->rotation(), IdentityQuaternion()), 45, 1e-2f);
  Step(0.5f);

  t->SetPosition({0, 0, 5});
  DoLookAt(t, {0, 0, 0}, 0.5f).SetDelay(0.5f);
  Step(0.25f);
  t->SetPosition({5, 0, 5});  // the look direction is taken at the start
  // Covers the remaining 0.25 s of delay and the whole turn. From (5, 0, 5) the origin lies along
  // (-1, 0, -1); from the earlier place it would be (0, 0, -1).
  Step(0.75f);
  const float s = std::sqrt(0.5f);
  ExpectNear(Forward(), {-s, 0, -s});
}

// ---------------------------------------------------------------- shakes

struct ShakeTest : TransformTweenTest {
  // Local positions after every step of a shake running to its end.
  std::vector<Vector3> Samples(Tween shake, float dt = 0.01f) {
    std::vector<Vector3> out;
    // Ends only with the tween, so never pass an endless one. The last sample is taken after the
    // step that finished the shake.
    while (shake.IsActive()) {
      Step(dt);
      out.push_back(t->localPosition());
    }
    return out;
  }
};

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsAtTheStart) {
  t->SetLocalPosition({1, 2, 3});
  auto samples = Samples(DoShakePosition(t, 1, 0.5f, 10, 90));
  ASSERT_FALSE(samples.empty());
  // The lower bound below keeps a shake that never moves from passing. The upper one limits the
  // distance from the start, not each axis by itself.
  float widest = 0;
  for (const auto& p : samples) widest = std::max(widest, Distance(p, {1, 2, 3}));
  EXPECT_GT(widest, 0.1f);
  EXPECT_LE(widest, 0.5f + 1e-4f);
  ExpectNear(t->localPosition(), {1, 2, 3});
}

TEST_F(ShakeTest, SeededShakesRepeat) {
  // Seed before the shake is made, since its directions are drawn then. Each shake returns to the
  // origin, so the next starts from the same place and the samples can match exactly.
  manager.SeedRandom(42);
  auto first = Samples(DoShakePosition(t, 0.5f, 1));
  manager.SeedRandom(42);
  auto second = Samples(DoShakePosition(t, 0.5f, 1));
  manager.SeedRandom(43);
  auto third = Samples(DoShakePosition(t, 0.5f, 1));
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
}

TEST_F(ShakeTest, NoRandomnessShakesToAndFroOnOneLine) {
  auto samples = Samples(DoShakePosition(t, 1, 1, 10, 0));
  Vector3 widest(0);
  for (const auto& p : samples)
    if (Magnitude(p) > Magnitude(widest)) widest = p;
  // The farthest sample gives the direction least disturbed by rounding. The cross product of this
  // unit vector with a sample has the length of the sample's distance from the line.
  const Vector3 line = Normalized(widest);
  for (const auto& p : samples) EXPECT_LT(Magnitude(glm::cross(line, p)), 1e-3f);
}

TEST_F(ShakeTest, AxesWithoutStrengthStayPut) {
  for (const auto& p : Samples(DoShakePosition(t, 1, Vector3(0, 0, 2)))) {
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
  }
}

TEST_F(ShakeTest, SnappingGivesWholeNumbers) {
  // Strength 3 leaves room for whole numbers other than 0, and the start at zero is whole too.
  for (const auto& p : Samples(DoShakePosition(t, 1, 3, 10, 90, /*snapping=*/true)))
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], std::round(p[i]));
}

TEST_F(ShakeTest, FadeOutDiesDown) {
  for (bool fade : {true, false}) {
    auto samples = Samples(DoShakePosition(t, 1, 1, 10, 0, false, fade));
    // About 100 samples, so each quarter holds some 25 of them, or two and a half shakes. The
    // unfaded run is the control: its peaks must stay equal.
    const std::size_t q = samples.size() / 4;
    float early = 0, late = 0;
    for (std::size_t i = 0; i < q; ++i) early = std::max(early, Magnitude(samples[i]));
    // Leaves out the last sample, which is back at the start and says nothing about the strength.
    for (std::size_t i = samples.size() - q; i + 1 < samples.size(); ++i) late = std::max(late, Magnitude(samples[i]));
    if (fade)
      EXPECT_LT(late, early * 0.5f);
    else
      EXPECT_NEAR(late, early, 1e-3f);
  }
}

TEST_F(ShakeTest, RotationAndScaleShakesReturnToTheStart) {
  t->SetLocalRotation(Euler(0, 30, 0));
  t->SetLocalScale({2, 2, 2});
  Tween r = DoShakeRotation(t, 1, 20);
  Tween s = DoShakeScale(t, 1, 0.5f);
  Step(0.33f);
  EXPECT_GT(Angle(t->localRotation(), Euler(0, 30, 0)), 0.5f);
  EXPECT_GT(Distance(t->localScale(), {2, 2, 2}), 0.01f);
  Step(1);
  EXPECT_LT(Angle(t->localRotation(), Euler(0, 30, 0)), 0.1f);  // float noise of the angle only
  ExpectNear(t->localScale(), {2, 2, 2});
}

// ---------------------------------------------------------------- targets

TEST_F(TransformTweenTest, TheTransformIsTheTarget) {
  Tween move = DoMove(t, {1, 0, 0}, 1);
  EXPECT_EQ(move.target(), t);
  // Targets match by identity. The count of 0 also means the move is still there for the next call
  // to end.
  EXPECT_EQ(KillTweensOf(object), 0) << "the object is not the transform";
  EXPECT_EQ(KillTweensOf(t), 1);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TransformTweenTest, KillTweensInHierarchyTakesChildrenAndComponents) {
  GameObject* child = engine.CreateObject("child");
  child->transform()->SetParent(t);
  Tween mine = DoScale(t, 2.0f, 1);
  Tween childs = DoMove(child->transform(), {1, 1, 1}, 1);
  GameObject* stranger = engine.CreateObject("stranger");
  Tween other = DoMove(stranger->transform(), {1, 1, 1}, 1);
  // Both targets are transforms, reached as components of the root and of an object below it.
  EXPECT_EQ(KillTweensInHierarchy(object), 2);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_FALSE(childs.IsActive());
  EXPECT_TRUE(other.IsActive());
}

TEST_F(TransformTweenTest, ADestroyedTransformEndsItsTweensSilently) {
  int calls = 0;
  Tween move = DoMove(t, {5, 0, 0}, 1).OnComplete([&] { ++calls; });
  Tween shake = DoShakePosition(t, 1).OnUpdate([&] { ++calls; });
  Step(0.25f);
  // The shake's OnUpdate has already run in the first step; only calls after the destruction
  // count.
  calls = 0;
  engine.DestroyImmediate(object);
  // Long enough for both tweens to have completed, had they lived. From here on only the handles
  // may be used, as the fixture's object is gone.
  Step(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(calls, 0);
}

TEST_F(TransformTweenTest, NoTransformGivesAnEmptyHandle) {
  LogCapture log;
  // The setters are chained on an empty handle to show that they pass it along and do nothing.
  Tween none = DoLocalJump(nullptr, {1, 1, 1}, 1, 1, 1).SetEase(Ease::OutBack).SetDelay(1);
  EXPECT_FALSE(none.valid());
  EXPECT_TRUE(log.Contains(LogKind::Error, "DoLocalJump needs a transform"));
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::tween
