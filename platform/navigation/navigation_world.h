#pragma once
// The navigation world: one per engine (engine.Service<NavMeshWorld>()). It
// keeps the baked meshes of the surfaces, answers the NavMesh queries, and
// runs the crowd step of the agents in Phase::Navigation (rules in
// nav_mesh_agent.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh.h"

class dtObstacleAvoidanceQuery;

namespace engine::navigation {

class NavMeshAgent;
class NavMeshSurface;
struct BakedMesh;

class NavMeshWorld {
 public:
  explicit NavMeshWorld(Engine& engine);
  ~NavMeshWorld();
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  // The running engine's world; Find does not create one.
  static NavMeshWorld& Current() { return Engine::Current().Service<NavMeshWorld>(); }
  static NavMeshWorld* Find();

  // Surfaces add their mesh when it is baked and drop it when they go.
  void AddSurface(NavMeshSurface* surface);
  void RemoveSurface(NavMeshSurface* surface);
  bool HasMesh() const { return !meshes_.empty(); }

  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
  bool SamplePosition(const Vector3& point, NavMeshHit& hit) const;

  // The crowd step over `dt` seconds (the frame hook passes the game delta).
  void Step(float dt);
  std::size_t agentCount() const { return liveSlots_; }

 private:
  friend class NavMeshAgent;
  struct Slot;
  struct Projection {
    BakedMesh* mesh = nullptr;
    std::uint32_t ref = 0;
    Vector3 point{0, 0, 0};
  };

  // The nearest mesh point in the projection box, from the first mesh (or
  // only `mesh`) that has one.
  bool Project(const Vector3& point, Projection& out, const BakedMesh* mesh = nullptr) const;

  void Join(NavMeshAgent* agent);
  void Leave(NavMeshAgent* agent);
  bool Plan(NavMeshAgent& agent, const Vector3& target);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  void ResetPath(NavMeshAgent& agent);
  float Remaining(const NavMeshAgent& agent) const;
  bool OnMesh(const NavMeshAgent& agent) const;

  bool WarpSlot(Slot& slot, const Vector3& position);
  void ClearPath(Slot& slot);
  // Warps an agent whose transform other code moved; places one not on a mesh yet.
  void Settle(Slot& slot);
  void WriteTransform(Slot& slot, const Vector3& position);
  float RemainingOf(const Slot& slot) const;

  Engine& engine_;
  int hook_ = 0;
  std::vector<BakedMesh*> meshes_;  // in bake order
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<int> freeSlots_;
  std::size_t liveSlots_ = 0;
  std::vector<Slot*> order_;  // live slots by agent creation order
  bool orderDirty_ = false;

  struct AvoidanceDeleter {
    void operator()(dtObstacleAvoidanceQuery* q) const;
  };
  std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> avoidance_;
  // Buffers of the crowd step, kept between steps.
  struct ScanEntry {
    float x, z;
    const BakedMesh* mesh;
    int priority;
  };
  std::vector<ScanEntry> scan_;
  std::vector<Vector3> moved_;
};

}  // namespace engine::navigation
