/*
 * Checks the geometry queries in two ways: against brute-force sampling on random input, and
 * against tables of hand-computed figures. The closest-point functions are compared with
 * SampledMin, PushOut is checked by applying its result and asking Overlap again, and Overlap and
 * RayShape run through parameterised cases. The random generators have fixed seeds, so a failing
 * case number can be reproduced.
 */
#include "platform/physics/geometry.h"

#include <gtest/gtest.h>

#include <random>

namespace engine::physics {
namespace {

// Brute-force minimum over sampled parameters, for checking closed forms.
template <class F>
float SampledMin(F&& f, int n = 2000) {
  // Takes n + 1 samples from 0 to 1, both ends included. The result can lie above the true minimum
  // but, rounding aside, not below it.
  float best = f(0.0f);
  for (int i = 1; i <= n; ++i) best = std::min(best, f(static_cast<float>(i) / n));
  return best;
}

float BoxSqrDistance(const Vector3& p, const Vector3& half) {
  // Clamping each coordinate gives the nearest point of an axis-aligned box, and the point itself
  // when it is inside, where the distance is 0.
  const Vector3 q = glm::clamp(p, -half, half);
  return glm::dot(p - q, p - q);
}

TEST(GeometryTest, SegmentSegmentClosestMatchesSampling) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-3, 3);
  auto point = [&] { return Vector3(u(rng), u(rng), u(rng)); };
  for (int k = 0; k < 300; ++k) {
    Vector3 p0 = point(), p1 = point(), q0 = point(), q1 = point();
    // Random points would hardly ever give these degenerate inputs, so they are forced: each kind
    // takes 30 of the 300 cases and reaches its own branch for parallel segments or for segments
    // of length 0.
    if (k % 10 == 1) q1 = q0 + (p1 - p0) * 0.5f;  // parallel
    if (k % 10 == 2) p1 = p0;                     // a point
    if (k % 10 == 3) p1 = p0, q1 = q0;            // two points
    float s, t;
    const float got = SegmentSegmentClosest(p0, p1, q0, q1, s, t);
    ASSERT_GE(s, 0.0f);
    ASSERT_LE(s, 1.0f);
    ASSERT_GE(t, 0.0f);
    ASSERT_LE(t, 1.0f);
    // The reported parameters give the reported distance.
    const Vector3 gap = (p0 + (p1 - p0) * s) - (q0 + (q1 - q0) * t);
    // A right distance with wrong parameters would go unnoticed without this, and PushOut builds
    // its normal from the parameters.
    EXPECT_NEAR(glm::dot(gap, gap), got, 1e-3f);
    // No sampled pair is closer: for each s the best t is a point-segment query.
    const float sampled = SampledMin([&](float ss) {
      const Vector3 p = p0 + (p1 - p0) * ss;
      float a, b;
      // Passing p twice makes the first segment a point, so the sampling leans only on the simpler
      // point-segment branch and not on the general solution under test.
      return SegmentSegmentClosest(p, p, q0, q1, a, b);
    });
    EXPECT_LE(got, sampled + 1e-3f) << "case " << k;
  }
}

TEST(GeometryTest, SegmentBoxClosestMatchesSampling) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-4, 4), h(0.1f, 2);
  for (int k = 0; k < 300; ++k) {
    const Vector3 half(h(rng), h(rng), h(rng));
    const Vector3 p(u(rng), u(rng), u(rng));
    Vector3 d(u(rng), u(rng), u(rng));
    if (k % 7 == 0) d.y = 0;  // parallel to a face
    // A segment of length 0 has no face crossings, which leaves the single piece from 0 to 1. Case
    // 0 meets both conditions.
    if (k % 11 == 0) d = Vector3(0);
    const SegmentBoxClosest c = ClosestSegmentBox(p, d, half);
    EXPECT_NEAR(c.sqrDistance, BoxSqrDistance(p + d * c.t, half), 1e-3f);
    const float sampled = SampledMin([&](float t) { return BoxSqrDistance(p + d * t, half); });
    EXPECT_LE(c.sqrDistance, sampled + 1e-3f) << "case " << k;
    // The lower bound is looser than the upper one because the samples can step over the true
    // minimum and report a slightly larger value.
    EXPECT_GE(c.sqrDistance, sampled - 0.05f) << "case " << k;
  }
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MatchesTheFigure) {
  EXPECT_EQ(Overlap(GetParam().a, GetParam().b), GetParam().overlap);
  // The reversed order also runs the branch of Overlap that swaps a box into second place.
  EXPECT_EQ(Overlap(GetParam().b, GetParam().a), GetParam().overlap) << "symmetric";
}

// The scalar part w comes first in this constructor.
const Quaternion kIdentity(1, 0, 0, 0);
// Turned by 45 degrees, a box of half extents 1 has its vertical edges on the x and z axes at
// 1.4142, while its faces stay 1 from the centre.
const Quaternion kYaw45 = Euler(0, 45, 0);

// The figures sit close to the limit on either side. SphereOffBoxCorner is 0.6 away on two axes, a
// distance of 0.849 against a radius of 0.8. The capsules beside the turned box reach in to x =
// 1.2 and x = 1.5, around its edge at 1.4142. The two turned boxes are 1.5 * 1.4142 = 2.12 apart
// in one case and 1.98 in the other, where their faces meet at 2.
INSTANTIATE_TEST_SUITE_P(
    Figures, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        OverlapCase{"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"CapsuleSideNearSphere", WorldShape::Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
                    WorldShape::Sphere({0.9f, 1.5f, 0}, 0.5f), true},
        OverlapCase{"CapsuleEndMissesSphere", WorldShape::Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
                    WorldShape::Sphere({0.8f, 2.8f, 0}, 0.5f), false},
        OverlapCase{"CrossedCapsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
                    WorldShape::Capsule({0, 0.15f, -2}, {0, 0.15f, 2}, 0.1f), true},
        OverlapCase{"SphereOffBoxCorner", WorldShape::Box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    WorldShape::Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        OverlapCase{"SphereOnBoxFace", WorldShape::Box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    WorldShape::Sphere({1.7f, 0, 0}, 0.8f), true},
        OverlapCase{"CapsuleThroughBoxWithEndsOutside", WorldShape::Box({0, 0, 0}, kIdentity, {0.1f, 0.1f, 0.1f}),
                    WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.05f), true},
        OverlapCase{"CapsulePassingRotatedBox", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
                    WorldShape::Capsule({1.3f, 0, -3}, {1.3f, 0, 3}, 0.1f), true},
        OverlapCase{"CapsuleBesideRotatedBox", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
                    WorldShape::Capsule({1.6f, 0, -3}, {1.6f, 0, 3}, 0.1f), false},
        // Boxes whose world bounds overlap although the boxes do not.
        OverlapCase{"RotatedBoxesCornerToCorner", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
                    WorldShape::Box({1.5f, 0, 1.5f}, kYaw45, {1, 1, 1}), false},
        OverlapCase{"RotatedBoxesFaceToFace", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}),
                    WorldShape::Box({1.4f, 0, 1.4f}, kYaw45, {1, 1, 1}), true},
        // Only an edge-by-edge axis separates these two.
        // (a vertical edge of one, an edge along z of the other, gap along x).
        OverlapCase{"EdgeAgainstEdge", WorldShape::Box({0, 0, 0}, Euler(0, 45, 0), {1, 1, 1}),
                    WorldShape::Box({2.8284f + 0.05f, 0, 0}, Euler(0, 0, 45), {1, 1, 1}), false},
        OverlapCase{"EdgeIntoEdge", WorldShape::Box({0, 0, 0}, Euler(0, 45, 0), {1, 1, 1}),
                    WorldShape::Box({2.8284f - 0.05f, 0, 0}, Euler(0, 0, 45), {1, 1, 1}), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(GeometryTest, PushOutLeavesTheRoundShapeJustTouching) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.5f, 1.5f), angle(0, 360);
  // One obstacle for each path: the box with its two ways of finding a normal, a core of length 0,
  // and a slanted core.
  const std::vector<WorldShape> obstacles = {
      WorldShape::Box({0, 0, 0}, Euler(10, 30, 0), {1, 0.5f, 0.8f}),
      WorldShape::Sphere({0, 0, 0}, 1),
      WorldShape::Capsule({0, -1, 0}, {0.5f, 1, 0}, 0.4f),
  };
  int pushes = 0;
  for (const WorldShape& o : obstacles)
    for (int k = 0; k < 200; ++k) {
      const Vector3 c(u(rng), u(rng), u(rng));
      const WorldShape capsule = WorldShape::Capsule(c - Vector3(0, 0.4f, 0), c + Vector3(0, 0.4f, 0), 0.3f);
      Vector3 n;
      float depth;
      if (!PushOut(capsule, o, n, depth)) {
        // The radius is reduced by 0.001 because touching counts for Overlap but not for PushOut,
        // and rounding can tip a near touch either way.
        EXPECT_FALSE(Overlap(WorldShape::Capsule(capsule.a, capsule.b, 0.299f), o)) << "missed overlap, case " << k;
        continue;
      }
      ++pushes;
      EXPECT_NEAR(Magnitude(n), 1.0f, 1e-4f);
      EXPECT_GT(depth, 0.0f);
      // Moving by exactly depth would leave the shapes touching, which Overlap reports as true, so
      // the move goes 0.001 further.
      const Vector3 out = n * (depth + 1e-3f);
      EXPECT_FALSE(Overlap(WorldShape::Capsule(capsule.a + out, capsule.b + out, 0.3f), o)) << "case " << k;
    }
  // Keeps the test from passing on misses alone: more than 100 of the 600 placements must really
  // have been pushed.
  EXPECT_GT(pushes, 100);
}

// The direction may have any length, since the test normalises it. The distance and normal are
// compared only for a hit, so misses leave them at 0 and empty.
struct RayCase {
  const char* name;
  WorldShape shape;
  Vector3 origin, direction;
  float maxDistance;
  bool hit;
  float distance;
  Vector3 normal;
};

class RayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayTest, HitsWhereExpected) {
  const RayCase& c = GetParam();
  float t = -1;
  Vector3 n(0);
  ASSERT_EQ(RayShape(c.shape, c.origin, Normalized(c.direction), c.maxDistance, t, n), c.hit);
  if (!c.hit) return;
  EXPECT_NEAR(t, c.distance, 1e-4f);
  EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(n.z, c.normal.z, 1e-4f);
}

// Distances follow from the figures: the sphere at 5 with radius 1 is hit at 4, out of reach for
// 3.9. CapsuleCapFromAbove runs parallel to the core, so only the end sphere can stop it, at 5 -
// 1.5 = 3.5. RotatedBoxFace starts 7.071 from the centre and meets the face at 6.071.
// BoxMissedAbove stays at y = 1.5, outside a slab it runs parallel to.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    ::testing::Values(
        RayCase{"SphereFront", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"SphereTooFar", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        RayCase{"SphereBehind", WorldShape::Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"FromInsideSphere", WorldShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"CapsuleSide", WorldShape::Capsule({0, -1, 3}, {0, 1, 3}, 0.5f), {0, 0.5f, 0}, {0, 0, 1}, 100, true,
                2.5f, {0, 0, -1}},
        RayCase{"CapsuleCapFromAbove", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 5, 0}, {0, -1, 0}, 100,
                true, 3.5f, {0, 1, 0}},
        RayCase{"BoxFace", WorldShape::Box({3, 0, 0}, kIdentity, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, true, 2,
                {-1, 0, 0}},
        RayCase{"RotatedBoxFace", WorldShape::Box({0, 0, 0}, kYaw45, {1, 1, 1}), {-5, 0, -5}, {1, 0, 1}, 100, true,
                Magnitude(Vector3(5, 0, 5)) - 1, Normalized(Vector3(-1, 0, -1))},
        RayCase{"BoxMissedAbove", WorldShape::Box({3, 0, 0}, kIdentity, {1, 1, 1}), {0, 1.5f, 0}, {1, 0, 0}, 100,
                false, 0, {}},
        RayCase{"FromInsideBox", WorldShape::Box({0, 0, 0}, kIdentity, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, false, 0,
                {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics
