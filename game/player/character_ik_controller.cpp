/*
 * Keeps one table entry per IK goal and turns it into animator calls. Awake builds the table from
 * the serialized list, the Change methods edit entries, and OnAnimatorIK reads the entries when
 * the animator asks for IK, so an edit shows up no earlier than the next pass. Weights are moved
 * by tweens that write straight into the entries. The player's variant adds a second, separate
 * tween on the weight of the body inertia.
 */
#include "game/player/character_ik_controller.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(CharacterIKController);
GARRISON_REGISTER_COMPONENT(PlayerIKController);

namespace {

constexpr float kMinimumChangeTime = 0.01f;
constexpr float kHandsFadeTime = 0.5f;

const char* GoalName(AvatarIKGoal goal) {
  for (const auto& [text, value] : engine::EnumNames<AvatarIKGoal>::Get())
    if (value == goal) return text;
  return "?";
}

}  // namespace

// ---------------------------------------------------------------- CharacterIKController

void CharacterIKController::Awake() {
  if (!animator_) animator_ = GetComponent<engine::animation::Animator>();
  if (!animator_) engine::Log::Errorf("{}: animator is not set and the object has no Animator", name());

  // The table is rebuilt from scratch, while ikSettingsList itself is left as it was filled in.
  ikSettings.clear();
  bool duplicate = false;
  for (std::size_t i = 0; i < ikSettingsList.size(); ++i) {
    const IKSettings& listed = ikSettingsList[i];
    // The check runs against the entries accepted so far, so the first one wins. For LeftHand,
    // RightHand, LeftHand the entry at index 2 is reported and the table ends up with two entries.
    const bool known = std::any_of(ikSettings.begin(), ikSettings.end(),
                                   [&](const IKSettings& s) { return s.avatarIKGoal == listed.avatarIKGoal; });
    if (known) {
      engine::Log::Errorf("{}: ikSettingsList[{}]: the goal {} is listed twice; IK stays off", name(), i,
                          GoalName(listed.avatarIKGoal));
      duplicate = true;
      continue;
    }
    // Built from the goal and default target alone, so the runtime fields start at their initial
    // values whatever the listed entry holds.
    ikSettings.emplace_back(listed.avatarIKGoal, listed.defaultIKTarget.get());
  }
  // The table stays filled with the first entry of each goal, so lookups and weight tweens still
  // work on a component switched off here.
  if (duplicate) SetEnabled(false);
}

// The returned pointer goes into the table's own storage, so it stays valid only while nothing
// adds or removes entries. The operation name is used for the log text alone.
IKSettings* CharacterIKController::Find(AvatarIKGoal goal, const char* operation) {
  for (IKSettings& s : ikSettings)
    if (s.avatarIKGoal == goal) return &s;
  engine::Log::Errorf("{}: {}: the goal {} is not in ikSettingsList", name(), operation, GoalName(goal));
  return nullptr;
}

// Unlike Find, this lookup logs nothing for an unlisted goal, so it can be used to ask whether a
// goal exists.
const IKSettings* CharacterIKController::Settings(AvatarIKGoal goal) const {
  for (const IKSettings& s : ikSettings)
    if (s.avatarIKGoal == goal) return &s;
  return nullptr;
}

void CharacterIKController::ChangeWorkIK(AvatarIKGoal goal, bool isWork) {
  if (IKSettings* s = Find(goal, "ChangeWorkIK")) s->isWork = isWork;
}

void CharacterIKController::ChangeIKTarget(AvatarIKGoal goal, engine::Transform* target) {
  if (IKSettings* s = Find(goal, "ChangeIKTarget")) s->workIKTarget = target ? target : s->defaultIKTarget.get();
}

void CharacterIKController::ChangeIKWeight(AvatarIKGoal goal, float targetWeight, float changeTime,
                                           std::function<void(float)> onUpdate, std::function<void()> onEnd) {
  IKSettings* s = Find(goal, "ChangeIKWeight");
  if (!s) return;
  // The old tween has to go first; otherwise two tweens would write the same ikWeight, each
  // pulling it to its own end value.
  s->changeWeightTween.Kill();
  if (changeTime <= 0) changeTime = kMinimumChangeTime;
  // The table never grows after Awake, so the entry's address is stable.
  s->changeWeightTween = engine::tween::To([s] { return s->ikWeight; }, [s](float w) { s->ikWeight = w; },
                                           targetWeight, changeTime);
  // The tween's callbacks hold a raw pointer into this component's table and must not run after
  // the component is gone, hence the link to it.
  s->changeWeightTween.SetTarget(this).SetLink(this);
  // The callback is given the weight stored in the entry, not the tween's own progress.
  if (onUpdate) s->changeWeightTween.OnUpdate([s, onUpdate] { onUpdate(s->ikWeight); });
  if (onEnd) s->changeWeightTween.OnComplete(onEnd);
}

void CharacterIKController::EnableHandsCarryIK(float handsOffset) {
  for (auto [goal, x] : {std::pair{AvatarIKGoal::RightHand, handsOffset}, std::pair{AvatarIKGoal::LeftHand, -handsOffset}}) {
    IKSettings* s = Find(goal, "EnableHandsCarryIK");
    if (!s) continue;
    if (engine::Transform* t = s->defaultIKTarget.get()) {
      engine::Vector3 p = t->localPosition();
      // The offset replaces the local x instead of being added, so repeated calls do not drift.
      // With handsOffset 0.2 the right target sits at x = 0.2 and the left at -0.2, y and z
      // unchanged.
      p.x = x;
      t->SetLocalPosition(p);
    }
    ChangeIKTarget(goal, nullptr);
    ChangeIKWeight(goal, 1, kHandsFadeTime);
    ChangeWorkIK(goal, true);
  }
}

void CharacterIKController::DisableHandsCarryIK() {
  for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
    // Checking once here gives a single error for an unlisted hand, where the two calls below
    // would each log their own.
    if (!Find(goal, "DisableHandsCarryIK")) continue;
    ChangeIKTarget(goal, nullptr);
    // The goal keeps working during the fade because OnAnimatorIK skips goals that do not work,
    // and the falling weights would then never reach the animator.
    ChangeIKWeight(goal, 0, kHandsFadeTime, {}, [this, goal] { ChangeWorkIK(goal, false); });
  }
}

void CharacterIKController::OnAnimatorIK(int /*layerIndex*/) {
  engine::animation::Animator* a = animator_.get();
  if (!a) return;
  for (const IKSettings& s : ikSettings) {
    if (!s.isWork) continue;
    // The target's pose is read anew in each pass, so a moving target is followed. Without a
    // target the weights below are still written.
    if (engine::Transform* target = s.workIKTarget.get()) {
      a->SetIKPosition(s.avatarIKGoal, target->position());
      a->SetIKRotation(s.avatarIKGoal, target->rotation());
    }
    a->SetIKPositionWeight(s.avatarIKGoal, s.ikWeight);
    a->SetIKRotationWeight(s.avatarIKGoal, s.ikWeight);
  }
}

// ---------------------------------------------------------------- PlayerIKController

void PlayerIKController::Awake() {
  CharacterIKController::Awake();
  if (!inertiaIK_) engine::Log::Errorf("{}: inertiaIK is not set; the carried stack will not sway", name());
}

void PlayerIKController::EnableInertia() {
  engine::animation::BodyInertia* inertia = inertiaIK_.get();
  if (!inertia) return;
  // The bodies are reset before the weight starts to rise, so motion left over from earlier does
  // not fade in.
  inertia->ResetBodies();
  changeInertiaTween.Kill();
  // The tween captures a reference instead of the raw pointer: if the inertia component goes away
  // mid-fade, the getter yields 0 and the setter does nothing.
  engine::Ref<engine::animation::BodyInertia> ref(inertia);
  changeInertiaTween = engine::tween::To([ref] { return ref ? ref->weight() : 0.0f; },
                                         [ref](float w) {
                                           if (ref) ref->SetWeight(w);
                                         },
                                         enabledInertiaWeight, kInertiaFadeTime);
  changeInertiaTween.SetTarget(inertia).SetLink(inertia);
}

void PlayerIKController::DisableInertia() {
  // Killing comes before the assignment, since a fade still running would overwrite the low weight
  // at its next step.
  changeInertiaTween.Kill();
  if (engine::animation::BodyInertia* inertia = inertiaIK_.get()) inertia->SetWeight(disabledInertiaWeight);
}

void PlayerIKController::SetInertiaIKWeight(float value) {
  if (engine::animation::BodyInertia* inertia = inertiaIK_.get()) inertia->SetWeight(value);
}

}  // namespace garrison::player
