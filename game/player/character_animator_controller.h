#pragma once
// The one animator wrapper of every character (player, recruits, assistants).
// It talks to the animator only through these names, which every character
// controller asset must offer:
//   "Speed" (float, damped over 0.1 s), "IsMoving" (bool), one bool per
//   action ("BurpeeAction", "ShootingAction", "RunningAction", "SleepAction",
//   "EatAction", "ClearingGun"), "IsYelling", "IsSalute", layer 1 for
//   carrying, and the clip "Yelling", whose length times a yell.
//
// A yell always ends with its callback, so a caller that took the player's
// control away gets it back: after the clip's length normally, one frame
// later when the controller has no "Yelling" clip (warned), and at once when
// the wrapper is disabled or its object deactivated before the clip ends (or
// is not active when the yell is asked for). Only a wrapper being destroyed
// drops its pending callbacks.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/frame/coroutine_item.h"
#include "game/player/action_type.h"
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::player {

class CharacterAnimatorController : public engine::Behaviour {
 public:
  static const std::int32_t SpeedHash;
  static const std::int32_t IsMovingHash;
  static const std::int32_t IsDoingBurpee;
  static const std::int32_t IsShooting;
  static const std::int32_t IsRunning;
  static const std::int32_t IsSleeping;
  static const std::int32_t IsEating;
  static const std::int32_t IsClearingGun;
  static const std::int32_t IsYelling;
  static const std::int32_t IsSalute;
  static constexpr int HoldingLayer = 1;
  static constexpr float kSpeedDampTime = 0.1f;
  static constexpr const char* kYellingClip = "Yelling";

  CharacterAnimatorController();

  // UpdateSpeed(speed), then "IsMoving".
  void PlayMoveAnimation(float speed, bool isMoving);
  // "Speed" approaches `speed` with a 0.1 s damping, stepped by the frame time.
  void UpdateSpeed(float speed);
  // The action's flag on, the five others off; None clears all six.
  void SetActingFlag(ActionType action);
  // Layer 1's weight: 1 while holding, else 0.
  void SetHoldLayerWeight(bool holding);
  // "IsYelling" on for the length of the "Yelling" clip, then `callback`
  // (when given), then "IsYelling" off. See the top of the file for the ends.
  void PlayYelling(std::function<void()> callback = {});
  void PlaySalute();
  void DisableSalute();

  engine::animation::Animator* animator() const { return animator_.get(); }
  void SetAnimator(engine::animation::Animator* animator) { animator_ = animator; }
  // Yells whose callback has not come yet.
  int PendingYells() const { return static_cast<int>(yells_.size()); }

  static void Reflect(engine::TypeBuilder<CharacterAnimatorController>& t) {
    t.Field("animator", &CharacterAnimatorController::animator_);
  }
  GARRISON_TYPE_NAME(CharacterAnimatorController)

 protected:
  // Without an `animator` the first one among the children is taken; with
  // none at all the wrapper logs it and leaves the animation alone.
  void Awake() override;
  void OnDisable() override;

 private:
  struct Yell {
    std::uint64_t id;
    std::function<void()> callback;
    frame::CoroutineItemPtr timer;
  };
  void FinishYell(std::uint64_t id);
  void EndYell(std::function<void()>& callback);
  void SetBool(std::int32_t hash, bool value);
  bool BeingDestroyed() const;

  engine::Ref<engine::animation::Animator> animator_;
  // Action flags in their fixed order.
  std::vector<std::pair<ActionType, std::int32_t>> actions;
  std::vector<Yell> yells_;
  std::uint64_t nextYell_ = 0;
};

}  // namespace garrison::player
