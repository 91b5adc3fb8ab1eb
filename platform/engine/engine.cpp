/*
 * Owns scenes and objects and drives them through waking, enabling, starting, updating and
 * destruction. Frame advances time, then runs phases, hooks and routines in a fixed order; plain
 * Destroy calls wait in a queue that RunDestroys empties near its end. Attaching, activating and
 * closing a batch all lead to AwakeAndEnable, whose flags keep Awake and OnEnable from running
 * twice. Since hooks may destroy objects, the lifecycle walks collect Ref handles first and test
 * them before use, and behaviours_ keeps freed slots as null until CompactBehaviours.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
namespace {

// Each thread has its own current engine. A new engine remembers the one it replaces in previous_,
// so engines can be nested.
thread_local Engine* g_current = nullptr;

struct StartupEntry {
  StartupStage stage;
  std::function<void()> fn;
  std::string name;
};
// A function-local static is built on first use, so static initialisers in other source files can
// register hooks whatever order they run in.
std::vector<StartupEntry>& StartupHooks() {
  static std::vector<StartupEntry> hooks;
  return hooks;
}

// A hook that throws is logged; the frame goes on.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string("unknown exception"));
  }
}

}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()),
      routines_(std::make_unique<RoutineScheduler>()),
      previous_(g_current) {
  g_current = this;
  persistentScene_ = CreateScene("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  // Scenes go down whole (disable, destroy hooks); persistent objects last.
  Engine* saved = g_current;
  // Destroy hooks that ask for the current engine must reach this one, even if another engine was
  // current when destruction began.
  g_current = this;
  // loadedScenes returns a fresh list, so UnloadScene can erase from scenes_ during the loop.
  for (Scene* s : loadedScenes())
    if (s != persistentScene_) UnloadScene(s);
  UnloadScene(persistentScene_);
  routines_->StopAll();
  objects_.clear();
  // Newest first; a service's destructor may still reach older services.
  while (!services_.empty()) {
    const std::size_t last = services_.size() - 1;
    // The index entry and the slot both go before the destructor runs, so a service looking itself
    // up with TryService finds nothing. Removing only the last slot keeps the indices of older
    // services valid.
    std::erase_if(serviceIndex_, [last](const auto& e) { return e.second == last; });
    auto doomed = std::move(services_.back());
    services_.pop_back();
    doomed.reset();
  }
  // If this engine was the current one, the one it replaced takes over again; otherwise the
  // current engine is left alone.
  g_current = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

// ---------------------------------------------------------------- the frame

void Engine::Frame() {
  // Code called during the frame finds this engine through Current, and the former one is put back
  // at the end, so several engines can be stepped in turn on one thread.
  Engine* saved = g_current;
  g_current = this;

  // A clock that reports a negative delta counts as no time passed.
  const double real = std::max(0.0, clock_->FrameDelta());
  auto& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(real);
  t.unscaledTime += real;
  // The cap applies before the time scale: with a maximum of 0.25, a real delta of 1 second at
  // scale 2 gives 0.5. The unscaled values above keep the full second.
  const float dt = std::min(static_cast<float>(real), t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = dt;
  t.time += dt;
  // Smoothed delta: exponential moving average, weight 0.2 on the new frame.
  t.smoothDeltaTime = t.frameCount == 1 ? dt : t.smoothDeltaTime + 0.2f * (dt - t.smoothDeltaTime);

  RunPhase(Phase::SceneActivation);
  RunFirstFramePhase();
  RunFixedSteps();
  RunPhase(Phase::Input);
  RunBehaviours(&Behaviour::Update);
  routines_->RunFrameUpdate(t.frameCount, t.time, t.unscaledTime);
  RunPhase(Phase::Navigation);
  RunPhase(Phase::Tweens);
  RunBehaviours(&Behaviour::LateUpdate);
  RunPhase(Phase::Cameras);
  RunPhase(Phase::Render);
  RunDestroys();
  // Compaction shifts slots, so it waits until no behaviour pass is running and this frame's
  // destroys have left their nulls.
  CompactBehaviours();
  RunPhase(Phase::EndOfFrame);

  g_current = saved;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
  const double end = time_.time + seconds;
  int stalled = 0;
  // The small tolerance keeps rounding in the summed time from costing an extra frame.
  while (time_.time + 1e-9 < end && !quitRequested_) {
    const double before = time_.time;
    Frame();
    // Game time standing still (time scale 0) would never get there.
    if (time_.time <= before && ++stalled >= 1000) {
      Log::Warning("RunSeconds: game time does not advance (time scale 0?); stopping");
      return;
    }
  }
}

void Engine::RunFixedSteps() {
  auto& t = time_;
  fixedAccumulator_ += t.deltaTime;
  // Bounds the catch-up work of one frame: a maximum delta of 0.25 with steps of 0.125 allows
  // ceil(2) + 1 = 3 steps.
  const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
  int steps = 0;
  // Time that does not fill a step is carried over: a delta of 0.05 with steps of 0.02 runs two
  // steps and leaves about 0.01. The tolerance stops rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    ++steps;
    ++fixedSteps_;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    RunBehaviours(&Behaviour::FixedUpdate);
    RunPhase(Phase::PhysicsStep);
    RunPhase(Phase::AfterPhysicsStep);
    routines_->RunFixedStep(fixedSteps_);
    t.inFixedStep = false;
  }
  // Reaching the limit drops the remaining time, so a slow frame does not load further steps onto
  // the next ones.
  if (steps == maxSteps) fixedAccumulator_ = 0;
}

void Engine::RunBehaviours(void (Behaviour::*hook)()) {
  // The count is fixed up front, so behaviours created by a hook wait for the next pass. Indexing
  // is needed because such additions may reallocate the vector.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
    Guarded([&] { (b->*hook)(); });
  }
}

void Engine::RunPhase(Phase phase) {
  auto& hooks = phaseHooks_[static_cast<int>(phase)];
  if (hooks.empty()) return;
  // Hooks run from a copy, so they may add or remove hooks. A change takes effect the next time
  // the phase runs, and a hook removed midway still runs in this pass.
  auto snapshot = hooks;
  for (auto& h : snapshot) Guarded(h.fn);
}

void Engine::RunFirstFramePhase() {
  const std::int64_t frame = time_.frameCount;
  // Context initialise callbacks queued before this frame, in order.
  if (!initializeQueue_.empty()) {
    std::vector<Queued> due;
    std::vector<Queued> later;
    // Only callbacks stamped with an earlier frame are due: one queued during frame 5 runs in
    // frame 6. The split is finished before any callback runs, so new requests land in the fresh
    // queue.
    for (auto& q : initializeQueue_) (q.frame < frame ? due : later).push_back(std::move(q));
    initializeQueue_ = std::move(later);
    for (auto& q : due) Guarded(q.fn);
  }
  if (startQueue_.empty()) return;
  std::vector<PendingStart> due;
  std::vector<PendingStart> later;
  // This queue is read after the initialise callbacks have run. Behaviours they enable carry the
  // current frame number and so start in the next frame.
  for (auto& p : startQueue_) (p.frame < frame ? due : later).push_back(std::move(p));
  startQueue_ = std::move(later);
  for (auto& p : due) {
    Behaviour* b = p.behaviour.get();
    if (!b) continue;
    // Cleared before the tests below, so that a behaviour skipped as inactive can be queued again
    // by a later enable.
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
    // Set before the call, so a Start that throws is not repeated and the per-frame hooks still
    // follow.
    b->started_ = true;
    Guarded([&] { b->Start(); });
  }
}

void Engine::QueueInitialize(std::function<void()> callback) {
  initializeQueue_.push_back({time_.frameCount, std::move(callback)});
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  phaseHooks_[static_cast<int>(phase)].push_back({id, std::move(hook)});
  return id;
}

void Engine::RemovePhaseHook(int id) {
  for (auto& list : phaseHooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component* c, bool runHooks) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // order_ is the behaviour's index in behaviours_, which lets destruction clear its slot
    // without a search.
    b->order_ = behaviours_.size();
    behaviours_.push_back(b);
  }
  // A transform counts as awake from the outset, so AwakeAndEnable never sends it through Wake.
  if (dynamic_cast<Transform*>(c)) c->awoken_ = true;
  if (runHooks && !inBatch() && c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::Wake(Component* c) {
  // Set first, so that activation triggered from inside Awake cannot wake the component a second
  // time.
  c->awoken_ = true;
  // Components without a data file skip the checks and keep NotRun, which makes FieldsValid test
  // them on demand.
  if (c->dataFile_ && c->fieldChecks_ == Component::FieldChecks::NotRun) {
    const auto violations = CheckFields(*c);
    c->fieldChecks_ = violations.empty() ? Component::FieldChecks::Passed : Component::FieldChecks::Failed;
    if (!violations.empty()) {
      std::string path = detail::WriteObjectRef(c->gameObject()).get<std::string>();
      if (!path.empty() && path.front() == '@') path.erase(0, 1);
      for (const FieldViolation& v : violations) Log::Error(*c->dataFile_ + ": " + path + ": " + v.Text());
      return;  // no hooks at all for a component with broken data
    }
  }
  Guarded([&] { c->Awake(); });
}

void Engine::AwakeAndEnable(Component* c) {
  if (!c->IsAlive() || c->IsDestroyPending()) return;
  if (!c->awoken_) Wake(c);
  auto* b = dynamic_cast<Behaviour*>(c);
  // Tested after Wake because Awake may have switched the behaviour or its object off, or already
  // caused OnEnable by toggling the enabled flag.
  if (b && b->enabled_ && !b->enabledCalled_ && b->gameObject_->activeInHierarchy_ && b->IsAlive()) EnableBehaviour(b);
}

void Engine::EnableBehaviour(Behaviour* b) {
  if (b->fieldChecksFailed()) return;
  // Set before the hook, so a behaviour that disables itself inside OnEnable still gets the
  // matching OnDisable.
  b->enabledCalled_ = true;
  Guarded([&] { b->OnEnable(); });
  if (!b->started_) QueueStart(b);
}

void Engine::DisableBehaviour(Behaviour* b) {
  b->enabledCalled_ = false;
  Guarded([&] { b->OnDisable(); });
}

void Engine::QueueStart(Behaviour* b) {
  // Switching a behaviour off and on before its first frame must not queue two starts.
  if (b->startQueued_) return;
  b->startQueued_ = true;
  startQueue_.push_back({time_.frameCount, Ref<Behaviour>(b)});
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
  // Nothing runs during a batch or on an inactive object; AwakeAndEnable reads enabled_ later,
  // when the batch closes or the object becomes active.
  if (inBatch() || !b->gameObject_->activeInHierarchy_) return;
  if (b->enabled_ && !b->enabledCalled_) {
    if (!b->awoken_) Wake(b);
    // Asked again because Awake may have changed either flag.
    if (b->enabled_ && !b->enabledCalled_) EnableBehaviour(b);
  } else if (!b->enabled_ && b->enabledCalled_) {
    DisableBehaviour(b);
  }
}

void Engine::OnActiveChanged(GameObject* go, bool wasActive) {
  Transform* parent = go->transform_->parent();
  // An object without a parent is treated as if it had an active one, so its own switch alone
  // decides.
  const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  const bool now = go->activeSelf_ && parentActive;
  if (inBatch() || now == wasActive) {
    // Only the caches move (or nothing changes for hooks).
    std::vector<GameObject*> stack{go};
    go->activeInHierarchy_ = now;
    // Breadth-first order refreshes each object's cached flag before its children read it. The
    // loop uses an index because the list grows as it goes.
    for (std::size_t i = 0; i < stack.size(); ++i) {
      GameObject* g = stack[i];
      for (Transform* c : g->transform_->children()) {
        GameObject* cg = c->gameObject();
        cg->activeInHierarchy_ = cg->activeSelf_ && g->activeInHierarchy_;
        stack.push_back(cg);
      }
    }
    return;
  }
  if (now)
    Activate(go);
  else
    Deactivate(go);
}

void Engine::Activate(GameObject* root) {
  std::vector<GameObject*> flipped;
  // Pre-order walk; a child is visited only if it ends up active.
  std::vector<std::pair<GameObject*, bool>> stack{{root, true}};
  while (!stack.empty()) {
    auto [g, parentActive] = stack.back();
    stack.pop_back();
    const bool now = g->activeSelf_ && parentActive;
    const bool was = g->activeInHierarchy_;
    g->activeInHierarchy_ = now;
    // Only objects that turn from inactive to active are collected. Those already active, or held
    // off by their own switch, get no hooks here.
    if (now && !was) flipped.push_back(g);
    auto& kids = g->transform_->children();
    // Children are pushed in reverse so that the first child is popped, and later woken, first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), now});
  }
  // All cached flags in the subtree are settled before the first hook runs. A hook may still
  // destroy or deactivate a later object, which is why each one is tested again below.
  std::vector<Ref<GameObject>> refs(flipped.begin(), flipped.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g || !g->activeInHierarchy_) continue;
    // The size is read anew on each turn, so components added by a hook are reached too; the flags
    // in AwakeAndEnable prevent repeated calls.
    for (std::size_t i = 0; i < g->components_.size(); ++i) AwakeAndEnable(g->components_[i].get());
  }
}

void Engine::Deactivate(GameObject* root) {
  // Everything below becomes inactive; those that were active get disabled.
  std::vector<GameObject*> flipped;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->activeInHierarchy_) flipped.push_back(g);
    g->activeInHierarchy_ = false;
    auto& kids = g->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  std::vector<Ref<GameObject>> refs(flipped.begin(), flipped.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
      if (!b) continue;
      if (b->enabledCalled_) DisableBehaviour(b);
      // Routines end for disabled behaviours as well, since clearing the enabled flag alone does
      // not stop them.
      routines_->StopHost(b);
    }
  }
}

void Engine::EndBatch(const std::vector<GameObject*>& roots) {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) {
    // A nested batch wakes with the outermost one, after its roots.
    for (GameObject* root : roots) batchRoots_.emplace_back(root);
    return;
  }
  std::vector<Ref<GameObject>> all(roots.begin(), roots.end());
  // With outer root A and nested root B, A's objects wake before B's. The exchange empties
  // batchRoots_ first, so a batch opened by a hook starts with a clean list.
  for (auto& r : std::exchange(batchRoots_, {})) all.push_back(r);
  std::vector<Ref<GameObject>> order;
  for (auto& ref : all) {
    GameObject* root = ref.get();
    if (!root) continue;
    root->VisitPreOrder(false, [&](const GameObject& g) {
      order.emplace_back(const_cast<GameObject*>(&g));
      return true;
    });
  }
  // The order is fixed before the first hook. Objects that hooks create are not in it; with the
  // batch closed, they wake as their components are attached.
  for (auto& r : order) {
    GameObject* g = r.get();
    if (!g || !g->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < g->components_.size(); ++i) AwakeAndEnable(g->components_[i].get());
  }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Scene* scene) {
  auto owned = std::make_unique<GameObject>();
  GameObject* go = owned.get();
  go->name_ = name;
  objects_.emplace(go, std::move(owned));
  go->AttachComponent(std::make_unique<Transform>(), false);
  if (!scene) scene = activeScene_;
  // With no scene given and none active, a scene is made and becomes the active one, so later
  // objects join it.
  if (!scene) {
    scene = CreateScene("Untitled", -1);
    activeScene_ = scene;
  }
  go->scene_ = scene;
  scene->roots_.push_back(go);
  go->persistent_ = scene == persistentScene_;
  return go;
}

void Engine::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  // A delayed object is not marked as pending until its time comes. A zero or negative delay means
  // the end of the frame.
  if (delay > 0) {
    delayedDestroys_.push_back({time_.time + delay, Ref<Object>(object)});
    return;
  }
  // The pending flag keeps repeated calls from queuing the object twice.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  object->destroyPending_ = true;
  DestroyNow(object);
}

void Engine::RunDestroys() {
  if (!delayedDestroys_.empty()) {
    std::vector<Delayed> keep;
    for (auto& d : delayedDestroys_) {
      if (!d.object) continue;
      // Destroy without a delay only appends to destroyQueue_, so objects that are due go in the
      // loop below, within this same call.
      if (d.at <= time_.time + 1e-9)
        Destroy(d.object.get());
      else
        keep.push_back(d);
    }
    delayedDestroys_ = std::move(keep);
  }
  // Destroy hooks may queue more objects; the size is read on each turn, so those go in the same
  // pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].get();
    if (o) DestroyNow(o);
  }
  destroyQueue_.clear();
}

void Engine::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void Engine::DestroyObjectNow(GameObject* root) {
  if (!root->IsAlive()) return;
  // Turns empty if a hook destroys the root itself, in which case the rest of this method must not
  // touch it.
  Ref<GameObject> keep(root);
  if (root->activeInHierarchy_) {
    // Disable hooks first, as if the object were deactivated.
    Deactivate(root);
    if (!keep) return;
  }
  std::vector<Ref<Component>> doomed;
  // The whole subtree is marked and listed before any OnDestroy runs, so a hook calling Destroy on
  // a part of it changes nothing.
  root->VisitPreOrder(true, [&](const GameObject& g) {
    const_cast<GameObject&>(g).destroyPending_ = true;
    for (auto& c : g.components_) doomed.emplace_back(c.get());
    return true;
  });
  for (auto& r : doomed) {
    Component* c = r.get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) routines_->StopHost(b);
    // Only components that woke with valid fields get OnDestroy, so it never runs without an
    // earlier Awake.
    if (c->awoken_ && !c->fieldChecksFailed() && !dynamic_cast<Transform*>(c)) Guarded([&] { c->OnDestroy(); });
  }
  if (!keep) return;
  // Detach from the hierarchy.
  Transform* t = root->transform_;
  // A child is listed by its parent and a root by its scene, so just one of the two lists needs
  // changing.
  if (Transform* p = t->parent()) {
    p->DetachChild(t);
    t->parent_ = nullptr;
  } else if (root->scene_) {
    std::erase(root->scene_->roots_, root);
  }
  FreeTree(root);
}

void Engine::FreeTree(GameObject* g) {
  // Works on a copy of the child list and frees children before their parent.
  auto kids = g->transform_->children();
  for (Transform* c : kids) FreeTree(c->gameObject());
  for (auto& c : g->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      // The slot is set to null, not erased, so a behaviour pass in progress keeps its indices.
      if (b->order_ < behaviours_.size() && behaviours_[b->order_] == b) behaviours_[b->order_] = nullptr;
      behavioursDirty_ = true;
    }
    c->MarkDead();
  }
  g->MarkDead();
  // objects_ holds the owning pointer, so this line frees g, and nothing may use it afterwards.
  objects_.erase(g);
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c->IsAlive()) return;
  GameObject* go = c->gameObject();
  // Hierarchy walks read transform_ without testing it, so an object must keep its transform for
  // as long as it lives.
  if (c == go->transform_) {
    Log::Error("Destroying the transform is not allowed; destroy the object instead: " + go->name());
    return;
  }
  Ref<Component> keep(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->enabledCalled_) DisableBehaviour(b);
    routines_->StopHost(b);
  }
  if (keep && c->awoken_ && !c->fieldChecksFailed()) Guarded([&] { c->OnDestroy(); });
  // OnDisable or OnDestroy may already have destroyed this component, and then nothing is left to
  // do.
  if (!keep) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->order_ < behaviours_.size() && behaviours_[b->order_] == b) behaviours_[b->order_] = nullptr;
    behavioursDirty_ = true;
  }
  c->MarkDead();
  auto& list = go->components_;
  std::erase_if(list, [c](const auto& p) { return p.get() == c; });
}

void Engine::CompactBehaviours() {
  if (!behavioursDirty_) return;
  behavioursDirty_ = false;
  std::erase(behaviours_, nullptr);
  // Indices are renumbered to match the closed-up slots; the relative creation order stays as it
  // was.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->order_ = i;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* t = object->transform_;
  if (t->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  if (object->scene_ == persistentScene_) return;
  if (object->scene_) std::erase(object->scene_->roots_, object);
  object->scene_ = persistentScene_;
  persistentScene_->roots_.push_back(object);
  // Descendants take on the persistent flag along with the root, inactive ones included.
  object->VisitPreOrder(true, [](const GameObject& g) {
    const_cast<GameObject&>(g).persistent_ = true;
    return true;
  });
}

GameObject* Engine::Find(const std::string& name) const {
  for (Scene* s : loadedScenes())
    for (GameObject* root : s->roots()) {
      GameObject* found = nullptr;
      root->VisitPreOrder(false, [&](const GameObject& g) {
        if (g.name() == name) found = const_cast<GameObject*>(&g);
        // Returning false ends the walk at the first match. Persistent objects are searched last,
        // because loadedScenes puts their scene at the end.
        return found == nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

Scene* Engine::CreateScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->buildIndex_ = buildIndex;
  s->handle_ = nextSceneHandle_++;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  return raw;
}

void Engine::UnloadScene(Scene* scene) {
  if (!scene) return;
  // Destroying a root erases it from scene->roots_, so the loop needs its own copy. The Refs skip
  // roots that an earlier root's hooks have already destroyed.
  auto roots = scene->roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (r) {
      r->destroyPending_ = true;
      DestroyObjectNow(r.get());
    }
  scene->loaded_ = false;
  // Leaves no dangling active scene; the next CreateObject without a scene makes a new one.
  if (activeScene_ == scene) activeScene_ = nullptr;
  // The persistent scene stays for the engine's life.
  if (scene != persistentScene_) std::erase_if(scenes_, [scene](const auto& p) { return p.get() == scene; });
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s.get() != persistentScene_ && s->loaded_) out.push_back(s.get());
  if (persistentScene_) out.push_back(persistentScene_);
  return out;
}

// ---------------------------------------------------------------- hooks

void Engine::RegisterStartupHook(StartupStage stage, std::function<void()> hook, const char* name) {
  StartupHooks().push_back({stage, std::move(hook), name ? name : ""});
}

void Engine::RunStartupHooks(StartupStage stage) {
  // The list is shared by all engines in the process. Running from a copy lets a hook register
  // others, which wait for a later call.
  auto hooks = StartupHooks();
  for (auto& h : hooks)
    if (h.stage == stage) Guarded(h.fn);
}

void Engine::SendApplicationPause(bool paused) {
  // A copy again, so behaviours that a hook creates do not receive this event.
  auto list = behaviours_;
  for (Behaviour* b : list)
    if (b && b->isActiveAndEnabled() && !b->fieldChecksFailed()) Guarded([&] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  auto list = behaviours_;
  for (Behaviour* b : list)
    if (b && b->isActiveAndEnabled() && !b->fieldChecksFailed()) Guarded([&] { b->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  auto list = behaviours_;
  for (Behaviour* b : list)
    if (b && b->isActiveAndEnabled() && !b->fieldChecksFailed()) Guarded([&] { b->OnApplicationQuit(); });
  // Set once every handler has run. RunFrames and RunSeconds test it before each frame, so a frame
  // in progress still completes.
  quitRequested_ = true;
}

}  // namespace engine
