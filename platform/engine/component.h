#pragma once
// Components and behaviours: the pieces of game code attached to objects.
//
// The lifecycle (creation, enable, first frame, per frame, physics step, late
// per frame, disable, destroy) and its ordering rules are written down in
// platform/README.md; engine.cpp carries them out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;  // platform/physics
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // The registered type name ("Transform", "Storage", ...), used by scene
  // files and debug dumps. Empty for types that were never registered.
  virtual const char* TypeName() const { return ""; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Engine-side flags.
  bool awoken() const { return awoken_; }

  // False when the declared checks of this component's fields (TypeBuilder's
  // Required, Positive, ...) failed as it woke, or, for a component that was
  // not checked at waking (built by code, or not woken yet), when they fail
  // now. Public methods that others call test it to stay harmless.
  bool FieldsValid() const;
  // The checks failed as the component woke: it gets no hooks for its life.
  bool fieldChecksFailed() const { return fieldChecks_ == FieldChecks::Failed; }

  // The scene or prefab file this component's fields were read from (null for
  // components built by code). Set by the scene loader, kept by copies; only
  // such components have their declared checks run when they wake.
  const std::string* dataFile() const { return dataFile_.get(); }
  void SetDataFile(std::shared_ptr<const std::string> file) { dataFile_ = std::move(file); }
  const std::shared_ptr<const std::string>& sharedDataFile() const { return dataFile_; }

 protected:
  // Hooks. Components that are not behaviours get only Awake and OnDestroy.
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  enum class FieldChecks : unsigned char { NotRun, Passed, Failed };
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  FieldChecks fieldChecks_ = FieldChecks::NotRun;
  std::shared_ptr<const std::string> dataFile_;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Starts a routine on this host. It runs at once up to its first wait.
  // Starting on an inactive host logs an error and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  // Stopping an ended or empty handle does nothing.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls `method` after `seconds` of game time (a routine on this host).
  void Invoke(std::function<void()> fn, float seconds);

 protected:
  friend class Engine;
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}

 public:
  // Physics contacts (called by platform/physics after each step).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  // Application hooks.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  bool enabled_ = true;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool startQueued_ = false;
  std::size_t order_ = 0;       // creation order, for per-frame hooks
};

}  // namespace engine
