#pragma once
// Scene objects: a name, tag, layer, an active flag, a transform, ordered
// children (through the transform) and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or the scene being built), active,
  // at the origin. Owned by the engine; destroy it with engine::Destroy.
  static GameObject* Create(const std::string& name = "GameObject");

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs creation (first time) and enable hooks of the subtree in
  // hierarchy order; deactivation runs disable hooks and ends the routines of
  // every behaviour below.
  void SetActive(bool active);

  Scene* scene() const;

  // Adds a component; on an active object its creation and enable hooks run at once.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds an already constructed component (used by scene loading).
  Component* AttachComponent(std::unique_ptr<Component> c, bool runHooks = true);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Depth-first pre-order, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitPreOrder(includeInactive, [&](const GameObject& g) {
      for (auto* c : g.GetComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->parent()) {
      const GameObject* g = t->gameObject();
      if (!includeInactive && !g->activeInHierarchy()) continue;
      if (auto* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits this object and its descendants depth-first in child order; the
  // visitor returns false to stop. Inactive subtrees are skipped unless asked.
  template <class F>
  bool VisitPreOrder(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
      if (!child->gameObject()->VisitPreOrder(includeInactive, visit)) return false;
    return true;
  }

  // Kept across scene loads.
  bool persistent() const { return persistent_; }

  GameObject();
  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;

  std::string name_ = "GameObject";
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: own flag and every parent's
  bool persistent_ = false;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // meaningful on roots
  std::vector<std::unique_ptr<Component>> components_;
};

// Component lookups forward to the object.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
