#pragma once
// The physics world: one per engine (engine.Service<PhysicsWorld>()), created
// by the first collider that becomes live. It keeps the live colliders, runs
// the trigger step after every physics step of the frame loop
// (Phase::AfterPhysicsStep), answers ray and sphere queries, and holds the
// settings the character controller reads (gravity, ground plane).
//
// Trigger step:
//   1. Every live collider's shape is sampled from its transforms (moved
//      objects, kinematic or not, are simply where they are now).
//   2. Two uniform grids of ground columns (cellSize), one for static
//      colliders (kept from step to step while none of them changes) and one
//      for colliders with a body, let each collider with a body look only at
//      what is near it and may pair with it; static colliders never look at
//      each other. A pair is kept when the shapes overlap (touching counts),
//      at least one side is a trigger, at least one side has a body, and the
//      two do not belong to the same body (body.h).
//   3. The pairs are compared with those of the previous step. Pairs that
//      ended while both colliders stayed live raise exits; new pairs raise
//      enters. A collider that stopped being live (disabled, its object
//      deactivated, pooled away or being destroyed) drops its pairs without
//      exits. One that became live again, even within the same step, starts
//      afresh: everything it then overlaps raises an enter.
//
// Delivery order, all deterministic: first every exit, then every enter; each
// list in pair order, pairs sorted by the creation order of the earlier-
// created collider, then of the other. For one pair the earlier-created
// collider's side hears first. A side is told through OnTriggerEnter /
// OnTriggerExit(other collider) on every behaviour of the collider's object
// (in component order, disabled ones included, so a behaviour can switch
// itself on in response), then, when the collider belongs to a KinematicBody
// on another object, on that object's behaviours. An event is dropped when,
// by the time it is due, an earlier handler has made either collider not
// live. A handler that throws is logged; delivery goes on.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/spatial_grid.h"

namespace engine::physics {

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world.
  static PhysicsWorld& Current() { return Engine::Current().Service<PhysicsWorld>(); }

  // Gravity, for movement code (the character controller itself applies none).
  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }
  // The ground plane character controllers stand on (on at y = 0 by default).
  bool groundEnabled() const { return groundEnabled_; }
  float groundHeight() const { return groundHeight_; }
  void SetGround(bool enabled, float height = 0) {
    groundEnabled_ = enabled;
    groundHeight_ = height;
  }
  // Edge of one grid cell in metres (default 4; at least 0.05).
  float cellSize() const { return cellSize_; }
  void SetCellSize(float size);

  // One trigger step (the frame loop runs it after each physics step).
  void Step();
  std::int64_t stepCount() const { return stepCount_; }

  // The nearest collider hit by the ray within maxDistance whose object's
  // layer is in `mask`. Rays starting inside a collider do not hit it.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = LayerMask::Everything(),
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every live collider overlapping the sphere (touching counts), in creation order.
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, LayerMask mask = LayerMask::Everything(),
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  // The "belongs to no body" switches (body.h) of this world's objects.
  void SetDetached(const GameObject* object, bool detached);
  bool IsDetached(const GameObject* object) const;
  // Moves on whenever a body component comes or goes or a switch flips.
  std::uint64_t bodyLayoutVersion() const { return bodyLayoutVersion_; }
  void BodyLayoutChanged() { ++bodyLayoutVersion_; }

  // Inspection (tests, debug overlay).
  std::size_t liveColliderCount() const { return liveCount_; }
  // The contacts after the last step, in pair order (destroyed ones left out).
  std::vector<std::pair<Collider*, Collider*>> Contacts() const;
  bool InContact(const Collider* a, const Collider* b) const;

 private:
  friend class engine::Collider;
  friend class engine::CharacterController;

  struct Sample {
    const WorldShape* shape = nullptr;  // null: not taking part this step
    Bounds bounds;
    Collider* collider = nullptr;
    GameObject* body = nullptr;
    std::uint32_t serial = 0;
    bool trigger = false;
  };
  struct Candidate {
    std::uint64_t key;  // earlier serial in the high half
    Collider* a;        // the earlier-created side
    Collider* b;
  };
  struct Contact {
    std::uint64_t key;
    Ref<Collider> a, b;
    std::uint32_t genA, genB;
  };

  void Add(Collider* c);
  void Remove(Collider* c);
  void SampleAll();
  void FindPairs();
  void ConsiderPair(std::uint32_t i, std::uint32_t j);
  static void SortByKey(std::vector<Candidate>& items, std::vector<Candidate>& scratch);
  void Dispatch(const std::vector<Contact>& events, void (Behaviour::*hook)(Collider*));
  static bool StillValid(const Contact& e);
  static void Deliver(const Contact& e, Collider* self, Collider* other, void (Behaviour::*hook)(Collider*));
  // Shapes of the solid colliders that may block `self` inside `area`.
  void CollectObstacles(const CharacterController* self, const Bounds& area, std::vector<WorldShape>& out);
  template <class F>
  void ForEachLive(F&& f) const {
    for (Collider* c : slots_)
      if (c) f(c);
  }

  Engine& engine_;
  int hook_ = 0;
  Vector3 gravity_{0, -9.81f, 0};
  bool groundEnabled_ = true;
  float groundHeight_ = 0;
  float cellSize_ = 4;
  std::int64_t stepCount_ = 0;
  bool stepping_ = false;
  std::uint64_t bodyLayoutVersion_ = 1;
  std::unordered_map<std::uint64_t, Ref<GameObject>> detached_;  // by instance id

  // Live colliders by slot (a collider's liveIndex_); free slots are null.
  std::vector<Collider*> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveCount_ = 0;

  std::vector<Sample> samples_;  // by slot, for the current step
  std::vector<std::uint32_t> seen_;
  std::vector<Candidate> candidates_;
  std::vector<Candidate> scratch_;  // SortByKey's second buffer
  std::vector<Contact> contacts_;  // the pairs after the last step, sorted by key
  SpatialGrid statics_;            // items flagged when triggers
  SpatialGrid bodies_;
  bool staticsDirty_ = true;
  float staticsCellSize_ = 0;
};

// Shorthands for the running engine's world.
inline const Vector3& Gravity() { return PhysicsWorld::Current().gravity(); }

}  // namespace engine::physics
