/*
 * Translates character actions into animator parameters and times yells. Flag, speed and layer
 * changes go straight to the animator and are skipped when there is none. A yell is different: it
 * is kept in yells_ with its callback and a timer, and leaves that list either when the timer
 * calls FinishYell or when OnDisable cuts it short. Both paths, and the immediate one for an
 * inactive host, finish in EndYell.
 */
#include "game/player/character_animator_controller.h"

#include "game/frame/coroutine_template.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(CharacterAnimatorController);

using engine::animation::Animator;

const std::int32_t CharacterAnimatorController::SpeedHash = Animator::StringToHash("Speed");
const std::int32_t CharacterAnimatorController::IsMovingHash = Animator::StringToHash("IsMoving");
const std::int32_t CharacterAnimatorController::IsDoingBurpee = Animator::StringToHash("BurpeeAction");
const std::int32_t CharacterAnimatorController::IsShooting = Animator::StringToHash("ShootingAction");
const std::int32_t CharacterAnimatorController::IsRunning = Animator::StringToHash("RunningAction");
const std::int32_t CharacterAnimatorController::IsSleeping = Animator::StringToHash("SleepAction");
const std::int32_t CharacterAnimatorController::IsEating = Animator::StringToHash("EatAction");
const std::int32_t CharacterAnimatorController::IsClearingGun = Animator::StringToHash("ClearingGun");
const std::int32_t CharacterAnimatorController::IsYelling = Animator::StringToHash("IsYelling");
const std::int32_t CharacterAnimatorController::IsSalute = Animator::StringToHash("IsSalute");

// Only these six flags exclude one another. Yell, salute and moving are left out, so SetActingFlag
// never touches them.
CharacterAnimatorController::CharacterAnimatorController()
    : actions{{ActionType::Burpee, IsDoingBurpee},   {ActionType::Shooting, IsShooting},
              {ActionType::Running, IsRunning},      {ActionType::Sleeping, IsSleeping},
              {ActionType::Eating, IsEating},        {ActionType::ClearTheGun, IsClearingGun}} {}

void CharacterAnimatorController::Awake() {
  // An animator assigned beforehand wins; the children are searched only when there is none.
  if (!animator_) animator_ = GetComponentInChildren<Animator>(true);
  if (!animator_)
    engine::Log::Errorf("{}: animator is not set and there is no Animator among the children", name());
}

void CharacterAnimatorController::PlayMoveAnimation(float speed, bool isMoving) {
  UpdateSpeed(speed);
  SetBool(IsMovingHash, isMoving);
}

void CharacterAnimatorController::UpdateSpeed(float speed) {
  // Each call advances the damping by one frame's time, so call it once per frame; a second call
  // in the same frame would speed up the approach.
  if (Animator* a = animator_.get()) a->SetFloat(SpeedHash, speed, kSpeedDampTime, engine::Time::deltaTime());
}

void CharacterAnimatorController::SetActingFlag(ActionType action) {
  // None matches no entry and therefore clears every flag.
  for (const auto& [type, hash] : actions) SetBool(hash, type == action);
}

void CharacterAnimatorController::SetHoldLayerWeight(bool holding) {
  if (Animator* a = animator_.get()) a->SetLayerWeight(HoldingLayer, holding ? 1.0f : 0.0f);
}

void CharacterAnimatorController::PlayYelling(std::function<void()> callback) {
  SetBool(IsYelling, true);
  float length = 0;
  const engine::animation::AnimationClip* clip = nullptr;
  // A missing animator or controller leaves clip null, so the yell takes the short path with
  // length 0.
  if (Animator* a = animator_.get(); a && a->runtimeAnimatorController())
    clip = a->runtimeAnimatorController()->FindClip(kYellingClip);
  if (clip)
    length = clip->length;
  else
    engine::Log::Warningf("{}: the animator has no \"{}\" clip; the yell ends after one frame", name(),
                          kYellingClip);

  if (!isActiveAndEnabled() || BeingDestroyed()) {
    // No routine can run here: end the yell now rather than never.
    EndYell(callback);
    return;
  }
  const std::uint64_t id = ++nextYell_;
  // The entry is stored before its timer exists, so FinishYell can find it whenever the timer
  // fires. The timer carries the id, not a pointer, because the vector may move its elements.
  yells_.push_back({id, std::move(callback), nullptr});
  // The timer captures this wrapper; it is a routine on this host, so it
  // never outlives it.
  yells_.back().timer = frame::CoroutineTemplate::WaitAndDoCoroutine(this, length, [this, id] { FinishYell(id); });
}

void CharacterAnimatorController::FinishYell(std::uint64_t id) {
  for (auto it = yells_.begin(); it != yells_.end(); ++it) {
    if (it->id != id) continue;
    // The callback is moved out and the entry erased before it runs, since it may start another
    // yell or disable this wrapper, and both change yells_.
    std::function<void()> callback = std::move(it->callback);
    yells_.erase(it);
    EndYell(callback);
    return;
  }
}

void CharacterAnimatorController::EndYell(std::function<void()>& callback) {
  // The callback comes first, so it still sees the flag raised.
  if (callback) callback();
  SetBool(IsYelling, false);
}

void CharacterAnimatorController::PlaySalute() { SetBool(IsSalute, true); }
void CharacterAnimatorController::DisableSalute() { SetBool(IsSalute, false); }

void CharacterAnimatorController::OnDisable() {
  if (yells_.empty()) return;
  // Works on a local copy so that a callback which touches yells_ cannot disturb the loop. When
  // the character is being destroyed, the copy is dropped and no callback runs.
  std::vector<Yell> cut = std::move(yells_);
  yells_.clear();
  if (BeingDestroyed()) return;  // the character goes; so does whatever waited on it
  // Deactivation ends the timers without resuming them: the yells end here.
  for (Yell& y : cut) {
    // Stopped before the callback runs, so this timer cannot fire for a yell that has already
    // ended.
    if (y.timer) y.timer->Stop();
    EndYell(y.callback);
  }
}

void CharacterAnimatorController::SetBool(std::int32_t hash, bool value) {
  if (Animator* a = animator_.get()) a->SetBool(hash, value);
}

bool CharacterAnimatorController::BeingDestroyed() const {
  if (IsDestroyPending()) return true;
  // Destroying a parent takes this object along, so the whole chain up to the root is checked.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroyPending()) return true;
  return false;
}

}  // namespace garrison::player
