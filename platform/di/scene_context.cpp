/*
 * Connects the containers to the scene loader through three hooks: scene built, scene unloading
 * and objects built. The first scene to be built also sets up the application-wide context through
 * EnsureProject. Both kinds of context follow the same order: run the installers, start, then
 * inject the objects, because a started context takes no more bindings and injection needs the
 * finished ones. ForScene picks the context for objects instantiated later.
 */
#include "platform/di/scene_context.h"

#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace engine::di {

GARRISON_REGISTER_COMPONENT(SceneContext);
GARRISON_REGISTER_COMPONENT(ProjectContext);

namespace {
// Captures the engine by reference, so the engine must outlive the contexts that use this
// scheduler.
Context::Scheduler FirstFramePhase(Engine& engine) {
  return [&engine](std::function<void()> fn) { engine.QueueInitialize(std::move(fn)); };
}

void InstallFrom(Context& context, GameObject& holder) {
  for (auto* installer : holder.GetComponents<MonoInstaller>()) context.Install(*installer);
}
}  // namespace

ContextRegistry::ContextRegistry(Engine& engine) : engine_(engine) {}

ContextRegistry::~ContextRegistry() {
  // Scene contexts go before the application-wide one they hang from.
  scenes_.clear();
  project_.reset();
}

ContextRegistry& ContextRegistry::Install(Engine& engine, std::string projectPrefab) {
  auto& registry = engine.Service<ContextRegistry>();
  registry.projectPrefab_ = std::move(projectPrefab);
  auto& hooks = engine.Service<SceneHooks>();
  hooks.onSceneBuilt = [&registry](Scene& s, const std::vector<GameObject*>& roots) { registry.OnSceneBuilt(s, roots); };
  hooks.onSceneUnloading = [&registry](Scene& s) { registry.OnSceneUnloading(s); };
  hooks.onObjectsBuilt = [&registry](const std::vector<GameObject*>& roots) { registry.OnObjectsBuilt(roots); };
  return registry;
}

Context& ContextRegistry::Project() {
  if (!project_) project_ = std::make_unique<Context>("Application", nullptr, FirstFramePhase(engine_));
  return *project_;
}

Context& ContextRegistry::ForScene(const Scene* scene) {
  if (scene) {
    auto it = scenes_.find(scene->handle());
    if (it != scenes_.end()) return *it->second;
  }
  return Project();
}

void ContextRegistry::EnsureProject() {
  if (projectBuilt_) return;
  // Set before the work, so a nested call returns at once instead of instantiating the prefab
  // twice. If something below throws, later calls do not try again.
  projectBuilt_ = true;
  Context& project = Project();
  GameObject* root = nullptr;
  if (!projectPrefab_.empty() && engine_.Service<AssetDatabase>().Exists(projectPrefab_)) {
    GameObject* prefab = engine_.Service<AssetDatabase>().LoadPrefab(projectPrefab_);
    InstantiateOptions options;
    options.scene = engine_.persistentScene();
    options.onObjectsBuilt = [](const std::vector<GameObject*>&) {};  // injected below, once installed
    root = Instantiate(prefab, options);
    engine_.DontDestroyOnLoad(root);
    projectObject_ = Ref<GameObject>(root);
    InstallFrom(project, *root);
  }
  // Runs even without a prefab, so scene contexts always get a started parent.
  project.Start();
  if (root) InjectTree(project, {root});
}

void ContextRegistry::OnSceneBuilt(Scene& scene, const std::vector<GameObject*>& roots) {
  EnsureProject();
  SceneContext* marker = nullptr;
  for (GameObject* r : roots) {
    // The first marker found, in root order, decides the scene's context; others are ignored.
    if ((marker = r->GetComponentInChildren<SceneContext>(true))) break;
  }
  Context* context = &Project();
  if (marker) {
    auto child = std::make_unique<Context>("Scene " + scene.name(), &Project());
    InstallFrom(*child, *marker->gameObject());
    child->Start();
    context = child.get();
    // Stored only after Start has succeeded, so a throwing installer leaves no half-built context
    // in the map. Moving the unique_ptr keeps `context` valid.
    scenes_[scene.handle()] = std::move(child);
  }
  InjectTree(*context, roots);
}

// Destroying the context disposes its objects. A scene without a SceneContext has no entry, and
// erase then does nothing.
void ContextRegistry::OnSceneUnloading(Scene& scene) { scenes_.erase(scene.handle()); }

void ContextRegistry::OnObjectsBuilt(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) {
    if (!r) continue;
    // Looked up per root, since the roots may lie in different scenes.
    InjectTree(ForScene(r->scene()), {r});
  }
}

void ContextRegistry::InjectTree(Context& context, const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    if (!root) continue;
    for (auto* target : root->GetComponentsInChildren<Injectable>(true))
      if (!target->injected()) context.Inject(*target);
  }
}

GameObject* ContextRegistry::InstantiatePrefab(Context& context, const GameObject* prefab, Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  // Uses the caller's context, whichever scene the copy lands in.
  options.onObjectsBuilt = [&context](const std::vector<GameObject*>& roots) { InjectTree(context, roots); };
  return Instantiate(prefab, options);
}

}  // namespace engine::di
