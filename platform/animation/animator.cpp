/*
 * Runs layered state machines over a compiled controller. A per-engine system calls Evaluate on
 * each enabled animator once a frame; that advances every layer's clock and fade, takes at most
 * one transition per layer, then lets IK handlers write their goals. Bound is the gate to the
 * shared state: it rebuilds parameters and layers whenever the controller's compiled form changes,
 * so code must call it before touching params_, layers_ or bound_. Misuse is logged once per
 * problem and otherwise ignored, with getters returning neutral values.
 */
#include "platform/animation/animator.h"

#include <cmath>
#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine::animation {

GARRISON_REGISTER_COMPONENT(Animator);

namespace {

// Evaluates the enabled animators once a frame in the tween phase.
class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {
    // The hook captures this, so the destructor has to remove it before the system goes away.
    hook_ = engine.AddPhaseHook(Phase::Tweens, [this] { Run(); });
  }
  ~AnimationSystem() { engine_.RemovePhaseHook(hook_); }
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Add(Animator* a) { animators_.emplace_back(a); }
  void Remove(Animator* a) {
    // Sweeps out references to destroyed animators along with the one asked for.
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return r.get() == a || !r; });
  }

 private:
  void Run() {
    // Evaluate runs IK handlers, which may enable or disable animators and so change animators_.
    // With the copy, one added during the pass waits for the next frame, and one disabled during
    // it is skipped by the check below.
    const auto snapshot = animators_;
    const TimeState& t = engine_.time();
    for (const auto& r : snapshot) {
      Animator* a = r.get();
      if (!a || !a->isActiveAndEnabled()) continue;
      a->Evaluate(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
  }

  Engine& engine_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;
};

const char* UseName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Warning keys: the hash or index in the high bits, the kind of problem low.
enum WarnKind : std::int64_t { kMissing = 0, kWrongKind = 1, kBadLayer = 2, kOutsideIK = 3, kBadGoal = 4, kBadState = 5 };
// Multiplying by 8 leaves room for the six kinds, so keys of different kinds cannot collide: layer
// 2 with kBadLayer gives 2 * 8 + 2 = 18, while parameter id 2 with kMissing gives 16. A 32-bit
// hash times 8 still fits in 64 bits. A new kind must stay below 8.
std::int64_t WarnKey(std::int64_t value, WarnKind kind) { return value * 8 + kind; }

}  // namespace

void Animator::OnEnable() { Engine::Current().Service<AnimationSystem>().Add(this); }

void Animator::OnDisable() {
  // The service may be absent here, in which case there is no list to leave.
  if (auto* s = Engine::Current().TryService<AnimationSystem>()) s->Remove(this);
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Binds at once instead of on next use, so that a handler switching the controller during the IK
  // pass changes bound_ immediately and RunIKPass can notice it.
  Bound();
}

// Const because getters call it too, though it may rebuild the runtime state. Pointers into
// params_ or layers_ taken earlier are invalid after a rebuild, so they should not be kept across
// calls that can change the controller.
const CompiledController* Animator::Bound() const {
  if (!controller_) {
    if (bound_) {
      bound_.reset();
      params_.clear();
      layers_.clear();
    }
    return nullptr;
  }
  const auto& compiled = controller_->Compiled();
  // The same compiled object means nothing changed, and parameter values and state times carry on.
  // A different one resets them all, even when the names match.
  if (compiled == bound_) return bound_.get();
  bound_ = compiled;
  params_.assign(compiled->parameters.size(), Param{});
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const auto& p = compiled->parameters[i];
    auto& v = params_[i];
    switch (p.type) {
      case AnimatorParameterType::Float: v.f = p.defaultValue; break;
      // Defaults are stored as floats; an int default is rounded to the nearest whole number, so
      // 2.6 becomes 3.
      case AnimatorParameterType::Int: v.i = static_cast<int>(std::lround(p.defaultValue)); break;
      case AnimatorParameterType::Bool: v.b = p.defaultValue != 0; break;
      // Triggers start unset whatever default the controller gives.
      case AnimatorParameterType::Trigger: break;
    }
  }
  layers_.assign(compiled->layers.size(), LayerRuntime{});
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].weight = compiled->layers[i].weight;
    layers_[i].state = compiled->layers[i].defaultState;
  }
  // Hashes and indices mean something else under the new controller, so each problem may be
  // reported again.
  warned_.clear();
  return bound_.get();
}

void Animator::Warn(std::int64_t key, const std::string& message) const {
  // The insert fails for a key already seen, which keeps a mistake made every frame from flooding
  // the log.
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on \"" + (gameObject() ? name() : std::string("?")) + "\": " + message);
}

// Shared lookup behind the parameter accessors: returns the live slot, or null after a warning
// when there is no controller, no such parameter or a kind mismatch. Callers treat null as "do
// nothing" or as a zero or false result.
Animator::Param* Animator::Slot(ParamKey key, Use use) const {
  const CompiledController* c = Bound();
  if (!c) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Warning("Animator on \"" + (gameObject() ? name() : std::string("?")) + "\" has no controller");
    }
    return nullptr;
  }
  const std::string label = key.name.empty() ? "with hash " + std::to_string(key.id) : "\"" + std::string(key.name) + "\"";
  const int index = c->FindParameter(key.id);
  if (index < 0) {
    Warn(WarnKey(key.id, kMissing), "no parameter " + label);
    return nullptr;
  }
  const AnimatorParameterType type = c->parameters[static_cast<std::size_t>(index)].type;
  bool fits = false;
  switch (use) {
    case Use::Float: fits = type == AnimatorParameterType::Float; break;
    case Use::Int: fits = type == AnimatorParameterType::Int; break;
    // Bool access also accepts triggers, so a trigger's pending state can be read with GetBoolAt.
    // The reverse does not hold: trigger access to a bool is refused.
    case Use::Bool: fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger; break;
    case Use::Trigger: fits = type == AnimatorParameterType::Trigger; break;
  }
  if (!fits) {
    Warn(WarnKey(key.id, kWrongKind), "parameter " + label + " is a " + UseName(type) + " and was used as another kind");
    return nullptr;
  }
  return &params_[static_cast<std::size_t>(index)];
}

bool Animator::HasParameter(std::int32_t id) const {
  const CompiledController* c = Bound();
  return c && c->FindParameter(id) >= 0;
}

int Animator::parameterCount() const {
  const CompiledController* c = Bound();
  return c ? static_cast<int>(c->parameters.size()) : 0;
}

void Animator::SetFloatAt(ParamKey key, float value) {
  if (Param* p = Slot(key, Use::Float)) {
    p->f = value;
    // Drops the leftover speed, so a later damped call does not start with momentum from before
    // the jump.
    p->velocity = 0;
  }
}

void Animator::SetFloatAt(ParamKey key, float value, float dampTime, float deltaTime) {
  Param* p = Slot(key, Use::Float);
  if (!p) return;
  // No damping time means a plain set, exactly as in the overload without damping.
  if (dampTime <= 0) {
    p->f = value;
    p->velocity = 0;
    return;
  }
  // With no time passed, both the value and its velocity stay as they are.
  if (deltaTime <= 0) return;
  p->f = SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}

float Animator::GetFloatAt(ParamKey key) const {
  const Param* p = Slot(key, Use::Float);
  return p ? p->f : 0.0f;
}

void Animator::SetIntegerAt(ParamKey key, int value) {
  if (Param* p = Slot(key, Use::Int)) p->i = value;
}

int Animator::GetIntegerAt(ParamKey key) const {
  const Param* p = Slot(key, Use::Int);
  return p ? p->i : 0;
}

void Animator::SetBoolAt(ParamKey key, bool value) {
  if (Param* p = Slot(key, Use::Bool)) p->b = value;
}

bool Animator::GetBoolAt(ParamKey key) const {
  const Param* p = Slot(key, Use::Bool);
  return p && p->b;
}

void Animator::SetTriggerAt(ParamKey key, bool value) {
  if (Param* p = Slot(key, Use::Trigger)) p->b = value;
}

// ---------------------------------------------------------------- layers

Animator::LayerRuntime* Animator::Layer(int layerIndex, const char* what) const {
  const CompiledController* c = Bound();
  if (!c) return nullptr;
  if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
    Warn(WarnKey(layerIndex, kBadLayer), std::string(what) + ": no layer " + std::to_string(layerIndex));
    return nullptr;
  }
  return &layers_[static_cast<std::size_t>(layerIndex)];
}

int Animator::layerCount() const {
  const CompiledController* c = Bound();
  return c ? static_cast<int>(c->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layerIndex) const {
  if (!Layer(layerIndex, "GetLayerName")) return {};
  return bound_->layers[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  // An unknown name gives -1 without a warning, so this can be used to probe for a layer.
  const CompiledController* c = Bound();
  if (!c) return -1;
  for (std::size_t i = 0; i < c->layers.size(); ++i)
    if (c->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
  if (LayerRuntime* l = Layer(layerIndex, "SetLayerWeight")) l->weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layerIndex) const {
  const LayerRuntime* l = Layer(layerIndex, "GetLayerWeight");
  return l ? l->weight : 0.0f;
}

// ---------------------------------------------------------------- states

float Animator::NormalizedTime(const CompiledController::State& s, float time) const {
  // Not wrapped for loops: 5 seconds into a 2 second state gives 2.5, two full rounds and a half.
  // A state without length counts as finished, so it passes any exit time up to 1.
  return s.length > 0 ? time / s.length : 1.0f;
}

AnimatorStateInfo Animator::currentState(int layerIndex) const {
  AnimatorStateInfo info;
  const LayerRuntime* l = Layer(layerIndex, "currentState");
  // A layer may have no state at all; the default info is returned then.
  if (!l || l->state < 0) return info;
  const auto& s = bound_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(l->state)];
  info.name = s.name;
  info.nameHash = s.hash;
  info.normalizedTime = NormalizedTime(s, l->time);
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorTransitionInfo Animator::transition(int layerIndex) const {
  AnimatorTransitionInfo info;
  const LayerRuntime* l = Layer(layerIndex, "transition");
  // fromState is -1 outside a fade, so an instant transition is never reported as active.
  if (!l || l->fromState < 0) return info;
  info.active = true;
  info.fromState = bound_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(l->fromState)].name;
  info.duration = l->fadeDuration;
  info.elapsed = l->fadeElapsed;
  return info;
}

// Jumps straight to a state, cancelling a fade in progress. A negative layerIndex searches the
// layers in order and takes the first that has the state. Conditions are not consulted and
// triggers stay set.
void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
  const CompiledController* c = Bound();
  if (!c) return;
  int state = -1;
  if (layerIndex < 0) {
    for (int i = 0; i < static_cast<int>(c->layers.size()) && state < 0; ++i)
      if ((state = c->FindState(i, stateName)) >= 0) layerIndex = i;
  } else if (Layer(layerIndex, "Play")) {
    state = c->FindState(layerIndex, stateName);
  } else {
    return;
  }
  if (state < 0) {
    // Keyed by the state's name, so each unknown name is reported once whichever layer was asked
    // for.
    Warn(WarnKey(NameHash(stateName), kBadState), "Play: no state \"" + std::string(stateName) + "\"");
    return;
  }
  LayerRuntime& l = layers_[static_cast<std::size_t>(layerIndex)];
  const auto& s = c->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
  l.state = state;
  // Turns the fraction into seconds: 0.25 of a 2 second state starts at 0.5. Negative fractions
  // start at 0, while values above 1 are kept.
  l.time = std::max(0.0f, normalizedTime) * s.length;
  l.fromState = -1;
  l.fadeDuration = l.fadeElapsed = 0;
}

// True when the exit time, if there is one, has been reached and every condition passes. A
// transition with neither holds at once. The layer must have a current state, as its length scales
// the exit time.
bool Animator::Holds(const CompiledController::Transition& t, const LayerRuntime& l,
                     const CompiledController::Layer& cl) const {
  if (t.hasExitTime && NormalizedTime(cl.states[static_cast<std::size_t>(l.state)], l.time) < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    // A condition whose parameter was not resolved can never pass. This also lets Fire index the
    // parameters without checking again.
    if (c.parameter < 0) return false;
    const Param& p = params_[static_cast<std::size_t>(c.parameter)];
    const bool isInt = bound_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    // Ints are compared as floats against the threshold. Greater and Less are strict: with a
    // threshold of 3, an int of 3 fails Greater and 4 passes.
    const float v = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Enters the target state from its start. Call it only for a transition that Holds has just
// accepted.
void Animator::Fire(const CompiledController::Transition& t, LayerRuntime& l) {
  for (const auto& c : t.conditions)
    if (bound_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      params_[static_cast<std::size_t>(c.parameter)].b = false;
  // Only a transition with a duration keeps the old state to fade from. If another fade was still
  // running, its source is forgotten and the fade restarts from the state being left.
  l.fromState = t.duration > 0 ? l.state : -1;
  l.fadeDuration = t.duration;
  l.fadeElapsed = 0;
  l.state = t.to;
  l.time = 0;
}

void Animator::Evaluate(float deltaTime) {
  const CompiledController* c = Bound();
  if (!c) return;
  const float dt = deltaTime * speed_;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    LayerRuntime& l = layers_[li];
    const auto& cl = c->layers[li];
    if (l.state < 0) continue;
    const auto& state = cl.states[static_cast<std::size_t>(l.state)];
    l.time += dt * state.speed;
    if (l.fromState >= 0) {
      // Fades follow the animator's speed but not the state's own: at speed_ 2, a 0.5 second fade
      // ends after 0.25 seconds of frame time.
      l.fadeElapsed += dt;
      if (l.fadeElapsed >= l.fadeDuration) l.fromState = -1;
    }
    const CompiledController::Transition* chosen = nullptr;
    bool decided = false;
    for (const auto& t : cl.anyState) {
      if (!Holds(t, l, cl)) continue;
      // The first any-state transition that holds settles the matter even when it leads to the
      // current state. Nothing fires then, so the state is not restarted each frame, its own
      // transitions are not tried and the triggers tested stay set.
      decided = true;
      if (t.to != l.state) chosen = &t;
      break;
    }
    if (!decided) {
      // Order is priority: the first transition that holds wins, and the rest wait for a later
      // frame.
      for (const auto& t : state.transitions) {
        if (Holds(t, l, cl)) {
          chosen = &t;
          break;
        }
      }
    }
    if (chosen) Fire(*chosen, l);
  }
  // Runs after every layer has settled, so handlers see this frame's states.
  RunIKPass();
}

// ---------------------------------------------------------------- IK

void Animator::RunIKPass() {
  if (!gameObject()) return;
  // A handler may switch the controller; the pass stops there.
  const auto pass = bound_;
  for (std::size_t li = 0; li < layers_.size() && bound_ == pass; ++li) {
    if (!bound_->layers[li].ikPass) continue;
    // Goals last for one pass: a handler has to set its targets and weights again every frame, or
    // they fall back to the defaults.
    layers_[li].ik = {};
    ikLayer_ = static_cast<int>(li);
    for (AnimatorIKHandler* h : gameObject()->GetComponents<AnimatorIKHandler>()) {
      if (bound_ != pass) break;
      // Handlers that are not Behaviours have no enabled flag and are called regardless.
      if (auto* b = dynamic_cast<Behaviour*>(h); b && !b->isActiveAndEnabled()) continue;
      try {
        h->OnAnimatorIK(static_cast<int>(li));
      } catch (const std::exception& e) {
        // Logged and swallowed, so one failing handler neither stops the others nor skips the
        // reset of ikLayer_ below.
        Log::Exception(e);
      }
    }
  }
  ikLayer_ = -1;
}

// Resolves a goal to its slot in the layer whose IK pass is running. Outside a pass ikLayer_ is
// -1, so the setters warn and change nothing.
IKGoalState* Animator::IKSlot(AvatarIKGoal goal, const char* what) {
  const int g = static_cast<int>(goal);
  if (g < 0 || g >= kIKGoalCount) {
    Warn(WarnKey(g, kBadGoal), std::string(what) + ": no IK goal " + std::to_string(g));
    return nullptr;
  }
  if (ikLayer_ < 0 || ikLayer_ >= static_cast<int>(layers_.size())) {
    Warn(WarnKey(0, kOutsideIK), std::string(what) + " is only honoured inside OnAnimatorIK");
    return nullptr;
  }
  return &layers_[static_cast<std::size_t>(ikLayer_)].ik[static_cast<std::size_t>(g)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  if (auto* s = IKSlot(goal, "SetIKPosition")) s->position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  if (auto* s = IKSlot(goal, "SetIKRotation")) s->rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (auto* s = IKSlot(goal, "SetIKPositionWeight")) s->positionWeight = Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (auto* s = IKSlot(goal, "SetIKRotationWeight")) s->rotationWeight = Clamp01(weight);
}

const IKGoalState& Animator::GetIKGoal(int layerIndex, AvatarIKGoal goal) const {
  // Static because the function returns a reference, which must outlive the call. Bad indices get
  // this neutral state without a warning.
  static const IKGoalState kNone{};
  const int g = static_cast<int>(goal);
  if (!Bound() || layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size()) || g < 0 || g >= kIKGoalCount)
    return kNone;
  // Readable outside the pass as well: the goals stay in place until the layer's next IK pass or a
  // rebind clears them.
  return layers_[static_cast<std::size_t>(layerIndex)].ik[static_cast<std::size_t>(g)];
}

}  // namespace engine::animation
