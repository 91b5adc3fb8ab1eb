#pragma once
// Scene loading by build index, single mode: the new scene replaces every
// loaded scene except the persistent one. One per engine:
// `engine.Service<SceneManager>()`.
//
// LoadSceneAsync reads and checks the scene file at once (into a template
// that belongs to no scene); a bad file or build index fails the operation
// there and then, and the current scene stays. The load activates in the
// scene-activation phase of the next frame (several pending loads activate
// one per frame, in request order):
//   1. the old scenes' objects are disabled and destroyed (their routines end);
//   2. the new scene's objects are built (copies of the template, no hooks);
//   3. SceneHooks::onSceneBuilt (the container installs the scene context);
//   4. creation and enable hooks, object by object in hierarchy order;
//   5. the operation completes: awaiters resume in that frame's
//      frame-update phase.
// The next frame's first-frame phase runs the initialise callbacks queued in
// step 3, then the new objects' Start. Objects marked DontDestroyOnLoad stay.
//
//   co_await engine.Service<SceneManager>().LoadSceneAsync(1);  // throws if the load failed
#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace engine {

// A load that cannot start (no scene with that build index, a load while a
// scene is being activated). Bad scene files throw SceneDataError.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Handle to a scene load; copies share the state. Awaitable from routines
// and tasks: resumes when the load completes, throws the load's error.
class AsyncOperation {
 public:
  struct State {
    int buildIndex = -1;
    std::string sceneName;
    bool isDone = false;
    float progress = 0;  // 0.9 once read and waiting for activation, 1 when done
    std::exception_ptr error;
    std::string errorMessage;
    std::shared_ptr<Signal> signal = std::make_shared<Signal>();
  };

  AsyncOperation() : state_(std::make_shared<State>()) {}
  explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool isDone() const { return state_->isDone; }
  bool failed() const { return state_->error != nullptr; }
  float progress() const { return state_->progress; }
  // Empty unless the load failed.
  const std::string& error() const { return state_->errorMessage; }
  int buildIndex() const { return state_->buildIndex; }
  const std::string& sceneName() const { return state_->sceneName; }
  // Raised when the load is done (or failed).
  const std::shared_ptr<Signal>& signal() const { return state_->signal; }

  bool await_ready() const noexcept { return state_->isDone; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    WaitForSignal(state_->signal).await_suspend(h);
  }
  void await_resume() const {
    if (state_->error) std::rethrow_exception(state_->error);
  }

 private:
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Number of scenes in assets/build.json (0 when it cannot be read).
  int sceneCountInBuildSettings();
  // The scene's asset name ("scenes/level_1"), or "" for an index not in the build.
  std::string ScenePathByBuildIndex(int buildIndex);

  AsyncOperation LoadSceneAsync(int buildIndex);
  // Loads at once (boot, tests). Throws SceneLoadError or SceneDataError,
  // keeping the current scene; an exception from SceneHooks::onSceneBuilt
  // leaves the new scene empty and is thrown on.
  void LoadSceneNow(int buildIndex);
  std::size_t pendingLoadCount() const { return pending_.size(); }

  Scene* activeScene() const { return engine_.activeScene(); }
  // "" and -1 when no scene is active.
  std::string activeSceneName() const;
  int activeSceneBuildIndex() const;

 private:
  struct Prepared {
    int buildIndex = -1;
    std::string name;                    // "level_1"
    std::unique_ptr<GameObject> holder;  // the template's top-level objects are its children
  };
  struct Pending {
    std::shared_ptr<AsyncOperation::State> op;
    std::int64_t requestFrame;
    Prepared prepared;
  };

  void CheckEngine() const;
  Prepared Prepare(int buildIndex);
  void Activate(Prepared& prepared);
  void Discard(Prepared& prepared);
  void OnSceneActivation();
  static void Finish(AsyncOperation::State& op, std::exception_ptr error);

  Engine& engine_;
  int hook_ = 0;
  std::deque<Pending> pending_;
  bool activating_ = false;
};

// Start-up: the BeforeSceneLoad hooks, build index 0 at once, the
// AfterSceneLoad hooks. Throws when the boot scene cannot be loaded.
void Boot(Engine& engine);

}  // namespace engine
