#include "platform/paths/curve_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace engine::paths {
namespace {

struct CurvePathTest : ::testing::Test {
  Engine engine;
  CurvePath* Path(std::vector<Vector3> points, bool closed = false) {
    auto* p = engine.CreateObject("Path")->AddComponent<CurvePath>();
    p->SetPoints(std::move(points));
    p->SetClosed(closed);
    return p;
  }
  // A square of edge 10 on the ground.
  static std::vector<Vector3> Square() { return {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}; }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

struct EndCase {
  const char* name;
  bool closed;
  float t;
  Vector3 want;
};

struct CurveEndsTest : CurvePathTest, ::testing::WithParamInterface<EndCase> {};

// t is clamped to 0 … 1 and never wrapped: a closed path's 1.5 is its end
// (the first point again), not the point halfway round.
TEST_P(CurveEndsTest, ParameterIsClampedNeverWrapped) {
  const auto& c = GetParam();
  auto* p = Path(Square(), c.closed);
  EXPECT_EQ(p->GetPosition(c.t, PathSpace::Local), c.want);
}

INSTANTIATE_TEST_SUITE_P(Ends, CurveEndsTest,
                         ::testing::Values(EndCase{"OpenBelowZero", false, -0.5f, {0, 0, 0}},
                                           EndCase{"OpenZero", false, 0, {0, 0, 0}},
                                           EndCase{"OpenOne", false, 1, {0, 0, 10}},
                                           EndCase{"OpenAboveOne", false, 1.5f, {0, 0, 10}},
                                           EndCase{"ClosedBelowZero", true, -0.5f, {0, 0, 0}},
                                           EndCase{"ClosedZero", true, 0, {0, 0, 0}},
                                           EndCase{"ClosedOne", true, 1, {0, 0, 0}},
                                           EndCase{"ClosedAboveOne", true, 1.5f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvePathTest, ParameterIsNormalisedArcLength) {
  // The spline runs slowly out of its end points (at its own parameter 0.5
  // the first piece is at x = 2.19); by arc length a quarter is x = 2.5.
  auto* p = Path({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(p->GetLength(PathSpace::Local), 10, 1e-3f);
  ExpectNear(p->GetPosition(0.5f, PathSpace::Local), {5, 0, 0}, 1e-3f);
  ExpectNear(p->GetPosition(0.25f, PathSpace::Local), {2.5f, 0, 0}, 1e-3f);
  ExpectNear(p->GetDirection(0.3f, PathSpace::Local), {1, 0, 0});
  ExpectNear(p->GetUp(0.3f, PathSpace::Local), {0, 1, 0});

  auto* closed = Path(Square(), true);
  EXPECT_EQ(closed->segmentCount(), 4);
  // By symmetry the opposite corner lies halfway round.
  ExpectNear(closed->GetPosition(0.5f, PathSpace::Local), {10, 0, 10}, 2e-2f);
  EXPECT_GT(closed->GetLength(PathSpace::Local), 30);
}

TEST_F(CurvePathTest, WorldSpaceFollowsTheTransform) {
  auto* p = Path({{0, 0, 0}, {10, 0, 0}});
  Transform* t = p->transform();
  t->SetPosition({1, 2, 3});
  t->SetRotation(Euler(0, 90, 0));  // +x turns into -z
  t->SetLocalScale({2, 2, 2});
  EXPECT_NEAR(p->GetLength(PathSpace::Local), 10, 1e-4f);
  EXPECT_NEAR(p->GetLength(PathSpace::World), 20, 1e-3f);
  ExpectNear(p->GetPosition(1, PathSpace::World), {1, 2, 3 - 20}, 1e-3f);
  ExpectNear(p->GetDirection(0.5f, PathSpace::World), {0, 0, -1});
  ExpectNear(p->GetUp(0.5f, PathSpace::World), {0, 1, 0});

  // Tilted: up turns with the object.
  t->SetRotation(Euler(0, 0, 90));
  ExpectNear(p->GetUp(0.5f, PathSpace::World), t->rotation() * vec::up);
}

TEST_F(CurvePathTest, UpOfAVerticalStretchFallsBackToForward) {
  auto* p = Path({{0, 0, 0}, {0, 10, 0}});
  ExpectNear(p->GetDirection(0.5f, PathSpace::Local), {0, 1, 0});
  ExpectNear(p->GetUp(0.5f, PathSpace::Local), {0, 0, 1});
}

TEST_F(CurvePathTest, NearestParameter) {
  auto* line = Path({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(line->GetNearestParameter({5, 3, 0}, PathSpace::Local, 10, 3), 0.5f, 1e-3f);
  EXPECT_NEAR(line->GetNearestParameter({7.3f, 0, -2}, PathSpace::Local, 10, 3), 0.73f, 1e-3f);
  EXPECT_EQ(line->GetNearestParameter({-4, 0, 0}, PathSpace::Local, 10, 3), 0) << "before the start";
  EXPECT_EQ(line->GetNearestParameter({14, 0, 0}, PathSpace::Local, 10, 3), 1) << "past the end";
  // No refinement: the best of the even samples only.
  EXPECT_NEAR(line->GetNearestParameter({7.3f, 0, 0}, PathSpace::Local, 10, 0), 0.7f, 1e-6f);

  // World space under scale: the point is compared in the world.
  line->transform()->SetLocalScale({2, 1, 1});
  EXPECT_NEAR(line->GetNearestParameter({5, 0, 0}, PathSpace::World, 10, 3), 0.25f, 1e-3f);

  // Both ends equally near: the smaller t wins.
  auto* arch = Path({{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}});
  EXPECT_EQ(arch->GetNearestParameter({0, 0, -10}, PathSpace::Local, 10, 3), 0);
  // Round a closed square's corner.
  auto* square = Path(Square(), true);
  const float t = square->GetNearestParameter({11, 0, 11}, PathSpace::Local, 8, 4);
  EXPECT_NEAR(t, 0.5f, 1e-3f);
}

TEST_F(CurvePathTest, FewPointsMakeNoCurve) {
  auto* none = Path({});
  EXPECT_EQ(none->GetPosition(0.5f, PathSpace::Local), vec::zero);
  EXPECT_EQ(none->GetLength(PathSpace::Local), 0);
  EXPECT_EQ(none->GetNearestParameter({1, 1, 1}), 0);
  auto* one = Path({{1, 2, 3}}, true);
  EXPECT_EQ(one->GetPosition(0.7f, PathSpace::Local), Vector3(1, 2, 3));
  EXPECT_EQ(one->GetDirection(0.7f, PathSpace::Local), vec::forward);
}

TEST_F(CurvePathTest, PointsChangedThroughTheFieldsAreNoticed) {
  auto* p = Path({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(p->GetLength(PathSpace::Local), 10, 1e-4f);
  p->SetPoints({{0, 0, 0}, {4, 0, 0}});
  EXPECT_NEAR(p->GetLength(PathSpace::Local), 4, 1e-4f);
}

}  // namespace
}  // namespace engine::paths
