#pragma once
// The runtime: owns every object, runs the frame loop and the lifecycle.
//
// Frame order (platform/README.md is the reference):
//   time -> scene activation -> first-frame phase (context initialise
//   callbacks, then Start) -> fixed steps (FixedUpdate, physics step, routines
//   waiting for a step) -> input -> Update -> routines and task continuations
//   -> navigation -> tweens -> LateUpdate -> cameras and rendering -> deferred destroys.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

class RoutineScheduler;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }
  // Root objects in scene order.
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

// Slots in the frame where other platform kinds plug in.
enum class Phase {
  SceneActivation,  // after time advances
  PhysicsStep,      // inside each fixed step, after FixedUpdate
  AfterPhysicsStep, // after each physics step (trigger events)
  Input,
  Navigation,       // after routines, before tweens (navigation agents)
  Tweens,
  Cameras,          // after LateUpdate
  Render,
  EndOfFrame,       // after deferred destroys
  Count
};

enum class StartupStage { BeforeSceneLoad, AfterSceneLoad };

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine this thread runs (the most recently created one still alive).
  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame.
  void Frame();
  // Runs frames until `seconds` of game time have passed or `frames` ran.
  void RunFrames(int frames);
  void RunSeconds(double seconds);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  RoutineScheduler& routines() { return *routines_; }
  std::int64_t fixedStepCount() const { return fixedSteps_; }

  // Objects.
  GameObject* CreateObject(const std::string& name, Scene* scene = nullptr);
  // Deferred to the end of the frame (or after `delay` seconds of game time).
  // Harmless twice, harmless on null.
  void Destroy(Object* object, float delay = 0);
  // Destroys at once (scene unloading, engine shutdown, tests).
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  // Number of live objects (for tests and the debug overlay).
  std::size_t ObjectCount() const { return objects_.size(); }

  // Scenes.
  Scene* CreateScene(const std::string& name, int buildIndex);
  // Destroys every object of the scene at once (disable, destroy hooks) and drops it.
  void UnloadScene(Scene* scene);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* persistentScene() const { return persistentScene_; }
  std::vector<Scene*> loadedScenes() const;

  // Building: while a batch is open, new objects and components get no hooks;
  // closing it runs creation and enable hooks over the given roots, object by
  // object in hierarchy order.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch(const std::vector<GameObject*>& roots);
  bool inBatch() const { return batchDepth_ > 0; }

  // Runs once in the next frame's first-frame phase, before any Start.
  void QueueInitialize(std::function<void()> callback);

  // Phase hooks, run in registration order. Returns an id for RemovePhaseHook.
  int AddPhaseHook(Phase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // Start-up hooks registered by game code (static registration is fine).
  static void RegisterStartupHook(StartupStage stage, std::function<void()> hook, const char* name = "");
  void RunStartupHooks(StartupStage stage);

  // Application events, sent to every active and enabled behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // First component of type T among the loaded scenes (roots in scene
  // order, depth-first), active ones only unless asked.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : loadedScenes())
      for (GameObject* root : s->roots())
        if (auto* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
      for (GameObject* root : s->roots())
        for (auto* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }
  GameObject* Find(const std::string& name) const;

  // Per-engine services (physics world, tween manager, input, ...), created on
  // first use with `T(Engine&)` and destroyed after every object is gone, in
  // reverse order of creation. Services hook into the frame with AddPhaseHook.
  template <class T>
  T& Service() {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    if (it != serviceIndex_.end()) return *static_cast<T*>(services_[it->second].get());
    auto holder = std::shared_ptr<void>(std::make_shared<T>(*this));
    T* raw = static_cast<T*>(holder.get());
    serviceIndex_[std::type_index(typeid(T))] = services_.size();
    services_.push_back(std::move(holder));
    return *raw;
  }
  template <class T>
  T* TryService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(services_[it->second].get());
  }

  // Lifecycle plumbing used by GameObject and Behaviour.
  void OnComponentAttached(Component* c, bool runHooks);
  void OnActiveChanged(GameObject* object, bool wasActive);
  void OnBehaviourEnabledChanged(Behaviour* b);

 private:
  friend class GameObject;
  void Activate(GameObject* object);    // subtree became active in hierarchy
  void Deactivate(GameObject* object);  // subtree became inactive
  // First wake: the declared field checks of a component built from data,
  // then Awake unless they failed.
  void Wake(Component* c);
  void AwakeAndEnable(Component* c);
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void RunFirstFramePhase();
  void RunFixedSteps();
  void RunBehaviours(void (Behaviour::*hook)());
  void RunPhase(Phase phase);
  void RunDestroys();
  void DestroyNow(Object* object);
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void FreeTree(GameObject* object);
  void CompactBehaviours();

  TimeState time_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  double fixedAccumulator_ = 0;
  std::int64_t fixedSteps_ = 0;

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted
  bool behavioursDirty_ = false;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  int nextSceneHandle_ = 1;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchRoots_;  // roots of nested batches, woken by the outermost

  struct Queued {
    std::int64_t frame;
    std::function<void()> fn;
  };
  std::vector<Queued> initializeQueue_;
  struct PendingStart {
    std::int64_t frame;
    Ref<Behaviour> behaviour;
  };
  std::vector<PendingStart> startQueue_;

  std::vector<Ref<Object>> destroyQueue_;
  struct Delayed {
    double at;
    Ref<Object> object;
  };
  std::vector<Delayed> delayedDestroys_;

  struct Hook {
    int id;
    std::function<void()> fn;
  };
  std::vector<Hook> phaseHooks_[static_cast<int>(Phase::Count)];
  int nextHookId_ = 1;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
  std::vector<std::shared_ptr<void>> services_;
  std::unordered_map<std::type_index, std::size_t> serviceIndex_;
};

// Shorthands for game code.
inline void Destroy(Object* object, float delay = 0) { Engine::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

// Registers a start-up hook from a static initialiser:
//   static engine::StartupHook hook(engine::StartupStage::BeforeSceneLoad, [] { ... });
struct StartupHook {
  StartupHook(StartupStage stage, std::function<void()> fn, const char* name = "") {
    Engine::RegisterStartupHook(stage, std::move(fn), name);
  }
};

}  // namespace engine
