#pragma once
// Animator controllers: the data asset behind an `Animator`.
//
// A controller lists the parameters an animator offers (with kinds and
// defaults), its layers (name, default weight, whether the IK pass runs for
// it, and a small state machine of states and transitions) and the clips it
// plays (name, length, looping). It is an asset under assets/, for example
// assets/animation/character.json:
//
//   {"type": "AnimatorController", "fields": {
//      "parameters": [{"name": "Speed", "type": "Float", "default": 0},
//                     {"name": "IsMoving", "type": "Bool"}],
//      "clips": [{"name": "Idle", "length": 2.0}, {"name": "Walk", "length": 1.0}],
//      "layers": [{"name": "Base", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
//                  "anyStateTransitions": [
//                     {"to": "Walk", "conditions": [{"parameter": "IsMoving", "mode": "If"}]},
//                     {"to": "Idle"}]}]}}
//
// State machine rules (carried out by Animator::Evaluate):
// - Each layer is in one state at a time, starting in `defaultState` (the
//   layer's first state when empty).
// - Every evaluation, the layer's any-state transitions are tried first, in
//   order, then the current state's own transitions, in order. The first one
//   whose conditions all hold (and whose exit time has been reached, when it
//   has one) decides: it moves the layer to its target state and consumes
//   (resets) every trigger parameter its conditions test. An any-state
//   transition whose target is the current state decides to stay: nothing
//   changes and nothing is consumed. A transition without conditions always
//   holds, so it makes a fallback at the end of a list. At most one
//   transition per layer per evaluation.
// - A transition with a `duration` crossfades from the previous state over
//   that many seconds (reported to the renderer; the state changes at once).
//
// Broken controllers (a transition to an unknown state, a condition on an
// unknown parameter or of the wrong mode for its kind, a duplicate name, a
// state playing an unknown clip) are reported once with the asset's name when
// an animator first uses the controller; the broken item is left out (a
// broken condition never holds), everything else works.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reflect.h"

namespace engine::animation {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// How a transition condition tests its parameter.
enum class AnimatorConditionMode {
  If,        // bool or trigger is set
  IfNot,     // bool is clear
  Greater,   // float or int > threshold
  Less,      // float or int < threshold
  Equals,    // int == threshold
  NotEqual,  // int != threshold
};

}  // namespace engine::animation

GARRISON_ENUM_NAMES(engine::animation::AnimatorParameterType,
                    {"Float", engine::animation::AnimatorParameterType::Float},
                    {"Int", engine::animation::AnimatorParameterType::Int},
                    {"Bool", engine::animation::AnimatorParameterType::Bool},
                    {"Trigger", engine::animation::AnimatorParameterType::Trigger});
GARRISON_ENUM_NAMES(engine::animation::AnimatorConditionMode,
                    {"If", engine::animation::AnimatorConditionMode::If},
                    {"IfNot", engine::animation::AnimatorConditionMode::IfNot},
                    {"Greater", engine::animation::AnimatorConditionMode::Greater},
                    {"Less", engine::animation::AnimatorConditionMode::Less},
                    {"Equals", engine::animation::AnimatorConditionMode::Equals},
                    {"NotEqual", engine::animation::AnimatorConditionMode::NotEqual});

namespace engine::animation {

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  // Float: the value; Int: rounded to the nearest integer; Bool: non-zero is
  // true. Triggers always start clear.
  float defaultValue = 0;

  static void Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue);
  }
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;

  static void Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name).Field("length", &AnimationClip::length).Field("loop", &AnimationClip::loop);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  static void Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;   // normalised time of the current state that must have passed
  float duration = 0;   // crossfade, seconds

  static void Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
  }
};

struct AnimatorState {
  std::string name;
  std::string clip;  // a clip of the controller; empty: a state without motion (length 0)
  float speed = 1;
  std::vector<AnimatorTransition> transitions;

  static void Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
  }
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;  // default weight, 0..1
  bool ikPass = false;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  static void Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("ikPass", &AnimatorLayer::ikPass)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
  }
};

// The controller's data resolved to indices, made once per controller.
struct CompiledController {
  struct Condition {
    int parameter;  // index into parameters
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;  // state index in the layer
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
  };
  struct State {
    std::string name;
    std::int32_t hash;
    float length;  // seconds; 0 without a clip
    bool loop;
    float speed;
    std::vector<Transition> transitions;
  };
  struct Layer {
    std::string name;
    float weight;
    bool ikPass;
    int defaultState;  // -1 when the layer has no state
    std::vector<State> states;
    std::vector<Transition> anyState;
  };
  std::vector<AnimatorParameter> parameters;
  std::vector<std::int32_t> parameterHashes;
  std::vector<Layer> layers;
  std::vector<std::string> problems;  // what was left out, for the log

  int FindParameter(std::int32_t hash) const;
  int FindState(int layer, std::string_view name) const;
};

class AnimatorController : public Asset {
 public:
  static void Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters_)
        .Field("layers", &AnimatorController::layers_)
        .Field("clips", &AnimatorController::clips_);
  }
  GARRISON_TYPE_NAME(AnimatorController)

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  // Every clip of the controller, in file order.
  const std::vector<AnimationClip>& animationClips() const { return clips_; }
  // The first clip with exactly this name, or null.
  const AnimationClip* FindClip(std::string_view name) const;

  // Building in code (tests, tools). Each change drops the compiled form.
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  AnimatorController& AddLayer(AnimatorLayer layer);
  AnimatorController& AddClip(std::string name, float length, bool loop = true);

  // The resolved form; built on first use and logged once when it has problems.
  const std::shared_ptr<const CompiledController>& Compiled() const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimationClip> clips_;
  mutable std::shared_ptr<const CompiledController> compiled_;
};

// The name hash used for parameters and states (32-bit FNV-1a of the UTF-8
// bytes). Stable across runs and builds.
std::int32_t NameHash(std::string_view name);

}  // namespace engine::animation

