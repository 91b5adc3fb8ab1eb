#pragma once
// Bodies: which moving thing a collider belongs to.
//
// A collider belongs to the body of the nearest object at or above it (itself,
// then its parents) that holds a body component: a KinematicBody, a
// CharacterController, or any other component deriving from BodyMarker (the
// navigation agent does), enabled or not. An object switched to "detached"
// (an item held in a stack) ends the search: colliders at or below it belong
// to no body while the switch is on. A collider with no body is static.
//
// Trigger contacts need a body on at least one side, and two colliders of the
// same body never pair (platform/physics/physics_world.h).
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace engine::physics {

// Base of every component that makes its object a body. Components of other
// modules inherit it next to their component base:
//   class NavMeshAgent : public engine::Behaviour, public engine::physics::BodyMarker { ... };
class BodyMarker {
 public:
  BodyMarker(const BodyMarker&) = delete;
  BodyMarker& operator=(const BodyMarker&) = delete;

 protected:
  BodyMarker();
  virtual ~BodyMarker();
};

// The per-object "belongs to no body" switch, kept by the running engine's
// physics world (a destroyed object's entry goes at the next trigger step).
void SetDetachedFromBody(const GameObject* object, bool detached);
bool IsDetachedFromBody(const GameObject* object);

// The body object that colliders on `object` belong to, or null (static).
GameObject* FindBody(const GameObject* object);

namespace detail {
// The running engine's world's count of changes: it moves on whenever a body
// component comes or goes or a detach switch flips; colliders re-resolve their
// body when it moves on (or their parents change).
std::uint64_t BodyLayoutVersion();
void BodyLayoutChanged();
}  // namespace detail

}  // namespace engine::physics

namespace engine {

// Marks its object as a body moved by code (tweens, paths): its colliders and
// those of its children that have no nearer body form one body. Trigger hooks
// for a collider on a child are also sent to this object's behaviours.
class KinematicBody final : public Component, public physics::BodyMarker {
 public:
  GARRISON_TYPE_NAME(KinematicBody)
};

}  // namespace engine
