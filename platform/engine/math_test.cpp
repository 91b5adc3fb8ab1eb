/*
 * Pins the conventions that other engine code depends on: axis directions and Euler order,
 * half-to-even rounding, wrapping integers, curve evaluation, seeded random streams and transform
 * parenting. Rotations are compared by the angle between them or by where they send an axis, since
 * different Euler triples or quaternion signs can mean the same rotation. The transform tests
 * create a real Engine and inspect its log through a capture.
 */
#include "platform/engine/math.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/curve.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAxesAreLeftHandedYUpAppliedZThenXThenY) {
  ExpectNear(Euler(0, 90, 0) * vec::forward, vec::right);
  ExpectNear(Euler(90, 0, 0) * vec::forward, vec::down);
  ExpectNear(Euler(0, 0, 90) * vec::right, vec::up);
  // Z first, then X, then Y: roll, pitch, then yaw.
  Quaternion q = Euler(30, 40, 50);
  // Written right to left in order of application, so this checks the order in EulerToQuaternion
  // independently.
  Quaternion manual = AngleAxis(40, vec::up) * AngleAxis(30, vec::right) * AngleAxis(50, vec::forward);
  EXPECT_LT(Angle(q, manual), 1e-3f);
}

TEST(MathTest, EulerRoundTripInZeroTo360) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 0, 0), Vector3(0, 270, 5), Vector3(45, 180, 300)}) {
    Vector3 back = QuaternionToEuler(EulerToQuaternion(e));
    // Compares rotations, not the triples, so an equivalent set of angles also passes.
    EXPECT_LT(Angle(EulerToQuaternion(back), EulerToQuaternion(e)), 1e-2f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(MathTest, LookRotationFacesTheDirectionAndZeroGivesIdentity) {
  ExpectNear(LookRotation({1, 0, 1}) * vec::forward, Normalized(Vector3(1, 0, 1)));
  EXPECT_LT(Angle(LookRotation({0, 0, 0}), IdentityQuaternion()), 1e-4f);
  ExpectNear(LookRotation({0, 1, 0}) * vec::forward, vec::up);  // parallel to up still works
}

TEST(MathTest, RoundHalfToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (auto [v, want] : cases) EXPECT_EQ(RoundToIntHalfToEven(v), want) << v;
}

TEST(MathTest, Int32HelpersWrapLikeTwosComplement) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(i32::Add(kMax, 1), kMin);
  EXPECT_EQ(i32::Sub(kMin, 1), kMax);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(i32::Mul(65536, 65536), 0);
  EXPECT_EQ(i32::Neg(kMin), kMin);
  EXPECT_EQ(i32::Div(kMin, -1), kMin);
  EXPECT_EQ(i32::Rem(-7, 3), -1);  // sign of the dividend
  EXPECT_EQ(i32::Rem(kMin, -1), 0);
  EXPECT_EQ(i32::Bit(33), 2);      // shift count taken mod 32
  EXPECT_EQ(i32::Bit(31), kMin);
  EXPECT_EQ(i32::FromFloat(1e20), kMax);
  EXPECT_THROW(i32::Div(1, 0), std::domain_error);
}

TEST(CurveTest, HermiteBetweenKeysAndHeldOutside) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
  // Outside its keys a curve holds the nearest end value, hence 0 at -1 and 10 at 5.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 10);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With s = 0.25 that is 0.1875 - 0.03125.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
  // Each key is time, value, in tangent, out tangent. Slopes of 4 at both ends lift the curve to
  // about 0.55 at 0.3, well above the straight line.
  AnimationCurve overshoot({{0, 0, 0, 4}, {1, 1, 4, 0}});
  EXPECT_GT(overshoot.Evaluate(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-4), 7);
}

TEST(RandomTest, RangesAndSeeding) {
  RandomStream a(42), b(42);
  // Two streams with one seed must stay in step, draw for draw.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  RandomStream r(7);
  bool sawMin = false;
  // Enough draws to show that the lower bound is reachable, while the upper one never comes out
  // for ints.
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    sawMin |= v == 3;
    float f = r.Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
    EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.0f);
    EXPECT_LE(Magnitude(r.InsideUnitSphere()), 1.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range gives its minimum.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(TransformTest, ParentingKeepsWorldOrLocalPose) {
  Engine engine;
  auto* parent = engine.CreateObject("parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  auto* child = engine.CreateObject("child")->transform();
  child->SetPosition({10, 0, 2});

  child->SetParent(parent, true);
  ExpectNear(child->position(), {10, 0, 2});
  // The world offset (0, 0, 2) lies along the parent's -X after its yaw of 90, and the scale of 2
  // halves it, giving (-1, 0, 0).
  ExpectNear(child->localPosition(), {-1, 0, 0});
  ExpectNear(child->lossyScale(), {1, 1, 1});

  child->SetParent(nullptr, false);
  // Without keeping the world pose, the local position is simply reread against the new parent,
  // here none.
  ExpectNear(child->position(), {-1, 0, 0});
  child->SetParent(parent, false);
  ExpectNear(child->position(), {10, 0, 2});
  ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Directions ignore the parent's scale, so the result keeps length 1, while the point above
  // moved by 2.
  ExpectNear(parent->TransformDirection(vec::forward), vec::right);

  // Cycles are refused (and logged).
  LogCapture log;
  // The child already sits under this parent, so the call would close a loop.
  parent->SetParent(child);
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot parent"));
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST(TransformTest, ZeroLengthForwardKeepsTheFacing) {
  Engine engine;
  auto* t = engine.CreateObject("t")->transform();
  t->SetRotation(Euler(0, 45, 0));
  // LookRotation would turn a zero forward into the identity, so the setter must leave the 45
  // degree yaw alone instead.
  t->SetForward({0, 0, 0});
  EXPECT_LT(Angle(t->rotation(), Euler(0, 45, 0)), 1e-3f);
}

}  // namespace
}  // namespace engine
