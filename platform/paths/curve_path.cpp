/*
 * Evaluates a Catmull-Rom curve at a parameter measured by arc length. Queries go through Locate,
 * which looks t up in a table of cumulative lengths to find a segment and a spline parameter; the
 * polynomial is then evaluated there and, if asked, carried to world space. The table is a cache
 * filled on demand inside const methods, so even queries may write to the object, which matters if
 * threads share a path.
 */
#include "platform/paths/curve_path.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace engine::paths {

namespace {
// Arc-length table resolution: samples per curve piece.
constexpr int kTableSteps = 64;
}  // namespace

void CurvePath::SetPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  tableValid_ = false;
}

void CurvePath::SetClosed(bool closed) {
  closed_ = closed;
  tableValid_ = false;
}

int CurvePath::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  // A closed path has one more piece, from the last point back to the first; two closed points
  // give two pieces, there and back.
  return closed_ ? n : n - 1;
}

void CurvePath::ControlPoints(int segment, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
  const int n = static_cast<int>(points_.size());
  auto at = [&](int i) -> const Vector3& {
    // The double modulo handles the -1 that segment 0 asks for: with four points, ((-1 % 4) + 4) %
    // 4 = 3, the last point. An open path repeats its end point as the missing neighbour instead.
    if (closed_) return points_[((i % n) + n) % n];
    return points_[std::clamp(i, 0, n - 1)];
  };
  p0 = at(segment - 1);
  p1 = at(segment);
  p2 = at(segment + 1);
  p3 = at(segment + 2);
}

void CurvePath::EnsureTable() const {
  // Reflection binds straight to points_ and closed_, so they can change without passing through
  // the setters. Comparing with the copies the table was built from catches that.
  if (tableValid_ && tableClosed_ == closed_ && tableFor_ == points_) return;
  tableFor_ = points_;
  tableClosed_ = closed_;
  tableValid_ = true;
  table_.clear();
  tablePoints_.clear();
  const int segments = segmentCount();
  // Below two points the table is valid but empty, so its users must cope with having no entries.
  if (segments == 0) return;
  table_.reserve(segments * kTableSteps + 1);
  Vector3 p0, p1, p2, p3;
  float total = 0;
  for (int seg = 0; seg < segments; ++seg) {
    ControlPoints(seg, p0, p1, p2, p3);
    // Later segments skip k = 0, which is the previous segment's last sample. Entry i therefore
    // lies at i / kTableSteps segments along the curve, which Locate relies on; three segments
    // give 193 entries.
    for (int k = seg == 0 ? 0 : 1; k <= kTableSteps; ++k) {
      const Vector3 p = glm::catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kTableSteps);
      if (!tablePoints_.empty()) total += glm::length(p - tablePoints_.back());
      tablePoints_.push_back(p);
      table_.push_back(total);
    }
  }
}

// Needs at least one segment; both callers return early when there is none. A t that is not finite
// counts as 0.
void CurvePath::Locate(float t, int& segment, float& s) const {
  EnsureTable();
  const int segments = segmentCount();
  t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
  const float total = table_.empty() ? 0 : table_.back();
  float sample;  // fractional index into the table
  // All samples coincide, so there is no length to divide by; t is spread evenly over the entries
  // instead.
  if (total <= 0) {
    sample = t * (static_cast<float>(table_.size()) - 1);
  } else {
    const float want = t * total;
    const auto it = std::lower_bound(table_.begin(), table_.end(), want);
    // Keeping hi at 1 or more makes hi - 1 a valid entry even when want is 0.
    const std::size_t hi = std::clamp<std::size_t>(it - table_.begin(), 1, table_.size() - 1);
    const float a = table_[hi - 1], b = table_[hi];
    const float f = b > a ? (want - a) / (b - a) : 0.0f;
    // If entries 20 and 21 hold 2.0 and 2.4, a wanted length of 2.1 gives f = 0.25 and sample
    // 20.25, which is about 0.316 of the way through segment 0.
    sample = static_cast<float>(hi - 1) + std::clamp(f, 0.0f, 1.0f);
  }
  const float perSegment = sample / kTableSteps;
  // At t = 1 the division gives the segment count itself; the cap turns that into the last segment
  // with s = 1.
  segment = std::min(static_cast<int>(perSegment), segments - 1);
  s = std::clamp(perSegment - static_cast<float>(segment), 0.0f, 1.0f);
}

Vector3 CurvePath::LocalPosition(float t) const {
  if (points_.empty()) return vec::zero;
  if (segmentCount() == 0) return points_.front();
  // The ends exactly, whatever the rounding of the spline.
  if (!(t > 0)) return points_.front();
  if (t >= 1) return closed_ ? points_.front() : points_.back();
  int seg;
  float s;
  Locate(t, seg, s);
  Vector3 p0, p1, p2, p3;
  ControlPoints(seg, p0, p1, p2, p3);
  return glm::catmullRom(p0, p1, p2, p3, s);
}

Vector3 CurvePath::LocalDerivative(float t) const {
  if (segmentCount() == 0) return vec::forward;
  int seg;
  float s;
  Locate(t, seg, s);
  Vector3 p0, p1, p2, p3;
  ControlPoints(seg, p0, p1, p2, p3);
  // d/ds of the uniform Catmull-Rom polynomial (glm's form).
  const Vector3 d = 0.5f * ((p2 - p0) + 2.0f * s * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                            3.0f * s * s * (-p0 + 3.0f * p1 - 3.0f * p2 + p3));
  if (glm::length(d) > 1e-7f) return d;
  // If the two points coincide, this is zero as well, and GetDirection then answers with forward.
  return p2 - p1;  // a cusp: fall back to the chord
}

Vector3 CurvePath::GetPosition(float t, PathSpace space) const {
  const Vector3 p = LocalPosition(t);
  return space == PathSpace::World ? transform()->TransformPoint(p) : p;
}

Vector3 CurvePath::GetDirection(float t, PathSpace space) const {
  Vector3 d = LocalDerivative(t);
  if (space == PathSpace::World) d = transform()->TransformVector(d);
  // Measured after the transform, since scale can change the length of the vector.
  const float len = glm::length(d);
  return len > 1e-7f ? d / len : vec::forward;
}

Vector3 CurvePath::GetUp(float t, PathSpace space) const {
  const Vector3 dir = GetDirection(t, space);
  const Vector3 reference = space == PathSpace::World ? transform()->rotation() * vec::up : vec::up;
  // Removes the part of the reference that lies along dir, which needs dir to be of unit length.
  // Almost nothing remains when the two are parallel, and forward, being square to up, then serves
  // as the reference.
  Vector3 up = reference - dir * glm::dot(reference, dir);
  if (glm::length(up) < 1e-4f) {
    const Vector3 fwd = space == PathSpace::World ? transform()->rotation() * vec::forward : vec::forward;
    up = fwd - dir * glm::dot(fwd, dir);
  }
  return glm::normalize(up);
}

float CurvePath::GetLength(PathSpace space) const {
  EnsureTable();
  if (table_.empty()) return 0;
  if (space == PathSpace::Local) return table_.back();
  // Uneven scale stretches parts of the curve differently, so no single factor would do. The
  // stored samples are transformed and their chords summed on each call.
  const Matrix4 m = transform()->localToWorldMatrix();
  float total = 0;
  Vector3 prev = Vector3(m * Vector4(tablePoints_.front(), 1));
  for (std::size_t i = 1; i < tablePoints_.size(); ++i) {
    const Vector3 p = Vector3(m * Vector4(tablePoints_[i], 1));
    total += glm::length(p - prev);
    prev = p;
  }
  return total;
}

float CurvePath::GetNearestParameter(const Vector3& point, PathSpace space, int resolution, int iterations) const {
  const int segments = segmentCount();
  if (segments == 0) return 0;
  resolution = std::max(1, resolution);
  // Distances are compared in the space the point is given in.
  const Vector3 target = space == PathSpace::World ? transform()->InverseTransformPoint(point) : point;
  const bool world = space == PathSpace::World;
  // Under uneven scale the nearest local point need not be the nearest in the world, so world
  // distances are measured after the transform.
  const Matrix4 m = world ? transform()->localToWorldMatrix() : Matrix4(1);
  auto distance = [&](float t) {
    const Vector3 p = LocalPosition(t);
    return world ? glm::length(Vector3(m * Vector4(p, 1)) - point) : glm::length(p - target);
  };

  // Refinement searches only around the winner of this even scan, so a nearer stretch that falls
  // between samples can be missed; a higher resolution narrows the gaps.
  const int count = segments * resolution;
  float step = 1.0f / static_cast<float>(count);
  float best = 0;
  float bestDistance = distance(0);
  for (int i = 1; i <= count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float d = distance(t);
    if (d < bestDistance) {  // strict: ties keep the smaller t
      bestDistance = d;
      best = t;
    }
  }
  // With best 0.7, step 0.1 and resolution 10, the round samples 0.6 to 0.8 every 0.02, and the
  // next one reaches 0.01 either side. Each round starts from the current best, so the distance
  // never grows.
  for (int it = 0; it < iterations; ++it) {
    const float from = best - step;
    const float span = 2 * step;
    float nextBest = best;
    float nextDistance = bestDistance;
    for (int i = 0; i <= resolution; ++i) {
      const float t = std::clamp(from + span * static_cast<float>(i) / static_cast<float>(resolution), 0.0f, 1.0f);
      const float d = distance(t);
      if (d < nextDistance || (d == nextDistance && t < nextBest)) {
        nextDistance = d;
        nextBest = t;
      }
    }
    best = nextBest;
    bestDistance = nextDistance;
    step /= static_cast<float>(resolution);
  }
  return best;
}

}  // namespace engine::paths
