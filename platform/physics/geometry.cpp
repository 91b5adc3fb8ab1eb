/*
 * Answers overlap, push-out and ray queries on round shapes and oriented boxes. The factories
 * build a WorldShape and the queries branch on its kind. Round against round comes down to
 * SegmentSegmentClosest between the two cores, compared with the summed radii. Round against box
 * first moves the core into the box's frame with ToBoxLocal, so that ClosestSegmentBox can work on
 * an axis-aligned box; directions found there go back through FromBoxLocalDirection. Two boxes are
 * compared by separating axes alone. No state is kept between calls.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

// Compared mostly with squared lengths, where 1e-12 means a length of 1e-6. Segments shorter than
// that are handled as points, which keeps the divisions below away from zero.
constexpr float kTiny = 1e-12f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A direction perpendicular-ish to use when two cores coincide: away from the
// other shape's centre in the ground plane, else straight up.
Vector3 FallbackNormal(const Vector3& from, const Vector3& to) {
  Vector3 d = to - from;
  d.y = 0;
  const float len2 = glm::dot(d, d);
  return len2 > kTiny ? d / std::sqrt(len2) : vec::up;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& centre, float radius) {
  WorldShape s;
  s.kind = Kind::Round;
  s.a = s.b = centre;
  // A negative radius becomes 0, since the queries square it and would lose the sign.
  s.radius = std::max(0.0f, radius);
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  WorldShape s;
  s.kind = Kind::Round;
  s.a = a;
  s.b = b;
  s.radius = std::max(0.0f, radius);
  return s;
}

WorldShape WorldShape::Box(const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
  WorldShape s;
  s.kind = Kind::Box;
  s.a = s.b = centre;
  // The columns of the matrix are the box's local axes in world space. They have length 1 only if
  // the quaternion does, and the projections below rely on that.
  const glm::mat3 m = glm::mat3_cast(rotation);
  s.axis[0] = m[0];
  s.axis[1] = m[1];
  s.axis[2] = m[2];
  s.half = glm::abs(half);
  return s;
}

Bounds WorldShape::bounds() const {
  if (kind == Kind::Round) {
    const Vector3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
  }
  Vector3 e(0);
  // Each local axis adds its own reach along every world axis. A box of half extents 1 turned 45
  // degrees about y reaches 0.707 + 0.707 = 1.414 along x and z, but still 1 along y.
  for (int j = 0; j < 3; ++j) e += glm::abs(axis[j]) * half[j];
  return {a - e, a + e};
}

bool WorldShape::finite() const {
  auto ok = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!ok(a) || !ok(b) || !std::isfinite(radius)) return false;
  if (kind == Kind::Box) return ok(half) && ok(axis[0]) && ok(axis[1]) && ok(axis[2]);
  return true;
}

Vector3 WorldShape::ToBoxLocal(const Vector3& p) const {
  // Dot products with the axes undo the rotation without a matrix inverse, which holds because the
  // axes are perpendicular and of length 1.
  const Vector3 d = p - a;
  return {glm::dot(d, axis[0]), glm::dot(d, axis[1]), glm::dot(d, axis[2])};
}

Vector3 WorldShape::FromBoxLocalDirection(const Vector3& d) const {
  return axis[0] * d.x + axis[1] * d.y + axis[2] * d.z;
}

float SegmentSegmentClosest(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, float& s,
                            float& t) {
  const Vector3 d1 = p1 - p0;
  const Vector3 d2 = q1 - q0;
  const Vector3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  if (a <= kTiny && e <= kTiny) {
    s = t = 0;
  } else if (a <= kTiny) {
    s = 0;
    t = Clamp(f / e, 0, 1);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      t = 0;
      s = Clamp(-c / a, 0, 1);
    } else {
      // Minimise |r + s*d1 - t*d2|^2: solve for s with t free, then clamp t
      // and solve s again for the clamped t.
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;  // >= 0; 0 for parallel segments
      // Parallel segments have no single best s, so start at 0 and let the clamping of t correct
      // it. For p from (0,0,0) to (2,0,0) and q from (3,1,0) to (5,1,0), s = 0 gives t = -6/4,
      // which clamps to 0; s is then 6/4, clamped to 1, and the squared distance is 2.
      s = denom > kTiny * std::max(1.0f, a * e) ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Moving t to an end changes the best s, so s is solved again against that fixed end
        // point.
        s = Clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        s = Clamp((b - c) / a, 0, 1);
      }
    }
  }
  const Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(gap, gap);
}

SegmentBoxClosest ClosestSegmentBox(const Vector3& p, const Vector3& d, const Vector3& half) {
  // The squared distance from p + t*d to the box is a sum over the axes of
  // (how far the coordinate lies outside the slab)^2: convex and quadratic
  // between the parameters where the segment crosses a slab face. Minimise
  // the quadratic on each such piece.
  float cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    // Such an axis crosses no face within the segment, and dividing by d[i] would blow up.
    if (std::abs(d[i]) <= kTiny) continue;
    for (float face : {-half[i], half[i]}) {
      const float t = (face - p[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  cuts[n++] = 1;
  for (int i = 1; i < n; ++i)  // insertion sort: at most eight values
    for (int k = i; k > 0 && cuts[k - 1] > cuts[k]; --k) std::swap(cuts[k - 1], cuts[k]);

  SegmentBoxClosest best{std::numeric_limits<float>::infinity(), 0};
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    // No face is crossed inside a piece, so its midpoint tells which side of each slab the whole
    // piece is on. With p.x = -3, d.x = 6 and half 1, the cuts are 0, 1/3, 2/3, 1; the first piece
    // has off = -2 and reaches its minimum of 0 at t = 1/3.
    const float mid = 0.5f * (t0 + t1);
    float qa = 0, qb = 0, qc = 0;  // qa t^2 + qb t + qc on this piece
    for (int i = 0; i < 3; ++i) {
      const float x = p[i] + mid * d[i];
      float off;
      if (x > half[i])
        off = p[i] - half[i];
      else if (x < -half[i])
        off = p[i] + half[i];
      else
        continue;
      qa += d[i] * d[i];
      qb += 2 * off * d[i];
      qc += off * off;
    }
    // With qa near 0 the distance hardly changes along the piece, or the piece is inside the box,
    // so its start serves as well as any point.
    float t = t0;
    if (qa > kTiny) t = Clamp(-qb / (2 * qa), t0, t1);
    const float v = std::max(0.0f, (qa * t + qb) * t + qc);
    if (v < best.sqrDistance) best = {v, t};
  }
  return best;
}

bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
  // R[i][j]: B's axis j in A's frame; T: B's centre in A's frame.
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(A.axis[i], B.axis[j]);
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;  // keeps near-parallel edge axes from false separations
    }
  const Vector3 d = B.a - A.a;
  const float T[3] = {glm::dot(d, A.axis[0]), glm::dot(d, A.axis[1]), glm::dot(d, A.axis[2])};
  const Vector3& ea = A.half;
  const Vector3& eb = B.half;

  for (int i = 0; i < 3; ++i) {  // A's face axes
    const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::abs(T[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // B's face axes
    const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    const float proj = T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j];
    if (std::abs(proj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // edge-edge axes A.axis[i] x B.axis[j]
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cross product is not normalised. Both radii and the projection carry the same factor,
      // its length, so the comparison still holds.
      const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      const float proj = T[i2] * R[i1][j] - T[i1] * R[i2][j];
      if (std::abs(proj) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlap(const WorldShape& x, const WorldShape& y) {
  using K = WorldShape::Kind;
  if (x.kind == K::Box && y.kind == K::Box) return BoxesOverlap(x, y);
  // Swap so that the box comes second. Two boxes have already returned, so this recurses once at
  // most.
  if (x.kind == K::Box) return Overlap(y, x);
  if (y.kind == K::Round) {
    float s, t;
    const float r = x.radius + y.radius;
    return SegmentSegmentClosest(x.a, x.b, y.a, y.b, s, t) <= r * r;
  }
  const Vector3 p = y.ToBoxLocal(x.a);
  const Vector3 q = y.ToBoxLocal(x.b);
  return ClosestSegmentBox(p, q - p, y.half).sqrDistance <= x.radius * x.radius;
}

bool PushOut(const WorldShape& round, const WorldShape& other, Vector3& normal, float& depth) {
  if (round.kind != WorldShape::Kind::Round) return false;
  if (other.kind == WorldShape::Kind::Round) {
    float s, t;
    const float r = round.radius + other.radius;
    const float d2 = SegmentSegmentClosest(round.a, round.b, other.a, other.b, s, t);
    // Shapes that just touch need no push, so this returns false at the exact distance where
    // Overlap still returns true. The outputs are then left unwritten.
    if (d2 >= r * r) return false;
    const Vector3 pa = round.a + (round.b - round.a) * s;
    const Vector3 pb = other.a + (other.b - other.a) * t;
    const float dist = Magnitude(pa - pb);
    // The normal points from the other shape towards the round one, the way the round one has to
    // move.
    normal = dist > 1e-5f ? (pa - pb) / dist : FallbackNormal((other.a + other.b) * 0.5f, (round.a + round.b) * 0.5f);
    depth = r - dist;
    return true;
  }
  const Vector3 p = other.ToBoxLocal(round.a);
  const Vector3 d = other.ToBoxLocal(round.b) - p;
  const SegmentBoxClosest c = ClosestSegmentBox(p, d, other.half);
  const float r = round.radius;
  if (c.sqrDistance >= r * r) return false;
  const Vector3 q = p + d * c.t;
  const Vector3 gap = q - glm::clamp(q, -other.half, other.half);
  const float dist = Magnitude(gap);
  if (dist > 1e-5f) {
    normal = other.FromBoxLocalDirection(gap / dist);
    depth = r - dist;
    return true;
  }
  // The core reaches into the box: push the whole core out through the
  // nearest face.
  float bestDepth = std::numeric_limits<float>::infinity();
  Vector3 bestNormal = vec::up;
  for (int i = 0; i < 3; ++i) {
    const float lo = std::min(p[i], p[i] + d[i]);
    const float hi = std::max(p[i], p[i] + d[i]);
    // Distance that brings the core's lowest point on this axis a full radius beyond the upper
    // face; down is the same for the opposite face. With half 1, radius 0.5 and a core from 0.2 to
    // 0.6, up is 1.3 and down is 2.1, so the push is 1.3 along the positive axis.
    const float up = other.half[i] + r - lo;
    const float down = hi + other.half[i] + r;
    Vector3 n(0);
    if (up <= down) {
      n[i] = 1;
      if (up < bestDepth) bestDepth = up, bestNormal = n;
    } else {
      n[i] = -1;
      if (down < bestDepth) bestDepth = down, bestNormal = n;
    }
  }
  normal = other.FromBoxLocalDirection(bestNormal);
  depth = bestDepth;
  return true;
}

namespace {

bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& dir, float& t) {
  const Vector3 m = o - c;
  const float b = glm::dot(m, dir);
  const float cc = glm::dot(m, m) - r * r;
  if (cc > 0 && b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  // The nearer root, valid only for a direction of length 1. From inside the sphere it is
  // negative, so the ray does not hit.
  t = -b - std::sqrt(disc);
  return t >= 0;
}

}  // namespace

bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& dir, float maxDistance, float& tOut,
              Vector3& normal) {
  if (shape.kind == WorldShape::Kind::Round) {
    float s, u;
    const float r = shape.radius;
    // The origin is passed as a segment of length 0. Starting exactly on the surface counts as
    // inside too.
    if (SegmentSegmentClosest(origin, origin, shape.a, shape.b, s, u) <= r * r) return false;  // starts inside
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal(0);
    float t;
    // The ends are tested as full spheres. The origin is outside the whole shape, so the smallest
    // hit among both spheres and the side is the true first one.
    for (const Vector3& c : {shape.a, shape.b})
      if (RaySphere(c, r, origin, dir, t) && t < best) {
        best = t;
        bestNormal = Normalized(origin + dir * t - c);
      }
    const Vector3 axisVec = shape.b - shape.a;
    const float len = Magnitude(axisVec);
    if (len > 1e-6f) {
      const Vector3 ax = axisVec / len;
      const Vector3 w = origin - shape.a;
      // Removing the part along the axis turns the side into a circle in a plane. A ray parallel
      // to the axis leaves nothing here and can only hit the ends.
      const Vector3 dp = dir - ax * glm::dot(dir, ax);
      const Vector3 wp = w - ax * glm::dot(w, ax);
      const float qa = glm::dot(dp, dp);
      if (qa > kTiny) {
        const float qb = 2 * glm::dot(wp, dp);
        const float qc = glm::dot(wp, wp) - r * r;
        const float disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
          t = (-qb - std::sqrt(disc)) / (2 * qa);
          // The quadratic describes an endless cylinder, so hits beyond the core's ends are
          // dropped.
          const float along = glm::dot(w + dir * t, ax);
          if (t >= 0 && along >= 0 && along <= len && t < best) {
            best = t;
            bestNormal = Normalized(wp + dp * t);
          }
        }
      }
    }
    if (!(best <= maxDistance)) return false;
    tOut = best;
    normal = bestNormal;
    return true;
  }
  const Vector3 o = shape.ToBoxLocal(origin);
  const Vector3 d{glm::dot(dir, shape.axis[0]), glm::dot(dir, shape.axis[1]), glm::dot(dir, shape.axis[2])};
  const Vector3& h = shape.half;
  if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;  // starts inside
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector3 n(0);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) <= kTiny) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box once it has entered all three slabs, so the latest entry gives the
    // distance and the face. From x = -3 along +x into a box of half 1, enter is 2 and the normal
    // is -x.
    if (t1 > enter) {
      enter = t1;
      n = Vector3(0);
      n[i] = d[i] > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, t2);
  }
  // Either the ray leaves one slab before entering another, or the box lies behind the origin or
  // out of reach.
  if (enter > exit || enter < 0 || enter > maxDistance) return false;
  tOut = enter;
  normal = shape.FromBoxLocalDirection(n);
  return true;
}

}  // namespace engine::physics
