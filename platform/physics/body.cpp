/*
 * Finds the body of a collider by walking up its object's parents until a live body component or a
 * detached object ends the search. The detach switches and the layout count are held by the
 * running engine's PhysicsWorld; with no engine or world, reads give 0 or false and notices are
 * dropped. Collider::Sample compares that count with its own copy to learn that its cached body is
 * stale.
 */
#include "platform/physics/body.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"

namespace engine::physics {
namespace {

// The running engine's world, if it has one yet.
PhysicsWorld* World() {
  Engine* e = Engine::TryCurrent();
  return e ? e->TryService<PhysicsWorld>() : nullptr;
}

}  // namespace

namespace detail {
std::uint64_t BodyLayoutVersion() {
  const PhysicsWorld* w = World();
  return w ? w->bodyLayoutVersion() : 0;
}
void BodyLayoutChanged() {
  if (PhysicsWorld* w = World()) w->BodyLayoutChanged();
}
}  // namespace detail

BodyMarker::BodyMarker() { detail::BodyLayoutChanged(); }
BodyMarker::~BodyMarker() { detail::BodyLayoutChanged(); }

void SetDetachedFromBody(const GameObject* object, bool detached) {
  if (!object) return;
  if (detached) {
    Engine::Current().Service<PhysicsWorld>().SetDetached(object, true);
  } else if (PhysicsWorld* w = World()) {
    w->SetDetached(object, false);
  }
}

bool IsDetachedFromBody(const GameObject* object) {
  const PhysicsWorld* w = World();
  return object && w && w->IsDetached(object);
}

GameObject* FindBody(const GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    // Tested before the components, so a detached object gives null even when it holds a body
    // component itself.
    if (IsDetachedFromBody(g)) return nullptr;
    for (const auto& c : g->components())
      if (!c->IsDestroyPending() && dynamic_cast<const BodyMarker*>(c.get())) return g;
  }
  return nullptr;
}

}  // namespace engine::physics
