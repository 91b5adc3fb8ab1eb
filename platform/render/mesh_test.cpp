/*
 * Checks the geometry that BuildPrimitive returns for the box, sphere, cylinder, capsule, plane
 * and quad. The two parameterised tests run once per ShapeCase and look at indices, normal
 * lengths, bounds and winding. A separate test covers the direction of the normals on the closed
 * types. SceneRenderer uploads the same data and culls closed shapes by winding, so a failure here
 * would show up there as missing faces.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

struct ShapeCase {
  const char* name;
  PrimitiveType type;
  Vector3 size;  // of the bounding box
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, IsWellFormedAndSizedAsDocumented) {
  const ShapeCase& c = GetParam();
  const MeshData m = BuildPrimitive(c.type);
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);

  const Bounds b = m.bounds();
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(b.size()[a], c.size[a], 1e-4f) << "axis " << a;
    EXPECT_NEAR(b.center()[a], 0.0f, 1e-4f) << "axis " << a;
  }
}

// The renderer culls by winding, so every triangle must turn the same way
// against its outward normal, with no triangle of zero area.
TEST_P(PrimitiveTest, TrianglesWindOutwards) {
  const MeshData m = BuildPrimitive(GetParam().type);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const auto& a = m.vertices[m.indices[t]];
    const auto& b = m.vertices[m.indices[t + 1]];
    const auto& c = m.vertices[m.indices[t + 2]];
    // The cross product is twice the triangle's area long and its sign follows the winding: a
    // (0,0,0), b (1,0,0), c (0,1,0) gives (0,0,1).
    const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(n), 1e-7f) << "triangle " << t / 3 << " is empty";
    EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
  }
}

// Closed shapes: the normals point away from the centre.
TEST(PrimitiveShapes, ClosedShapesFaceOutwards) {
  for (auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    const MeshData m = BuildPrimitive(type);
    for (const auto& v : m.vertices)
      if (glm::length(v.position) > 1e-4f) EXPECT_GE(glm::dot(v.position, v.normal), -1e-4f) << static_cast<int>(type);
  }
}

// The lambda makes each name the suffix of its tests, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(ShapeCase{"Box", PrimitiveType::Box, {1, 1, 1}}, ShapeCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                      ShapeCase{"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                      ShapeCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                      ShapeCase{"Plane", PrimitiveType::Plane, {10, 0, 10}},
                      ShapeCase{"Quad", PrimitiveType::Quad, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::render
