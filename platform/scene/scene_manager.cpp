/*
 * Replaces the running scene with one from the build list, in two steps. Prepare reads the file
 * and builds its objects under a holder, so a bad file fails before anything loaded is touched;
 * Activate then unloads the old scenes, copies the objects into a new one and wakes them together.
 * LoadSceneNow does both at once, while LoadSceneAsync queues the prepared scene until the
 * SceneActivation phase of a later frame.
 */
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_file.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::SceneActivation, [this] { OnSceneActivation(); });
}

// Services go after every object: the templates of loads still pending are
// gone already, only their holders are left to free.
SceneManager::~SceneManager() { engine_.RemovePhaseHook(hook_); }

void SceneManager::CheckEngine() const {
  if (Engine::TryCurrent() != &engine_)
    throw std::logic_error("SceneManager: its engine must be the current one while it loads");
}

int SceneManager::sceneCountInBuildSettings() {
  try {
    return static_cast<int>(engine_.Service<AssetDatabase>().buildScenes().size());
  } catch (const SceneDataError&) {
    return 0;
  }
}

std::string SceneManager::ScenePathByBuildIndex(int buildIndex) {
  try {
    const auto& scenes = engine_.Service<AssetDatabase>().buildScenes();
    if (buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size())) return scenes[buildIndex];
  } catch (const SceneDataError&) {
  }
  return "";
}

std::string SceneManager::activeSceneName() const {
  const Scene* s = engine_.activeScene();
  return s ? s->name() : "";
}

int SceneManager::activeSceneBuildIndex() const {
  const Scene* s = engine_.activeScene();
  return s ? s->buildIndex() : -1;
}

SceneManager::Prepared SceneManager::Prepare(int buildIndex) {
  auto& db = engine_.Service<AssetDatabase>();
  const auto& scenes = db.buildScenes();
  const int count = static_cast<int>(scenes.size());
  if (buildIndex < 0 || buildIndex >= count)
    throw SceneLoadError(count == 0 ? fmt::format("Cannot load scene {}: the build lists no scenes", buildIndex)
                                    : fmt::format("Cannot load scene {}: the build has {} scene(s), indices 0 to {}",
                                                  buildIndex, count, count - 1));
  Prepared p;
  p.buildIndex = buildIndex;
  const std::string& path = scenes[static_cast<std::size_t>(buildIndex)];
  // "scenes/main" gives "main". Without a slash rfind returns npos, npos + 1 wraps to 0, and the
  // whole path becomes the name.
  p.name = path.substr(path.rfind('/') + 1);
  p.holder = detail::MakeHolder("scene:" + path);
  detail::BuildSceneFile(db, path, p.holder->transform());
  return p;
}

// May be called twice: the second call finds no holder and does nothing, which Activate's error
// path relies on.
void SceneManager::Discard(Prepared& p) {
  if (p.holder) detail::DestroyHeldObjects(engine_, *p.holder);
  p.holder.reset();
}

void SceneManager::Activate(Prepared& p) {
  // While this is set, a nested LoadSceneNow throws and the phase hook waits. Reset clears it on a
  // throw too.
  activating_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{activating_};

  auto& hooks = engine_.Service<SceneHooks>();
  Scene* fresh = engine_.CreateScene(p.name, p.buildIndex);
  std::vector<Scene*> old;
  for (Scene* s : engine_.loadedScenes())
    if (s != fresh && s != engine_.persistentScene()) old.push_back(s);
  // Active first, so objects created while the old scenes go land in the new one.
  engine_.SetActiveScene(fresh);
  for (Scene* s : old) {
    if (hooks.onSceneUnloading) {
      try {
        hooks.onSceneUnloading(*s);
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
    engine_.UnloadScene(s);
  }

  std::vector<const GameObject*> originals;
  for (Transform* t : p.holder->transform()->children()) originals.push_back(t->gameObject());
  auto& open = engine_.Service<detail::OpenBatchRoots>();
  open.roots.clear();
  engine_.BeginBatch();
  std::vector<GameObject*> roots;
  try {
    // All trees are copied in one call with one map, so references between different roots can
    // lead to the copies.
    RefRemap map;
    roots = detail::CopyTrees(engine_, originals, nullptr, fresh, map);
    // The originals go before the hook runs, so it meets only the copies.
    Discard(p);
    if (hooks.onSceneBuilt) hooks.onSceneBuilt(*fresh, roots);
  } catch (...) {
    // Never awoken, so no hooks: the scene stays empty.
    for (GameObject* r : roots)
      if (r->IsAlive()) engine_.DestroyImmediate(r);
    for (auto& r : open.roots)
      if (r) engine_.DestroyImmediate(r.get());
    open.roots.clear();
    Discard(p);
    engine_.EndBatch({});
    throw;
  }
  // Copies made while the batch was open (by the hook) get their hooks with it.
  std::vector<GameObject*> all = roots;
  for (auto& r : open.roots)
    if (r) all.push_back(r.get());
  open.roots.clear();
  // activating_ is still set here, so an Awake may queue a load with LoadSceneAsync but gets an
  // exception from LoadSceneNow.
  engine_.EndBatch(all);
}

// A failure sets isDone too but leaves progress as it was, 0.9 if only the activation failed. The
// signal comes last, so whoever it wakes sees the final state.
void SceneManager::Finish(AsyncOperation::State& op, std::exception_ptr error) {
  op.isDone = true;
  if (error) {
    op.error = error;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      op.errorMessage = e.what();
    } catch (...) {
      op.errorMessage = "unknown error";
    }
    Log::Error("Scene load failed: " + op.errorMessage);
  } else {
    op.progress = 1;
  }
  op.signal->Raise();
}

// The file is read and built during this call; only the activation waits. Errors aren't thrown but
// come back in an operation that is already done.
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation::State>();
  op->buildIndex = buildIndex;
  try {
    CheckEngine();
    Prepared p = Prepare(buildIndex);
    op->sceneName = p.name;
    op->progress = 0.9f;
    pending_.push_back({op, engine_.time().frameCount, std::move(p)});
  } catch (...) {
    Finish(*op, std::current_exception());
  }
  return AsyncOperation(op);
}

void SceneManager::LoadSceneNow(int buildIndex) {
  CheckEngine();
  if (activating_) throw SceneLoadError("Cannot load a scene while another one is being activated");
  Prepared p = Prepare(buildIndex);
  Activate(p);
}

void SceneManager::OnSceneActivation() {
  // A load requested in frame 10 is activated in frame 11 at the earliest, one per call and in the
  // order of the requests.
  if (pending_.empty() || activating_ || pending_.front().requestFrame >= engine_.time().frameCount) return;
  Pending next = std::move(pending_.front());
  // Removed before the activation, so a load that fails isn't tried again.
  pending_.pop_front();
  try {
    Activate(next.prepared);
    Finish(*next.op, nullptr);
  } catch (...) {
    Finish(*next.op, std::current_exception());
  }
}

// If scene 0 fails to load, the exception leaves this function and the AfterSceneLoad hooks don't
// run.
void Boot(Engine& engine) {
  engine.RunStartupHooks(StartupStage::BeforeSceneLoad);
  engine.Service<SceneManager>().LoadSceneNow(0);
  engine.RunStartupHooks(StartupStage::AfterSceneLoad);
}

}  // namespace engine
