/*
 * Copies object trees in two passes: first the objects and components are created and each source
 * is mapped to its copy, then registered fields are copied through that map, so references inside
 * the tree lead to the copies. InstantiateWithMap runs this inside an engine batch, places the
 * root, calls the onObjectsBuilt hook and ends the batch. If a step fails, the copies are
 * destroyed and the batch is closed before the error goes on. The Instantiate overloads only fill
 * in options.
 */
#include "platform/scene/instantiate.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace engine {
namespace detail {
namespace {

// A field copy still to be done, noted while the trees are built and carried out by CopyFields.
struct ComponentPair {
  const Component* from;
  Component* to;
  const TypeInfo* info;
};

class TreeCopier {
 public:
  TreeCopier(Engine& engine, RefRemap& map) : engine_(engine), map_(map) {}

  GameObject* CopyObject(const GameObject& from, Transform* parent, Scene* scene, bool top = true) {
    GameObject* to = engine_.CreateObject(from.name(), scene);
    // Noted at once, so Undo can remove the object even if a later step of its copying throws.
    // Children are not noted, as they go with their top object.
    if (top) created_.push_back(to);
    if (parent) to->transform()->SetParent(parent, false);
    to->SetTag(from.tag());
    to->SetLayer(from.layer());
    const Transform* ft = from.transform();
    Transform* tt = to->transform();
    tt->SetLocalPosition(ft->localPosition());
    tt->SetLocalRotation(ft->localRotation());
    tt->SetLocalScale(ft->localScale());
    if (!from.activeSelf()) to->SetActive(false);
    map_[&from] = to;
    map_[ft] = tt;
    for (const auto& c : from.components()) {
      // The new object already has a transform, whose pose was copied above.
      if (c.get() == ft || c->IsDestroyPending()) continue;
      // Used without a check, because CopyTrees has put each tree through CheckCopyable before
      // building.
      const TypeInfo* info = TypeRegistry::Get().Of(*c);
      std::unique_ptr<Component> copy = info->createComponent();
      if (auto* b = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(copy.get())->SetEnabled(b->enabled());
      copy->SetDataFile(c->sharedDataFile());
      Component* raw = to->AttachComponent(std::move(copy), false);
      map_[c.get()] = raw;
      pairs_.push_back({c.get(), raw, info});
    }
    for (Transform* child : ft->children()) {
      const GameObject* cg = child->gameObject();
      if (cg->IsDestroyPending()) continue;
      CopyObject(*cg, tt, scene, false);
    }
    return to;
  }

  void CopyFields() {
    // Must wait until all trees exist: a field may refer to an object that is built later than its
    // own component.
    for (auto& p : pairs_) p.info->CopyFields(p.from, p.to, map_);
  }

  // Destroying the top copies takes their children along.
  void Undo() {
    for (auto& r : created_)
      if (r) engine_.DestroyImmediate(r.get());
  }

 private:
  Engine& engine_;
  RefRemap& map_;
  std::vector<ComponentPair> pairs_;
  std::vector<Ref<GameObject>> created_;
};

std::string ComponentLabel(const Component& c) {
  const char* n = c.TypeName();
  return n && *n ? n : typeid(c).name();
}

// Chooses between world and local pose. Take an unrotated, unscaled original at local (1,0,0)
// under a parent at (5,0,0): with no new parent the copy goes to its world position (6,0,0). Under
// a new parent at (10,0,0) it stays at (6,0,0) if worldPositionStays is set, else it keeps local
// (1,0,0) and lands at (11,0,0).
void Place(GameObject* root, const GameObject* original, const InstantiateOptions& o) {
  Transform* t = root->transform();
  const Transform* ot = original->transform();
  const bool placed = o.position || o.rotation;
  if (!o.parent || (o.worldPositionStays && !placed)) {
    // Start from the original's world pose.
    t->SetLocalPosition(ot->position());
    t->SetLocalRotation(ot->rotation());
    t->SetLocalScale(ot->lossyScale());
    if (o.parent) t->SetParent(o.parent, true);
  } else {
    t->SetParent(o.parent, false);
  }
  // Applied last and in world space, so a given position or rotation wins over the pose from
  // either branch, even under a parent.
  if (o.position) t->SetPosition(*o.position);
  if (o.rotation) t->SetRotation(*o.rotation);
}

}  // namespace

void CheckCopyable(const GameObject& original) {
  original.VisitPreOrder(true, [](const GameObject& g) {
    for (const auto& c : g.components()) {
      if (c.get() == g.transform() || c->IsDestroyPending()) continue;
      const TypeInfo* info = TypeRegistry::Get().Of(*c);
      if (!info || !info->isComponent)
        throw std::logic_error("Instantiate: component " + ComponentLabel(*c) + " on \"" + g.name() +
                               "\" is not registered (GARRISON_REGISTER_COMPONENT), so it cannot be copied");
      if (!info->createComponent)
        throw std::logic_error("Instantiate: component " + info->name + " on \"" + g.name() +
                               "\" has no default constructor, so it cannot be copied");
    }
    return true;
  });
}

std::vector<GameObject*> CopyTrees(Engine& engine, const std::vector<const GameObject*>& originals, Transform* parent,
                                   Scene* scene, RefRemap& map) {
  // All originals are checked before anything is created, so an unregistered component leaves
  // nothing to undo.
  for (const GameObject* o : originals) CheckCopyable(*o);
  if (parent) {
    // Copies under a parent are created in its scene, so their flags match it.
    Scene* ps = parent->gameObject()->scene();
    scene = ps ? ps : engine.persistentScene();
  }
  // One copier and one map serve all the trees, so references from one original to another also
  // lead to the copies.
  TreeCopier copier(engine, map);
  std::vector<GameObject*> roots;
  try {
    for (const GameObject* o : originals) roots.push_back(copier.CopyObject(*o, parent, scene));
    copier.CopyFields();
  } catch (...) {
    copier.Undo();
    throw;
  }
  return roots;
}

GameObject* InstantiateWithMap(const GameObject* original, const InstantiateOptions& options, RefRemap& map) {
  if (!original || !original->IsAlive()) throw std::invalid_argument("Instantiate: the original is null or destroyed");
  Engine& engine = Engine::Current();
  // Read before BeginBatch, which would make the answer true in any case.
  const bool nested = engine.inBatch();
  CheckCopyable(*original);
  Scene* scene = options.scene;
  if (!scene && options.parent) {
    Scene* ps = options.parent->gameObject()->scene();
    scene = ps ? ps : engine.persistentScene();
  }
  engine.BeginBatch();
  Ref<GameObject> root;
  try {
    // Built without a parent, since Place attaches it; that is why the parent's scene had to be
    // worked out above.
    root = CopyTrees(engine, {original}, nullptr, scene, map).front();
    Place(root.get(), original, options);
    // A hook in the options replaces the engine-wide one; they are not both called.
    const auto& hook = options.onObjectsBuilt ? options.onObjectsBuilt : engine.Service<SceneHooks>().onObjectsBuilt;
    if (hook) hook({root.get()});
  } catch (...) {
    // Root is still null if CopyTrees threw, as that has already removed its own copies.
    if (root) engine.DestroyImmediate(root.get());
    engine.EndBatch({});
    throw;
  }
  engine.EndBatch({root.get()});
  // Inside an outer batch, the root is also handed to the list kept for the batch that is still
  // open.
  if (nested) engine.Service<OpenBatchRoots>().roots.push_back(root);
  return root.get();
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options) {
  // The map lives only for this call, so two calls on one original give two unconnected copies.
  RefRemap map;
  return detail::InstantiateWithMap(original, options, map);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  InstantiateOptions o;
  o.parent = parent;
  o.worldPositionStays = worldPositionStays;
  return Instantiate(original, o);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  InstantiateOptions o;
  o.parent = parent;
  o.position = position;
  o.rotation = rotation;
  return Instantiate(original, o);
}

}  // namespace engine
