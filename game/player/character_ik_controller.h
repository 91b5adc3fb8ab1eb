#pragma once
// Per-limb IK goals placed in the animator's IK pass, and the player's
// variant that also drives the body-inertia sway of the carried stack.
//
// Each goal listed in `ikSettingsList` starts off (weight 0, not working).
// In every IK pass each working goal gets its weight (position and rotation)
// and, when it has a target, the target's world position and rotation.
//
// A goal listed twice is reported when the component wakes, naming the object
// and field; the first entry is kept and the IK pass stays off, so the bad
// list never poses the character. Operations on a goal that is not listed
// log an error and change nothing.
#include <functional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/body_inertia.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace garrison::player {

using engine::animation::AvatarIKGoal;

struct IKSettings {
  AvatarIKGoal avatarIKGoal = AvatarIKGoal::LeftFoot;
  engine::Ref<engine::Transform> defaultIKTarget;
  // Runtime only.
  bool isWork = false;
  float ikWeight = 0;
  engine::Ref<engine::Transform> workIKTarget;
  engine::tween::Tween changeWeightTween;

  IKSettings() = default;
  IKSettings(AvatarIKGoal goal, engine::Transform* defaultTarget)
      : avatarIKGoal(goal), defaultIKTarget(defaultTarget), workIKTarget(defaultTarget) {}

  static void Reflect(engine::TypeBuilder<IKSettings>& t) {
    t.Field("avatarIKGoal", &IKSettings::avatarIKGoal).Field("defaultIKTarget", &IKSettings::defaultIKTarget);
  }
};

class CharacterIKController : public engine::Behaviour, public engine::animation::AnimatorIKHandler {
 public:
  virtual void ChangeWorkIK(AvatarIKGoal goal, bool isWork);
  // The goal's target; null goes back to its default target.
  virtual void ChangeIKTarget(AvatarIKGoal goal, engine::Transform* target);
  // Tweens the goal's weight to `targetWeight` over `changeTime` (0.01 s when
  // ≤ 0), replacing its running weight tween; `onUpdate(weight)` after every
  // step and `onEnd` at completion, each when given.
  virtual void ChangeIKWeight(AvatarIKGoal goal, float targetWeight, float changeTime,
                              std::function<void(float)> onUpdate = {}, std::function<void()> onEnd = {});
  // Both hands on their default targets, spread ±handsOffset along local x,
  // working and weighted in over 0.5 s.
  virtual void EnableHandsCarryIK(float handsOffset);
  // Both hands weighted out over 0.5 s, each stops working when its fade ends.
  virtual void DisableHandsCarryIK();

  void OnAnimatorIK(int layerIndex) override;

  // The goal's settings, or null when it is not listed.
  const IKSettings* Settings(AvatarIKGoal goal) const;
  engine::animation::Animator* animator() const { return animator_.get(); }

  static void Reflect(engine::TypeBuilder<CharacterIKController>& t) {
    t.Field("animator", &CharacterIKController::animator_).Field("ikSettingsList", &CharacterIKController::ikSettingsList);
  }
  GARRISON_TYPE_NAME(CharacterIKController)

  std::vector<IKSettings> ikSettingsList;

 protected:
  // Builds the goal table from the list (see the top of the file).
  void Awake() override;
  IKSettings* Find(AvatarIKGoal goal, const char* operation);

  engine::Ref<engine::animation::Animator> animator_;
  // The goal table, in list order, one entry per goal.
  std::vector<IKSettings> ikSettings;
};

// The player's IK: the inertia sway is strong while the player walks under
// control and nearly off while a zone or tour has taken control away.
class PlayerIKController : public CharacterIKController {
 public:
  static constexpr float kInertiaFadeTime = 0.5f;

  // Bodies back at rest, then the weight tweens to enabledInertiaWeight over 0.5 s.
  void EnableInertia();
  // The weight drops to disabledInertiaWeight at once.
  void DisableInertia();
  void SetInertiaIKWeight(float value);

  engine::animation::BodyInertia* inertiaIK() const { return inertiaIK_.get(); }
  void SetInertiaIK(engine::animation::BodyInertia* inertia) { inertiaIK_ = inertia; }

  static void Reflect(engine::TypeBuilder<PlayerIKController>& t) {
    t.Base<CharacterIKController>()
        .Field("inertiaIK", &PlayerIKController::inertiaIK_)
        .Field("enabledInertiaWeight", &PlayerIKController::enabledInertiaWeight)
        .Field("disabledInertiaWeight", &PlayerIKController::disabledInertiaWeight);
  }
  GARRISON_TYPE_NAME(PlayerIKController)

  float enabledInertiaWeight = 1;
  float disabledInertiaWeight = 0.05f;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::animation::BodyInertia> inertiaIK_;
  engine::tween::Tween changeInertiaTween;
};

}  // namespace garrison::player
