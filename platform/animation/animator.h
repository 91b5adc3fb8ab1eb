#pragma once
// The animator: parameters, layers, states and IK goals of one animated
// object, driven by an `AnimatorController` asset. Nothing here draws; the
// renderer reads the current states, layer weights and IK goals to pose the
// model.
//
// Each frame, in the tween phase (Phase::Tweens: after Update and the routines,
// before LateUpdate), every active and enabled animator is evaluated in the
// order it was enabled, with the frame's game time (or real time with
// AnimatorUpdateMode::UnscaledTime) times `speed`:
//   1. every layer's state time advances and its transitions are tried
//      (rules in animator_controller.h), consuming the triggers they test;
//   2. the IK pass: for every layer whose controller entry has `ikPass`, in
//      layer order, that layer's goals are cleared (weights 0) and
//      OnAnimatorIK(layerIndex) is called on every active and enabled
//      behaviour of the same object that implements AnimatorIKHandler, in
//      component order. SetIKPosition / SetIKRotation / SetIK*Weight are only
//      honoured inside that call; what they set is kept for the renderer
//      until the layer's next pass (GetIKGoal).
// Parameters set during Update are seen by the same frame's evaluation. The
// animators' hook joins the tween phase when the first animator is enabled, so
// against tweens it runs in the order the two were first used.
//
// Parameters are found by name or by hash (StringToHash). Asking for a
// parameter the controller does not have, or using one as the wrong kind,
// logs a warning once per animator and parameter and changes nothing (a getter
// returns 0 / false). An animator without a controller does nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace engine::animation {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline constexpr int kIKGoalCount = 4;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace engine::animation

GARRISON_ENUM_NAMES(engine::animation::AvatarIKGoal, {"LeftFoot", engine::animation::AvatarIKGoal::LeftFoot},
                    {"RightFoot", engine::animation::AvatarIKGoal::RightFoot},
                    {"LeftHand", engine::animation::AvatarIKGoal::LeftHand},
                    {"RightHand", engine::animation::AvatarIKGoal::RightHand});
GARRISON_ENUM_NAMES(engine::animation::AnimatorUpdateMode,
                    {"Normal", engine::animation::AnimatorUpdateMode::Normal},
                    {"UnscaledTime", engine::animation::AnimatorUpdateMode::UnscaledTime});

namespace engine::animation {

// Implemented by behaviours that place IK goals (alongside engine::Behaviour).
class AnimatorIKHandler {
 public:
  virtual ~AnimatorIKHandler() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

// One IK goal as the last IK pass of its layer left it.
struct IKGoalState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float positionWeight = 0;
  float rotationWeight = 0;
};

struct AnimatorStateInfo {
  std::string name;         // empty when the layer has no state
  std::int32_t nameHash = 0;
  float normalizedTime = 0; // state time ÷ clip length; counts loops (1.5 = halfway through the second)
  float length = 0;         // clip length in seconds
  float speed = 1;
  bool loop = true;
  bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorTransitionInfo {
  bool active = false;
  std::string fromState;  // the state faded out
  float duration = 0;     // seconds
  float elapsed = 0;
  float normalizedTime() const { return duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f; }
};

class Animator : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_)
        .Field("updateMode", &Animator::updateMode_)
        .Field("speed", &Animator::speed_);
  }
  GARRISON_TYPE_NAME(Animator)

  Animator() = default;
  explicit Animator(AssetRef<AnimatorController> controller) : controller_(std::move(controller)) {}

  static std::int32_t StringToHash(std::string_view name) { return NameHash(name); }

  // The controller in use (null when none).
  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Switching controllers starts over: defaults, default weights, default states.
  void SetController(AssetRef<AnimatorController> controller);

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  // ---- parameters
  bool HasParameter(std::int32_t id) const;
  int parameterCount() const;

  void SetFloat(std::string_view name, float value) { SetFloatAt({StringToHash(name), name}, value); }
  void SetFloat(std::int32_t id, float value) { SetFloatAt({id, {}}, value); }
  // Damped: the parameter moves towards `value` like a critically damped
  // spring with smoothing time `dampTime`, stepped by `deltaTime` (the
  // engine's SmoothDamp). With ω = 2 / dampTime, x = ω·deltaTime,
  // e = 1 / (1 + x + 0.48x² + 0.235x³) (close to exp(−x)), c = current − value:
  //   k = (velocity + ω·c)·deltaTime;  velocity ← (velocity − ω·k)·e;
  //   current ← value + (c + k)·e,
  // landing exactly on `value` instead of passing it. From rest the gap left
  // after t seconds is about (1 + ωt)·exp(−ωt): 41 % after one dampTime, 1.7 %
  // after three. The velocity is kept per parameter; an undamped set clears
  // it. dampTime ≤ 0 sets the value at once; deltaTime 0 changes nothing.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloatAt({StringToHash(name), name}, value, dampTime, deltaTime);
  }
  void SetFloat(std::int32_t id, float value, float dampTime, float deltaTime) {
    SetFloatAt({id, {}}, value, dampTime, deltaTime);
  }
  float GetFloat(std::string_view name) const { return GetFloatAt({StringToHash(name), name}); }
  float GetFloat(std::int32_t id) const { return GetFloatAt({id, {}}); }

  void SetInteger(std::string_view name, int value) { SetIntegerAt({StringToHash(name), name}, value); }
  void SetInteger(std::int32_t id, int value) { SetIntegerAt({id, {}}, value); }
  int GetInteger(std::string_view name) const { return GetIntegerAt({StringToHash(name), name}); }
  int GetInteger(std::int32_t id) const { return GetIntegerAt({id, {}}); }

  // Bools; also read and write trigger parameters.
  void SetBool(std::string_view name, bool value) { SetBoolAt({StringToHash(name), name}, value); }
  void SetBool(std::int32_t id, bool value) { SetBoolAt({id, {}}, value); }
  bool GetBool(std::string_view name) const { return GetBoolAt({StringToHash(name), name}); }
  bool GetBool(std::int32_t id) const { return GetBoolAt({id, {}}); }

  // A trigger stays set until a transition that tests it fires, or it is reset.
  void SetTrigger(std::string_view name) { SetTriggerAt({StringToHash(name), name}, true); }
  void SetTrigger(std::int32_t id) { SetTriggerAt({id, {}}, true); }
  void ResetTrigger(std::string_view name) { SetTriggerAt({StringToHash(name), name}, false); }
  void ResetTrigger(std::int32_t id) { SetTriggerAt({id, {}}, false); }

  // ---- layers (weights 0..1; out-of-range indices warn and read 0)
  int layerCount() const;
  std::string GetLayerName(int layerIndex) const;
  int GetLayerIndex(std::string_view name) const;  // -1 when absent
  void SetLayerWeight(int layerIndex, float weight);
  float GetLayerWeight(int layerIndex) const;

  // ---- states
  AnimatorStateInfo currentState(int layerIndex) const;
  // The current state's name on a layer; empty when none (for the renderer).
  std::string currentStateName(int layerIndex = 0) const { return currentState(layerIndex).name; }
  bool IsInTransition(int layerIndex) const { return transition(layerIndex).active; }
  AnimatorTransitionInfo transition(int layerIndex) const;
  // Jumps to a state at once (no crossfade) at a normalised time. Layer −1:
  // the first layer that has the state. An unknown state warns.
  void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0);

  // ---- IK (inside OnAnimatorIK only; weights clamped to 0..1)
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  // The goal of the layer whose IK pass is running, or of layer 0 outside it.
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return GetIKGoal(ikLayerOrBase(), goal).position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return GetIKGoal(ikLayerOrBase(), goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return GetIKGoal(ikLayerOrBase(), goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return GetIKGoal(ikLayerOrBase(), goal).rotationWeight; }
  // For the renderer: what the layer's last IK pass set (zero weights when none ran).
  const IKGoalState& GetIKGoal(int layerIndex, AvatarIKGoal goal) const;
  // The layer whose IK pass is running, −1 outside the pass.
  int ikPassLayer() const { return ikLayer_; }

  // One evaluation step (states and transitions, then the IK pass). The
  // engine calls it every frame; tests and tools may call it directly.
  void Evaluate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of damped float sets
  };
  struct LayerRuntime {
    float weight = 1;
    int state = -1;
    float time = 0;  // seconds in the current state (scaled by the state's speed)
    int fromState = -1;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    std::array<IKGoalState, kIKGoalCount> ik{};
  };
  enum class Use { Float, Int, Bool, Trigger };
  struct ParamKey {
    std::int32_t id;
    std::string_view name;  // for messages; empty when called by hash
  };

  void SetFloatAt(ParamKey key, float value);
  void SetFloatAt(ParamKey key, float value, float dampTime, float deltaTime);
  float GetFloatAt(ParamKey key) const;
  void SetIntegerAt(ParamKey key, int value);
  int GetIntegerAt(ParamKey key) const;
  void SetBoolAt(ParamKey key, bool value);
  bool GetBoolAt(ParamKey key) const;
  void SetTriggerAt(ParamKey key, bool value);

  // Binds the runtime to the current controller when it changed.
  const CompiledController* Bound() const;
  // The parameter slot for `id` used as `use`, or null (warned once).
  Param* Slot(ParamKey key, Use use) const;
  LayerRuntime* Layer(int layerIndex, const char* what) const;
  void Warn(std::int64_t key, const std::string& message) const;
  float NormalizedTime(const CompiledController::State& s, float time) const;
  bool Holds(const CompiledController::Transition& t, const LayerRuntime& l, const CompiledController::Layer& cl) const;
  void Fire(const CompiledController::Transition& t, LayerRuntime& l);
  void RunIKPass();
  IKGoalState* IKSlot(AvatarIKGoal goal, const char* what);
  int ikLayerOrBase() const { return ikLayer_ >= 0 ? ikLayer_ : 0; }

  AssetRef<AnimatorController> controller_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  float speed_ = 1;

  // Runtime, rebuilt whenever the controller's compiled form changes.
  mutable std::shared_ptr<const CompiledController> bound_;
  mutable std::vector<Param> params_;
  mutable std::vector<LayerRuntime> layers_;
  mutable std::unordered_set<std::int64_t> warned_;
  mutable bool warnedNoController_ = false;
  int ikLayer_ = -1;
};

}  // namespace engine::animation
