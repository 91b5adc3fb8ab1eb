#pragma once
// The object pool: scene objects handed out and taken back instead of being
// created and destroyed.
//
//   auto* note = engine::pool::Spawn(notePrefab, position, rotation, pile);  // world placement
//   auto* gun  = engine::pool::Spawn(gunPrefab, handPoint);                  // template's local placement under it
//   engine::pool::Despawn(note);            // or Despawn(note, 0.5f) after half a second of game time
//
// Templates are prefab template objects or any other object. There is one
// pool per template and scene: the scene of the parent, or the active scene
// for a spawn without parent. A pool keeps its parked instances, inactive,
// under a root object "<template name> Pool" in that scene, so the pool and
// every instance it made go when the scene is unloaded.
//
// Spawning takes a parked instance (the one parked last) or instantiates the
// template (only then do creation hooks run; first-frame hooks follow in the
// next frame as usual). The instance's local position, rotation and scale
// are reset from the template, it is parented and placed, and only then
// activated, so its enable hooks see it in place.
//
// Despawning kills every tween on the instance and its children (without
// completing them), deactivates it (deactivation raises no trigger exits)
// and parks it under the pool's root. Despawning a parked instance does
// nothing; a delayed despawn is dropped if the instance was despawned and
// spawned again meanwhile. An object the pool never made is deactivated
// with an error.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace engine::pool {

class ObjectPool;

// One spawn of a pooled instance, for code that keeps an instance it does not
// own past the moment it uses it: reads null once that instance has gone back
// to the pool or been destroyed, and stays null after the instance is spawned
// again for someone else.
class SpawnHandle {
 public:
  SpawnHandle() = default;
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }

 private:
  friend class ObjectPool;
  const ObjectPool* pool_ = nullptr;
  Ref<GameObject> object_;
  std::uint64_t generation_ = 0;
};

class ObjectPool {
 public:
  explicit ObjectPool(Engine& engine);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  static ObjectPool& Get() { return Engine::Current().Service<ObjectPool>(); }

  // At a world position and rotation, under `parent` (null: a root of the active scene).
  GameObject* Spawn(const GameObject* templ, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
  // Under `parent` at the template's local placement.
  GameObject* Spawn(const GameObject* templ, Transform* parent);

  // The same with a component of the template; returns the instance's matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Spawn(const T* templ, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return Match(templ, templ ? Spawn(templ->gameObject(), position, rotation, parent) : nullptr);
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Spawn(const T* templ, Transform* parent) {
    return Match(templ, templ ? Spawn(templ->gameObject(), parent) : nullptr);
  }

  void Despawn(GameObject* instance, float delay = 0);
  void Despawn(Component* instance, float delay = 0) {
    if (instance) Despawn(instance->gameObject(), delay);
  }

  // Made by the pool and handed out now.
  bool IsSpawned(const GameObject* instance) const;
  // A handle on the instance's current spawn; empty when it is not handed out now.
  SpawnHandle HandleOf(const GameObject* instance) const;
  // Instances made so far for a template in a scene (alive ones).
  int CreatedCount(const GameObject* templ, const Scene* scene) const;

 private:
  friend class SpawnHandle;
  using Key = std::pair<std::uint64_t, int>;  // template id, scene handle
  struct Pool {
    Ref<GameObject> root;
    Ref<GameObject> templ;
    std::vector<Ref<GameObject>> parked;
  };
  struct Instance {
    Key pool;
    Ref<GameObject> object;
    bool spawned = false;
    std::uint64_t generation = 0;  // counts spawns, for delayed despawns
  };
  struct Pending {
    double at;
    Ref<GameObject> object;
    std::uint64_t generation;
  };

  GameObject* Take(const GameObject* templ, Transform* parent);
  Pool& PoolFor(const GameObject* templ, Scene* scene);
  void Park(Instance& entry);
  void RunPending();
  void Sweep();

  template <class T>
  static T* Match(const T* templ, GameObject* instance) {
    if (!instance) return nullptr;
    // The same component by its place among the template's components of its type.
    const auto own = templ->gameObject()->template GetComponents<T>();
    const auto copies = instance->GetComponents<T>();
    for (std::size_t i = 0; i < own.size() && i < copies.size(); ++i)
      if (own[i] == templ) return copies[i];
    return copies.empty() ? nullptr : copies.front();
  }

  Engine& engine_;
  int hook_ = 0;
  std::map<Key, Pool> pools_;
  std::unordered_map<std::uint64_t, Instance> instances_;  // by the instance's id
  std::vector<Pending> pending_;
};

// Shorthands on the running engine's pool.
inline GameObject* Spawn(const GameObject* templ, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr) {
  return ObjectPool::Get().Spawn(templ, position, rotation, parent);
}
inline GameObject* Spawn(const GameObject* templ, Transform* parent) { return ObjectPool::Get().Spawn(templ, parent); }
template <class T>
  requires std::is_base_of_v<Component, T>
T* Spawn(const T* templ, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  return ObjectPool::Get().Spawn(templ, position, rotation, parent);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Spawn(const T* templ, Transform* parent) {
  return ObjectPool::Get().Spawn(templ, parent);
}
inline void Despawn(GameObject* instance, float delay = 0) { ObjectPool::Get().Despawn(instance, delay); }
inline void Despawn(Component* instance, float delay = 0) { ObjectPool::Get().Despawn(instance, delay); }

}  // namespace engine::pool
