#pragma once
// An agent that walks the navigation mesh, steered by the crowd step.
//
// The crowd step runs in Phase::Navigation (after routines, before tweens) on
// game time, over the enabled agents on active objects in creation order. Each
// agent follows its path's corners: desired speed is `speed` until it is
// within braking distance of the destination, then √(2 × acceleration ×
// remaining); its velocity changes by at most acceleration × Δt; it turns at
// `angularSpeed` degrees per second towards its velocity. With stopping
// distance 0 it ends exactly on the destination and stands (velocity 0);
// otherwise it stands once within the stopping distance.
//
// Avoidance: an agent steers clear of, and is pushed apart from, only the
// neighbours whose avoidance priority number is ≤ its own (lower is more
// important; 100 and more are taken as given). A standing agent (no path, or
// arrived) is never pushed.
//
// The agent is a body (physics::BodyMarker), on or off: colliders on it and
// below it belong to it. A transform moved by other code is warped there at
// the next step. Off (disabled or its object inactive): it leaves the crowd
// and its path is cleared; SetDestination then only stores the destination
// and returns false (it is not pursued when the agent comes back on). Back
// on, it starts at its transform then (the nearest mesh point).
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/body.h"

namespace engine::navigation {

class NavMeshWorld;

class NavMeshAgent final : public Behaviour, public physics::BodyMarker {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Plans at once from the agent's position. True when a complete or partial
  // path was found; `destination` is then the goal projected on the mesh (or
  // the partial path's end) and `remainingDistance` the path's length. False
  // (no path, standing) when an end has no mesh point near or the agent is off.
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  // Along the remaining corners from the agent's position; 0 with no path or
  // on the destination.
  float remainingDistance() const;
  // A path was planned and not cleared since (it stays on arrival, when
  // remainingDistance reads 0).
  bool hasPath() const { return hasPath_; }
  NavMeshPathStatus pathStatus() const { return path_.status(); }
  const NavMeshPath& path() const { return path_; }
  // Drops the path; the agent brakes to a stand where it is.
  void ResetPath();

  // The last step's displacement ÷ its time (0 before any step, or Δt 0).
  const Vector3& velocity() const { return velocity_; }

  // Moves the agent to the mesh point nearest `position` (the path is
  // cleared). False, and nothing moves, when there is none near.
  bool Warp(const Vector3& position);
  // In the crowd on a mesh.
  bool isOnNavMesh() const;

  float speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v; }
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float v) { angularSpeed_ = v; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float v) { stoppingDistance_ = v; }
  float radius() const { return radius_; }
  void SetRadius(float v) { radius_ = v; }
  float height() const { return height_; }
  void SetHeight(float v) { height_ = v; }
  int avoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int v) { avoidancePriority_ = v; }
  // Turns towards its velocity while walking (on by default).
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool v) { updateRotation_ = v; }

  static void Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed_)
        .Field("acceleration", &NavMeshAgent::acceleration_)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
        .Field("radius", &NavMeshAgent::radius_)
        .Field("height", &NavMeshAgent::height_)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority_)
        .Field("updateRotation", &NavMeshAgent::updateRotation_);
  }
  GARRISON_TYPE_NAME(NavMeshAgent)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int avoidancePriority_ = 50;
  bool updateRotation_ = true;

  NavMeshPath path_;
  Vector3 destination_{0, 0, 0};
  bool hasPath_ = false;
  Vector3 velocity_{0, 0, 0};
  const std::uint64_t serial_;  // creation order, for the crowd step
  NavMeshWorld* world_ = nullptr;  // while in the crowd
  int crowdIndex_ = -1;            // slot in the navigation world while in the crowd
};

}  // namespace engine::navigation
