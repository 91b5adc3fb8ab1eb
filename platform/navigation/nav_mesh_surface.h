#pragma once
// A baked walkable area: one navigation tile over a box of the world.
//
// The surface bakes when it wakes (Awake), from the physics ground plane over
// its bounds, minus the footprint of every static (no body, body.h) non-
// trigger collider of its own scene, whether that collider's object is active
// or not and whether the collider is enabled or not. So buildings that appear
// later are carved out from the start, and whatever moves or goes away (door
// leaves, booms, fences that an unlock removes) must have no static collider,
// or the bake would close its gap for good. Boxes are carved by their turned
// footprint, spheres and capsules by their bounds. Colliders entirely above
// the agent height or below the ground are ignored. The free area is shrunk by
// the agent radius so that an agent's centre on the mesh keeps its body clear.
//
// Destroying the surface (unloading its scene) drops its mesh; agents on it
// lose their paths. A ground plane switched off (PhysicsWorld::SetGround)
// bakes nothing.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/physics/geometry.h"

namespace engine::navigation {

class NavMeshWorld;
struct BakedMesh;

class NavMeshSurface final : public Behaviour {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Bounds: a world-axis box of `size` around the object's position + `center`.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  physics::Bounds worldBounds() const;

  // Voxel sizes of the bake (metres).
  float cellSize() const { return cellSize_; }
  float cellHeight() const { return cellHeight_; }
  // The agent the mesh is baked for.
  float agentRadius() const { return agentRadius_; }
  void SetAgentRadius(float r) { agentRadius_ = r; }
  float agentHeight() const { return agentHeight_; }
  float agentClimb() const { return agentClimb_; }
  float agentSlope() const { return agentSlope_; }

  // Bakes again now (tests, tools). Logs and keeps no mesh on failure.
  bool BuildNavMesh();
  bool hasMesh() const;
  // Wall time of the last bake in milliseconds.
  double lastBakeMilliseconds() const { return lastBakeMs_; }
  // Polygons of the baked tile (0 without a mesh).
  int polygonCount() const;

  static void Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("center", &NavMeshSurface::center_)
        .Field("size", &NavMeshSurface::size_)
        .Field("cellSize", &NavMeshSurface::cellSize_)
        .Field("cellHeight", &NavMeshSurface::cellHeight_)
        .Field("agentRadius", &NavMeshSurface::agentRadius_)
        .Field("agentHeight", &NavMeshSurface::agentHeight_)
        .Field("agentClimb", &NavMeshSurface::agentClimb_)
        .Field("agentSlope", &NavMeshSurface::agentSlope_);
  }
  GARRISON_TYPE_NAME(NavMeshSurface)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NavMeshWorld;

  Vector3 center_{0, 0, 0};
  Vector3 size_{20, 4, 20};
  float cellSize_ = 0.1f;
  float cellHeight_ = 0.05f;
  float agentRadius_ = 0.5f;
  float agentHeight_ = 2.0f;
  float agentClimb_ = 0.4f;
  float agentSlope_ = 45.0f;

  std::unique_ptr<BakedMesh> mesh_;
  double lastBakeMs_ = 0;
  bool registered_ = false;
};

}  // namespace engine::navigation
