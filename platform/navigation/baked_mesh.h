#pragma once
// Inside the navigation module only: one baked tile and its query object.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/engine/math.h"

namespace engine::navigation {

class NavMeshSurface;

struct DetourDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct BakedMesh {
  NavMeshSurface* surface = nullptr;
  std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
  dtQueryFilter filter;
  int polygons = 0;
  // The mesh is baked from the flat ground plane alone, so every point on it
  // lies at this height; answers are put exactly on it.
  float groundY = 0;
  Vector3 Snap(Vector3 v) const {
    v.y = groundY;
    return v;
  }
};

// Our vectors and Detour's float triples share the x, y, z layout.
inline const float* Raw(const Vector3& v) { return &v.x; }
inline float* Raw(Vector3& v) { return &v.x; }

}  // namespace engine::navigation
