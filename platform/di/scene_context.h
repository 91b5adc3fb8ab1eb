#pragma once
// The container in the scene: the application-wide context (built from the
// project-context prefab, kept for the run) and one context per loaded scene
// (a child of the application-wide one).
//
// When a scene has been built (before any creation hook of its objects):
//   1. the first time only, the project-context prefab ("prefabs/ProjectContext"
//      unless set otherwise; optional) is instantiated and kept across loads;
//      its MonoInstallers install the application-wide context, which starts
//      (non-lazy bindings in binding order) and injects every Injectable
//      component under the prefab;
//   2. the scene's SceneContext (a component on one of its root objects, if
//      any) installs a child context from the MonoInstallers on its own object,
//      in component order, and starts it;
//   3. every Injectable component of the scene (inactive ones too) is injected
//      from the scene's context (or the application-wide one).
// Initialise callbacks run in the first-frame phase of the next frame, before
// any Start. Objects instantiated later are injected from the context of the
// scene they land in. A scene's context is disposed when the scene unloads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace engine::di {

// An installer that lives on a scene object and whose fields are scene data.
class MonoInstaller : public Behaviour, public Installer {};

// Marks the object whose MonoInstallers make up a scene's context.
class SceneContext : public Behaviour {
 public:
  GARRISON_TYPE_NAME(SceneContext)
};

// Marks the root of the project-context prefab.
class ProjectContext : public Behaviour {
 public:
  GARRISON_TYPE_NAME(ProjectContext)
};

// The engine service that wires the contexts into scene loading and
// Instantiate. Create it before the first scene loads (Install).
class ContextRegistry {
 public:
  explicit ContextRegistry(Engine& engine);
  ~ContextRegistry();

  // Hooks the registry into the scene loader. `projectPrefab` may be empty
  // (no application-wide objects; the context still exists).
  static ContextRegistry& Install(Engine& engine, std::string projectPrefab = "prefabs/ProjectContext");

  // The application-wide context (created on first use).
  Context& Project();
  // The context of a loaded scene, or the application-wide one.
  Context& ForScene(const Scene* scene);
  GameObject* projectObject() const { return projectObject_.get(); }

  // Injects every Injectable component under `roots` from `context`.
  static void InjectTree(Context& context, const std::vector<GameObject*>& roots);

  // Instantiates a prefab and injects the copy from `context`.
  GameObject* InstantiatePrefab(Context& context, const GameObject* prefab, Transform* parent = nullptr);

 private:
  void OnSceneBuilt(Scene& scene, const std::vector<GameObject*>& roots);
  void OnSceneUnloading(Scene& scene);
  void OnObjectsBuilt(const std::vector<GameObject*>& roots);
  void EnsureProject();

  Engine& engine_;
  std::string projectPrefab_;
  std::unique_ptr<Context> project_;
  Ref<GameObject> projectObject_;
  bool projectBuilt_ = false;
  std::map<int, std::unique_ptr<Context>> scenes_;  // by scene handle
};

}  // namespace engine::di
