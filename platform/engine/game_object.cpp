/*
 * Builds and tears down a game object's component list, finds its scene and passes active-flag
 * changes and new components on to the engine, which runs the hooks.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() {
  // Components go first (their anchors read null from here on).
  for (auto& c : components_) c->MarkDead();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

Scene* GameObject::scene() const {
  // scene_ is meaningful on roots, so climb to the topmost parent before reading it.
  const GameObject* g = this;
  while (g->transform_ && g->transform_->parent()) g = g->transform_->parent()->gameObject();
  return g->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  Engine::Current().OnActiveChanged(this, wasActive);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, bool runHooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // The first Transform attached wins; a later one is stored like any other component.
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  // With no current engine the component is still stored, but no hooks are requested.
  if (auto* e = Engine::TryCurrent()) e->OnComponentAttached(raw, runHooks);
  return raw;
}

}  // namespace engine
