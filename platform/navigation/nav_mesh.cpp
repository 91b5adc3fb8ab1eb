/*
 * Passes the static queries to the navigation world, looked up afresh for each call. With no world
 * the caller's path or hit is reset before false is returned, so an earlier result cannot be
 * mistaken for a new one.
 */
#include "platform/navigation/nav_mesh.h"

#include <algorithm>

#include "platform/navigation/navigation_world.h"

namespace engine::navigation {

int NavMeshPath::GetCornersNonAlloc(Vector3* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const int n = std::min(size, cornerCount());
  std::copy_n(corners_.begin(), n, buffer);
  return n;
}

float NavMeshPath::length() const {
  float total = 0;
  // Starting at 1 keeps i - 1 valid and skips the loop for empty or single-corner paths.
  for (std::size_t i = 1; i < corners_.size(); ++i) total += glm::length(corners_[i] - corners_[i - 1]);
  return total;
}

void NavMeshPath::ClearCorners() {
  corners_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  if (auto* world = NavMeshWorld::Find()) return world->CalculatePath(from, to, path);
  path.ClearCorners();
  return false;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit) {
  if (auto* world = NavMeshWorld::Find()) return world->SamplePosition(point, hit);
  hit = NavMeshHit{};
  return false;
}

bool NavMesh::HasMesh() {
  auto* world = NavMeshWorld::Find();
  return world && world->HasMesh();
}

}  // namespace engine::navigation
