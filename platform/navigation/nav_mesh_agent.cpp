/*
 * Hands the agent's work to the navigation world it has joined; a null world_ means it is off, and
 * each method then has its own fallback. Enabling joins the crowd, while disabling and destruction
 * leave it.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <atomic>

#include "platform/navigation/navigation_world.h"

namespace engine::navigation {

namespace {
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  // Incremented before it is returned, so the first agent gets 1.
  return ++next;
}
}  // namespace

NavMeshAgent::NavMeshAgent() : serial_(NextSerial()) {}

NavMeshAgent::~NavMeshAgent() {
  // The world is given this raw pointer, so leaving must happen while the object still exists.
  if (world_) world_->Leave(this);
}

void NavMeshAgent::OnEnable() { NavMeshWorld::Current().Join(this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->Leave(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!world_) {
    destination_ = target;
    return false;
  }
  return world_->Plan(*this, target);
}

float NavMeshAgent::remainingDistance() const { return world_ ? world_->Remaining(*this) : 0.0f; }

void NavMeshAgent::ResetPath() {
  if (world_) world_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (world_) return world_->Warp(*this, position);
  // Off: the agent rejoins wherever its transform is then.
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit)) return false;
  transform()->SetPosition(hit.position);
  return true;
}

bool NavMeshAgent::isOnNavMesh() const { return world_ && world_->OnMesh(*this); }

}  // namespace engine::navigation
