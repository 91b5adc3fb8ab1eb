/*
 * Hands out instances of template objects and takes them back for reuse, with one pool per
 * template and scene. Take reuses a parked instance or makes a new one, Spawn activates it, and
 * Despawn parks it under the pool's inactive root, at once or later through a queue worked off by
 * a per-frame hook. The record in instances_ outlives each parking, and its generation, raised on
 * every spawn, lets queued despawns and handles tell one use of an object from the next.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/scene/instantiate.h"
#include "platform/tween/manager.h"

namespace engine::pool {

ObjectPool::ObjectPool(Engine& engine) : engine_(engine) {
  // Delayed despawns fall due right after the frame's routines, before tweens move.
  hook_ = engine_.AddPhaseHook(Phase::Tweens, [this] {
    RunPending();
    Sweep();
  });
}

// The hook captures `this`, so it must not outlive the pool.
ObjectPool::~ObjectPool() { engine_.RemovePhaseHook(hook_); }

// Without a scene it falls back to the active one, creating one if there is none.
ObjectPool::Pool& ObjectPool::PoolFor(const GameObject* templ, Scene* scene) {
  if (!scene) {
    scene = engine_.activeScene();
    if (!scene) {
      scene = engine_.CreateScene("Untitled", -1);
      engine_.SetActiveScene(scene);
    }
  }
  Pool& pool = pools_[{templ->InstanceId(), scene->handle()}];
  if (!pool.root) {
    // New, or its scene went away (and every instance with it).
    pool.parked.clear();
    pool.templ = Ref<GameObject>(const_cast<GameObject*>(templ));
    GameObject* root = engine_.CreateObject(templ->name() + " Pool", scene);
    // Whatever is parked below an inactive root stays inactive in the hierarchy.
    root->SetActive(false);
    pool.root = Ref<GameObject>(root);
  }
  return pool;
}

// Returns the instance inactive and marked as spawned, or null on failure; the caller places and
// activates it.
GameObject* ObjectPool::Take(const GameObject* templ, Transform* parent) {
  if (!templ || !templ->IsAlive()) {
    Log::Error("Pool: cannot spawn a null or destroyed template");
    return nullptr;
  }
  Scene* scene = parent ? parent->gameObject()->scene() : nullptr;
  Pool& pool = PoolFor(templ, scene);
  // The root's scene is used because `scene` may still be null here.
  const Key key{templ->InstanceId(), pool.root->scene()->handle()};

  GameObject* instance = nullptr;
  // A parked instance may have been destroyed meanwhile; its reference then gives null and the
  // next one is tried.
  while (!pool.parked.empty() && !instance) {
    instance = pool.parked.back().get();
    pool.parked.pop_back();
  }
  if (!instance) {
    // Made under the inactive root, so no hook runs before it is in place.
    try {
      instance = Instantiate(templ, pool.root->transform(), false);
    } catch (const std::exception& e) {
      Log::Error("Pool: cannot make an instance of \"" + templ->name() + "\": " + e.what());
      return nullptr;
    }
    instances_[instance->InstanceId()] = Instance{key, Ref<GameObject>(instance), false, 0};
  }
  Instance& entry = instances_[instance->InstanceId()];
  entry.spawned = true;
  ++entry.generation;

  // Must come before SetParent: a copy of an active template would otherwise wake on leaving the
  // inactive root.
  instance->SetActive(false);
  Transform* t = instance->transform();
  t->SetParent(parent, false);
  const Transform* from = templ->transform();
  t->SetLocalPosition(from->localPosition());
  t->SetLocalRotation(from->localRotation());
  t->SetLocalScale(from->localScale());
  return instance;
}

GameObject* ObjectPool::Spawn(const GameObject* templ, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
  GameObject* instance = Take(templ, parent);
  if (!instance) return nullptr;
  // Placed before activation, so enable hooks see the final position.
  instance->transform()->SetPositionAndRotation(position, rotation);
  instance->SetActive(true);
  return instance;
}

GameObject* ObjectPool::Spawn(const GameObject* templ, Transform* parent) {
  GameObject* instance = Take(templ, parent);
  if (!instance) return nullptr;
  instance->SetActive(true);
  return instance;
}

void ObjectPool::Despawn(GameObject* instance, float delay) {
  if (!instance || !instance->IsAlive()) return;
  auto it = instances_.find(instance->InstanceId());
  if (it == instances_.end()) {
    Log::Error("Pool: \"" + instance->name() + "\" was not spawned by the pool; deactivating it");
    instance->SetActive(false);
    return;
  }
  if (!it->second.spawned) return;  // already parked
  if (delay > 0) {
    // The generation ties the request to this use. If the object is parked early and spawned again
    // as generation 2, a request made for generation 1 is ignored.
    pending_.push_back({engine_.time().time + delay, Ref<GameObject>(instance), it->second.generation});
    return;
  }
  Park(it->second);
}

void ObjectPool::Park(Instance& entry) {
  GameObject* instance = entry.object.get();
  if (!instance) return;
  // Cleared before SetActive, so a Despawn of the same object from a disable hook returns early.
  entry.spawned = false;
  if (auto* tweens = engine_.TryService<tween::TweenManager>()) tweens->KillTweensInHierarchy(instance);
  instance->SetActive(false);
  auto p = pools_.find(entry.pool);
  if (p == pools_.end() || !p->second.root) {
    // Its pool went with its scene; the instance has nowhere to go.
    engine_.Destroy(instance);
    return;
  }
  instance->transform()->SetParent(p->second.root->transform(), false);
  p->second.parked.emplace_back(instance);
}

void ObjectPool::RunPending() {
  if (pending_.empty()) return;
  const double now = engine_.time().time;
  std::vector<Pending> due;
  // Due entries are moved out first, because Park runs hooks that may queue further despawns and
  // change pending_. The small tolerance absorbs rounding in the time sum.
  std::erase_if(pending_, [&](const Pending& p) {
    if (!p.object) return true;
    if (p.at > now + 1e-9) return false;
    due.push_back(p);
    return true;
  });
  for (auto& p : due) {
    GameObject* g = p.object.get();
    if (!g) continue;
    auto it = instances_.find(g->InstanceId());
    if (it == instances_.end() || !it->second.spawned || it->second.generation != p.generation) continue;
    Park(it->second);
  }
}

// Runs after RunPending in the hook and does its clearing just when some root is gone.
void ObjectPool::Sweep() {
  // A pool's root goes with its scene; its instances went with it.
  const bool dead = std::any_of(pools_.begin(), pools_.end(), [](const auto& kv) { return !kv.second.root; });
  if (!dead) return;
  std::erase_if(instances_, [](const auto& kv) { return !kv.second.object; });
  std::erase_if(pools_, [](const auto& kv) { return !kv.second.root; });
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
  if (!instance) return false;
  auto it = instances_.find(instance->InstanceId());
  return it != instances_.end() && it->second.object && it->second.spawned;
}

SpawnHandle ObjectPool::HandleOf(const GameObject* instance) const {
  SpawnHandle h;
  if (!IsSpawned(instance)) return h;
  const Instance& entry = instances_.at(instance->InstanceId());
  h.pool_ = this;
  h.object_ = entry.object;
  h.generation_ = entry.generation;
  return h;
}

// The pool outlives every object (engine services go last), so a live object
// means a live pool.
GameObject* SpawnHandle::get() const {
  // Checked before pool_ is followed, since a live object is what vouches for the pool.
  GameObject* g = object_.get();
  if (!g || !pool_) return nullptr;
  auto it = pool_->instances_.find(g->InstanceId());
  if (it == pool_->instances_.end() || !it->second.spawned || it->second.generation != generation_) return nullptr;
  return g;
}

// Counts parked and spawned instances alike, leaving out destroyed ones whose record remains.
int ObjectPool::CreatedCount(const GameObject* templ, const Scene* scene) const {
  if (!templ || !scene) return 0;
  const Key key{templ->InstanceId(), scene->handle()};
  return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [&](const auto& kv) {
    return kv.second.pool == key && kv.second.object;
  }));
}

}  // namespace engine::pool
