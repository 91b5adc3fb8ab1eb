#pragma once
// Instantiate: a deep copy of an object tree, driven by the field registry.
//
// Every object of the tree is copied with its name, tag, layer, active flag,
// local pose and components (behaviours keep their enabled flag); every
// registered field is copied. References to objects and components inside the
// copied tree point to their copies; references to anything outside stay as
// they were. A component whose type was never registered cannot be copied:
// Instantiate then throws std::logic_error and creates nothing.
//
// The copy is built whole first (no hooks), then the injection hook runs
// (InstantiateOptions::onObjectsBuilt, else SceneHooks::onObjectsBuilt), then
// the creation and enable hooks of the active objects run as one batch; the
// first-frame hooks follow in the next frame.
//
//   auto* go = engine::Instantiate(prefab);                      // original's world pose
//   auto* go = engine::Instantiate(prefab, parent);              // the original's local pose under parent
//   auto* go = engine::Instantiate(prefab, parent, true);        // keeps the original's world pose
//   auto* go = engine::Instantiate(prefab, position, rotation, parent);
//   auto* mover = engine::Instantiate(moverOnPrefab);            // the copy's matching component
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace engine {

// Slots where the dependency-injection container plugs into object creation.
// One per engine: `engine.Service<SceneHooks>()`. Each slot has one owner.
class SceneHooks {
 public:
  explicit SceneHooks(Engine&) {}

  // Instantiate: the copy is built and placed, no creation hook has run yet.
  std::function<void(const std::vector<GameObject*>& roots)> onObjectsBuilt;
  // Scene load: the new scene's objects are built (the old scene is gone), no
  // creation hook has run yet. Initialise callbacks queued here with
  // Engine::QueueInitialize run in the next frame, before any Start.
  std::function<void(Scene& scene, const std::vector<GameObject*>& roots)> onSceneBuilt;
  // Scene load: an old scene is about to be unloaded (its objects still live).
  std::function<void(Scene& scene)> onSceneUnloading;
};

struct InstantiateOptions {
  Transform* parent = nullptr;
  // With a parent: keep the original's world pose (true) or its local pose (false).
  bool worldPositionStays = false;
  // World position and rotation of the copy (after parenting).
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
  // Scene of a copy without parent (default: the active scene).
  Scene* scene = nullptr;
  // Replaces SceneHooks::onObjectsBuilt for this call.
  std::function<void(const std::vector<GameObject*>& roots)> onObjectsBuilt;
};

GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
// Instantiate that also hands back the original-to-copy map.
GameObject* InstantiateWithMap(const GameObject* original, const InstantiateOptions& options, RefRemap& map);
}  // namespace detail

// Copies the component's object tree; returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const InstantiateOptions& options) {
  if (!original || !original->IsAlive()) throw std::invalid_argument("Instantiate: the original is null or destroyed");
  RefRemap map;
  detail::InstantiateWithMap(original->gameObject(), options, map);
  return dynamic_cast<T*>(map.at(static_cast<const Object*>(original)));
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  InstantiateOptions o;
  o.parent = parent;
  o.worldPositionStays = worldPositionStays;
  return Instantiate(original, o);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  InstantiateOptions o;
  o.parent = parent;
  o.position = position;
  o.rotation = rotation;
  return Instantiate(original, o);
}

namespace detail {

// Throws std::logic_error when a component of the tree cannot be copied.
void CheckCopyable(const GameObject& original);
// Copies the trees without hooks (the caller holds a batch open). Each copy
// keeps its original's local pose and goes under `parent`, or becomes a root
// of `scene` (default: the active scene). Fills `map` (original -> copy).
// All or nothing.
std::vector<GameObject*> CopyTrees(Engine& engine, const std::vector<const GameObject*>& originals,
                                   Transform* parent, Scene* scene, RefRemap& map);

// Roots of copies made while somebody else's batch was open: their hooks run
// when the scene load that opened the batch closes it.
struct OpenBatchRoots {
  explicit OpenBatchRoots(Engine&) {}
  std::vector<Ref<GameObject>> roots;
};

}  // namespace detail
}  // namespace engine
