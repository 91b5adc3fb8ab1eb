#include "platform/physics/body.h"

#include <unordered_set>

#include "platform/engine/game_object.h"

namespace engine::physics {
namespace {

std::uint64_t g_layoutVersion = 1;

std::unordered_set<std::uint64_t>& Detached() {
  static std::unordered_set<std::uint64_t> ids;
  return ids;
}

}  // namespace

namespace detail {
std::uint64_t BodyLayoutVersion() { return g_layoutVersion; }
void BodyLayoutChanged() { ++g_layoutVersion; }
}  // namespace detail

BodyMarker::BodyMarker() { detail::BodyLayoutChanged(); }
BodyMarker::~BodyMarker() { detail::BodyLayoutChanged(); }

void SetDetachedFromBody(const GameObject* object, bool detached) {
  if (!object) return;
  auto& ids = Detached();
  const bool changed = detached ? ids.insert(object->InstanceId()).second : ids.erase(object->InstanceId()) > 0;
  if (changed) detail::BodyLayoutChanged();
}

bool IsDetachedFromBody(const GameObject* object) {
  const auto& ids = Detached();
  return object && !ids.empty() && ids.count(object->InstanceId()) > 0;
}

GameObject* FindBody(const GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (IsDetachedFromBody(g)) return nullptr;
    for (const auto& c : g->components())
      if (!c->IsDestroyPending() && dynamic_cast<const BodyMarker*>(c.get())) return g;
  }
  return nullptr;
}

}  // namespace engine::physics
