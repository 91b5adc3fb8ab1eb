#pragma once
// World-space shapes and the tests between them: overlap, push-out and rays.
//
// Every collider is reduced to one of two shapes: a round shape (a core
// segment swept by a radius; a sphere is a segment of length 0) or an oriented
// box. Touching counts as overlapping.
#include <cstdint>

#include "platform/engine/math.h"

namespace engine::physics {

struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  Bounds Expanded(float by) const { return {min - Vector3(by), max + Vector3(by)}; }
  Bounds Including(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

struct WorldShape {
  enum class Kind : std::uint8_t { Round, Box };
  Kind kind = Kind::Round;
  // Round: the core segment a..b and the radius. Box: a is the centre.
  Vector3 a{0, 0, 0};
  Vector3 b{0, 0, 0};
  float radius = 0;
  // Box: unit axes (the box's local x, y, z in world space) and half extents.
  Vector3 axis[3] = {vec::right, vec::up, vec::forward};
  Vector3 half{0, 0, 0};

  static WorldShape Sphere(const Vector3& centre, float radius);
  static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);
  static WorldShape Box(const Vector3& centre, const Quaternion& rotation, const Vector3& half);

  Bounds bounds() const;
  bool finite() const;
  // A point in a box's local frame (box centre at the origin) and back.
  Vector3 ToBoxLocal(const Vector3& p) const;
  Vector3 FromBoxLocalDirection(const Vector3& d) const;
};

// Closest points of segments p0..p1 and q0..q1: parameters s and t in [0, 1]
// along each. Returns the squared distance between the two points.
float SegmentSegmentClosest(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, float& s,
                            float& t);

// Closest approach of segment p + t*d (t in [0, 1]) to the box [-half, half]
// centred at the origin: the squared distance and the parameter t reaching it.
struct SegmentBoxClosest {
  float sqrDistance;
  float t;
};
SegmentBoxClosest ClosestSegmentBox(const Vector3& p, const Vector3& d, const Vector3& half);

// Oriented boxes overlap (separating-axis test).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

bool Overlap(const WorldShape& a, const WorldShape& b);

// How far and along which world direction the round shape `round` must move
// to stop overlapping `other`. False when they do not overlap.
bool PushOut(const WorldShape& round, const WorldShape& other, Vector3& normal, float& depth);

// First hit of the ray origin + t*direction (direction of length 1), t in
// [0, maxDistance]. A ray starting inside a shape does not hit it.
bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, float& t,
              Vector3& normal);

}  // namespace engine::physics
