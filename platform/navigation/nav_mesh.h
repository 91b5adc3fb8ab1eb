#pragma once
// Queries on the baked navigation meshes (platform/navigation).
//
// Every NavMeshSurface with a baked mesh adds it; a query uses the first one,
// in the order they baked, that has a mesh point near its start. "Near" means within
// the query box around the point: half extents 1, 2, 1 (x, y, z) in metres.
#include <cstddef>
#include <vector>

#include "platform/engine/math.h"

namespace engine::navigation {

// Half extents of the box a point is projected onto the mesh with.
inline constexpr Vector3 kProjectionHalfExtents{1, 2, 1};

enum class NavMeshPathStatus {
  PathComplete,  // reaches the goal (projected on the mesh)
  PathPartial,   // the goal is out of reach: ends on the reachable polygon
                 // the search judged nearest it, at its point nearest the goal
  PathInvalid,   // no path (an end has no mesh point near, or never computed)
};

// A path as corners (start, turns, end) on the mesh.
class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return status_; }
  const std::vector<Vector3>& corners() const { return corners_; }
  int cornerCount() const { return static_cast<int>(corners_.size()); }
  // Copies at most `size` corners from the start into `buffer`; returns how
  // many it copied. A null buffer or a size ≤ 0 copies nothing.
  int GetCornersNonAlloc(Vector3* buffer, int size) const;
  // Length along the corners (0 for fewer than two).
  float length() const;
  // Empties the corners; the status becomes PathInvalid.
  void ClearCorners();

 private:
  friend class NavMeshWorld;
  friend class NavMeshAgent;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

// The nearest mesh point found by SamplePosition.
struct NavMeshHit {
  Vector3 position{0, 0, 0};
  float distance = 0;
  bool hit = false;
};

class NavMesh {
 public:
  // Plans from `from` to `to` on the running engine's meshes. True for a
  // complete or a partial path (the path then holds its corners and status);
  // false, with the path cleared, when either end has no mesh point near.
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
  // The mesh point nearest `point` within the projection box.
  static bool SamplePosition(const Vector3& point, NavMeshHit& hit);
  // Some surface has a baked mesh.
  static bool HasMesh();
};

}  // namespace engine::navigation
