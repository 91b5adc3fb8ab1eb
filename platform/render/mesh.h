#pragma once
// The built-in shapes, made on the CPU once and uploaded by the renderer.
//
// Sizes (local space, centred on the origin unless said):
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y from -1 to 1), capped
//   Capsule   diameter 1, height 2 including the two half spheres
//   Plane     10 x 10 in the x-z plane, facing +y
//   Quad      1 x 1 in the x-y plane, facing -z (towards a camera looking along +z)
// Every triangle (a, b, c) satisfies dot(cross(b - a, c - a), normal) > 0
// for the outward normal; the renderer sets its front-face rule to match.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::render {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kPrimitiveCount = 6;

struct Vertex {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 1, 0};
};

struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Bounds bounds() const;
};

MeshData BuildPrimitive(PrimitiveType type);

}  // namespace engine::render

GARRISON_ENUM_NAMES(engine::render::PrimitiveType, {"Box", engine::render::PrimitiveType::Box},
                    {"Sphere", engine::render::PrimitiveType::Sphere},
                    {"Cylinder", engine::render::PrimitiveType::Cylinder},
                    {"Capsule", engine::render::PrimitiveType::Capsule},
                    {"Plane", engine::render::PrimitiveType::Plane}, {"Quad", engine::render::PrimitiveType::Quad});
