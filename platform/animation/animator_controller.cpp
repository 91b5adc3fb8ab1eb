/*
 * Turns a controller's authored lists, which refer to each other by name, into a
 * CompiledController whose transitions and conditions hold indices. The Add methods extend the
 * lists and drop the cached result, so the next Compiled() call builds a new one. The build order
 * is fixed: parameters, then states, then transitions, because Compiler::Resolve looks names up in
 * the output written so far. Broken items become problem texts that are logged together, and the
 * build still finishes.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <set>

#include "platform/engine/log.h"

namespace engine::animation {

GARRISON_REGISTER_ASSET(AnimatorController);

std::int32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Bytes are read as unsigned: a sign-extended byte of 0x80 or above would flip the upper bits of
  // h and change the hash of non-ASCII names.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

// The index returned is valid for both parameterHashes and parameters, which are filled in step.
int CompiledController::FindParameter(std::int32_t hash) const {
  for (std::size_t i = 0; i < parameterHashes.size(); ++i)
    if (parameterHashes[i] == hash) return static_cast<int>(i);
  return -1;
}

int CompiledController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  parameters_.push_back({std::move(name), type, defaultValue});
  // Anyone holding the old shared_ptr keeps a complete old form; a kept reference from Compiled()
  // sees null until the next build.
  compiled_.reset();
  return *this;
}

AnimatorController& AnimatorController::AddLayer(AnimatorLayer layer) {
  layers_.push_back(std::move(layer));
  compiled_.reset();
  return *this;
}

AnimatorController& AnimatorController::AddClip(std::string name, float length, bool loop) {
  clips_.push_back({std::move(name), length, loop});
  compiled_.reset();
  return *this;
}

namespace {

// A mode that doesn't fit turns the condition into one that never holds. IfNot accepts no
// triggers, and Equals and NotEqual accept no floats.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (mode) {
    case M::If: return type == T::Bool || type == T::Trigger;
    case M::IfNot: return type == T::Bool;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual: return type == T::Int;
  }
  return false;
}

class Compiler {
 public:
  explicit Compiler(CompiledController& out) : out_(out) {}

  void Problem(std::string what) { out_.problems.push_back(std::move(what)); }

  // Resolves a transition; false when its target is unknown (left out).
  bool Resolve(const AnimatorTransition& t, int layer, const std::string& where, CompiledController::Transition& r) {
    // The layer's states must already be in out_, or every target would count as unknown. On
    // false, r is only partly filled and the callers discard it.
    r.to = out_.FindState(layer, t.to);
    if (r.to < 0) {
      Problem(where + " goes to unknown state \"" + t.to + "\"");
      return false;
    }
    r.hasExitTime = t.hasExitTime;
    r.exitTime = t.exitTime;
    r.duration = std::max(0.0f, t.duration);
    for (const auto& c : t.conditions) {
      int p = out_.FindParameter(NameHash(c.parameter));
      if (p < 0) {
        Problem(where + " tests unknown parameter \"" + c.parameter + "\" (it never holds)");
      } else if (!ModeFits(c.mode, out_.parameters[static_cast<std::size_t>(p)].type)) {
        Problem(where + " tests \"" + c.parameter + "\" with a mode that does not fit its kind (it never holds)");
        p = -1;
      }
      // A broken condition is kept with index -1, not dropped: without it, a transition that had
      // no other condition would become unconditional and always hold.
      r.conditions.push_back({p, c.mode, c.threshold});
    }
    return true;
  }

 private:
  CompiledController& out_;
};

}  // namespace

const std::shared_ptr<const CompiledController>& AnimatorController::Compiled() const {
  if (compiled_) return compiled_;
  auto out = std::make_shared<CompiledController>();
  Compiler compiler(*out);

  for (const auto& p : parameters_) {
    const std::int32_t h = NameHash(p.name);
    const int existing = out->FindParameter(h);
    if (existing >= 0) {
      compiler.Problem(out->parameters[static_cast<std::size_t>(existing)].name == p.name
                           ? "parameter \"" + p.name + "\" is listed twice"
                           : "parameter \"" + p.name + "\" has the same hash as \"" +
                                 out->parameters[static_cast<std::size_t>(existing)].name + "\"");
      // The first entry wins. Skipping before both pushes keeps the two vectors aligned.
      continue;
    }
    out->parameters.push_back(p);
    out->parameterHashes.push_back(h);
  }

  // States first (transitions refer to them by name), then transitions.
  for (const auto& l : layers_) {
    CompiledController::Layer layer{l.name, std::clamp(l.weight, 0.0f, 1.0f), l.ikPass, -1, {}, {}};
    std::set<std::string> seen;
    for (const auto& s : l.states) {
      if (!seen.insert(s.name).second) {
        compiler.Problem("layer \"" + l.name + "\" lists state \"" + s.name + "\" twice");
        continue;
      }
      // These values stay for a state with no clip or an unknown one; the state itself is kept, so
      // transitions to it still resolve.
      float length = 0;
      bool loop = true;
      if (!s.clip.empty()) {
        if (const AnimationClip* clip = FindClip(s.clip)) {
          length = std::max(0.0f, clip->length);
          loop = clip->loop;
        } else {
          compiler.Problem("state \"" + s.name + "\" plays unknown clip \"" + s.clip + "\"");
        }
      }
      layer.states.push_back({s.name, NameHash(s.name), length, loop, s.speed, {}});
    }
    // Layers without states are pushed too, so index li means the same layer in layers_ and
    // out->layers below.
    out->layers.push_back(std::move(layer));
  }

  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const auto& l = layers_[li];
    auto& layer = out->layers[li];
    const int layerIndex = static_cast<int>(li);
    if (!layer.states.empty()) {
      // An empty name picks state 0, an unknown one gives -1 and falls back to 0 below. Only a
      // layer without states keeps -1.
      layer.defaultState = l.defaultState.empty() ? 0 : out->FindState(layerIndex, l.defaultState);
      if (layer.defaultState < 0) {
        compiler.Problem("layer \"" + l.name + "\" starts in unknown state \"" + l.defaultState + "\" (its first state is used)");
        layer.defaultState = 0;
      }
    }
    for (std::size_t ti = 0; ti < l.anyStateTransitions.size(); ++ti) {
      CompiledController::Transition t;
      if (compiler.Resolve(l.anyStateTransitions[ti], layerIndex,
                           "any-state transition " + std::to_string(ti) + " of layer \"" + l.name + "\"", t))
        layer.anyState.push_back(std::move(t));
    }
    std::set<std::string> seen;
    for (const auto& s : l.states) {
      // FindState returns the first state of that name, so without this skip a duplicate's
      // transitions would be added to it.
      if (!seen.insert(s.name).second) continue;  // the duplicate was left out above
      // Looked up by name because skipped duplicates shift positions: with states A, A, B, B is at
      // 2 in the source but at 1 here.
      auto& state = layer.states[static_cast<std::size_t>(out->FindState(layerIndex, s.name))];
      for (std::size_t ti = 0; ti < s.transitions.size(); ++ti) {
        CompiledController::Transition t;
        if (compiler.Resolve(s.transitions[ti], layerIndex,
                             "transition " + std::to_string(ti) + " of state \"" + s.name + "\"", t))
          state.transitions.push_back(std::move(t));
      }
    }
  }

  if (!out->problems.empty()) {
    std::string msg = "Animator controller \"" + assetName() + "\":";
    for (const auto& p : out->problems) msg += "\n  " + p;
    Log::Error(msg);
  }
  // Cached even when there are problems, so they are logged once per build and not on every call.
  compiled_ = std::move(out);
  return compiled_;
}

}  // namespace engine::animation
