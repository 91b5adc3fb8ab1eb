/*
 * Builds the vertex and index lists of the built-in shapes from flat faces, discs and surfaces of
 * revolution. BuildPrimitive picks a shape function, which starts an empty MeshData and lets the
 * helpers append to it. Triangles go through AddTriangle, which settles their winding, so the
 * helpers may list corners in either direction.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle, turning it so its winding agrees with `outward`.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
  const Vector3& pa = m.vertices[a].position;
  const Vector3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  // Swapping two corners negates the cross product. Corners (0,0,0), (1,0,0), (0,0,1) give
  // (0,-1,0), so with `outward` up, b and c trade places.
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n) {
  m.vertices.push_back({p, n});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A flat four-cornered face with corners in order around it.
void AddFace(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  const auto i0 = AddVertex(m, a, normal), i1 = AddVertex(m, b, normal), i2 = AddVertex(m, c, normal),
             i3 = AddVertex(m, d, normal);
  AddTriangle(m, i0, i1, i2, normal);
  AddTriangle(m, i0, i2, i3, normal);
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      // For axis 0 and sign 1 the centre is (0.5, 0, 0), u runs along y and v along z. Each face
      // has its own four vertices, which keeps the box's edges sharp.
      const Vector3 c = n * h;
      AddFace(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

// A surface of revolution around y: `rings` + 1 rows of points from the
// bottom to the top, each row from `profile(t)` = (radius, y, normal radius,
// normal y) for t in 0..1.
template <class Profile>
void AddLathe(MeshData& m, int rings, int segments, Profile profile) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const Vector4 p = profile(static_cast<float>(r) / rings);
    // The last column repeats the first one's angle, so i0 + 1 needs no wrap at the seam: 16
    // segments make 17 points per row.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      const Vector3 dir(std::cos(a), 0, std::sin(a));
      AddVertex(m, {dir.x * p.x, p.y, dir.z * p.x}, glm::normalize(Vector3(dir.x * p.z, p.w, dir.z * p.z)));
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
      // The summed normals only choose the winding, so their length does not matter.
      const Vector3 out = m.vertices[i0].normal + m.vertices[i1].normal + m.vertices[i2].normal + m.vertices[i3].normal;
      // Rows that shrink to a pole give one empty triangle; skip it.
      if (m.vertices[i0].position != m.vertices[i1].position) AddTriangle(m, i0, i1, i3, out);
      if (m.vertices[i2].position != m.vertices[i3].position) AddTriangle(m, i0, i3, i2, out);
    }
  }
}

void AddDisc(MeshData& m, float y, float radius, int segments, Vector3 normal) {
  const auto centre = AddVertex(m, {0, y, 0}, normal);
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * s / segments;
    AddVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, normal);
  }
  for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + s, first + s + 1, normal);
}

constexpr int kSegments = 16;

MeshData Sphere() {
  MeshData m;
  AddLathe(m, 10, kSegments, [](float t) {
    const float phi = kPi * (t - 0.5f);  // -90..90 degrees
    const float c = std::cos(phi), s = std::sin(phi);
    // At the poles the float cosine can fall just below zero. Clamping makes the radius exactly 0,
    // so the pole points compare equal and AddLathe drops the empty triangles.
    return Vector4(0.5f * std::max(c, 0.0f), 0.5f * s, c, s);
  });
  return m;
}

MeshData Cylinder() {
  MeshData m;
  AddLathe(m, 1, kSegments, [](float t) { return Vector4(0.5f, t * 2 - 1, 1, 0); });
  // The caps bring their own rim vertices, because their normals point along y while the side's
  // point away from the axis.
  AddDisc(m, 1, 0.5f, kSegments, vec::up);
  AddDisc(m, -1, 0.5f, kSegments, vec::down);
  return m;
}

MeshData Capsule() {
  MeshData m;
  constexpr int kCap = 4;
  // Bottom half sphere, the straight middle, the top half sphere.
  AddLathe(m, 2 * kCap + 1, kSegments, [](float t) {
    // t arrives as ring / 9, so rounding recovers the row number 0..9. Rows 4 and 5 both get k =
    // 4, the equator, at y = -0.5 and 0.5; the band between them is the straight side.
    const int ring = static_cast<int>(std::lround(t * (2 * kCap + 1)));
    const bool top = ring > kCap;
    const int k = top ? ring - 1 : ring;  // 0..2*kCap over the two halves
    const float phi = kPi * (static_cast<float>(k) / (2 * kCap) - 0.5f);
    const float c = std::cos(phi), s = std::sin(phi);
    return Vector4(0.5f * std::max(c, 0.0f), 0.5f * s + (top ? 0.5f : -0.5f), c, s);
  });
  return m;
}

MeshData Plane() {
  MeshData m;
  AddFace(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, vec::up);
  return m;
}

MeshData Quad() {
  MeshData m;
  AddFace(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, vec::back);
  return m;
}

}  // namespace

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  // Starting from a real vertex keeps the origin out of a box that lies away from it.
  Bounds b{vertices[0].position, vertices[0].position};
  for (const auto& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  // Only a value outside the enumeration gets here.
  return Box();
}

}  // namespace engine::render
