/*
 * Connects input, movement, animation and the carried stack. Awake fills empty references and
 * reports gaps, Init looks up the movement component and starts following the stack, and from then
 * on Update passes the axes to the movement component and feeds the resulting speed to the
 * animator. The stack's count event refreshes the capacity bar separately from Update. The
 * subscription is tracked in its own reference, so the stack can be swapped at run time.
 */
#include "game/player/player.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::player {

GARRISON_REGISTER_COMPONENT(Player);

void Player::Awake() {
  // The editor's habit: empty references mean the first one among the children.
  if (!animator) animator = GetComponentInChildren<CharacterAnimatorController>(true);
  if (!iKController) iKController = GetComponentInChildren<PlayerIKController>(true);
  if (!stack) stack = GetComponentInChildren<items::ItemStack>(true);
  if (!animator) engine::Log::Errorf("{}: animator is not set and no CharacterAnimatorController is among the children", name());
  if (!iKController) engine::Log::Errorf("{}: iKController is not set and no PlayerIKController is among the children", name());
  if (!stack) engine::Log::Errorf("{}: stack is not set and no ItemStack is among the children", name());
  if (!capacityBar) engine::Log::Errorf("{}: capacityBar is not set", name());
  // This only reports; the movement component is looked up again and stored in Init.
  if (!GetComponent<IMoveController>())
    engine::Log::Errorf("{}: the object has no movement component (IMoveController); the player cannot move", name());
}

void Player::Init(bool defaultPosition) {
  moveController_ = GetComponent<IMoveController>();
  currentMoveController_ = moveController_;
  // The interface pointers are raw and cannot tell when the component is destroyed. The same
  // object held as a Component reference can, and Live relies on that.
  moveOwner_ = dynamic_cast<engine::Component*>(moveController_);
  itemStack_ = GetComponentInChildren<items::ItemStack>(true);
  if (!defaultPosition) transform()->SetPosition(engine::vec::zero);
  // Has to follow the assignment of itemStack_, which Subscribe reads.
  Subscribe();
  if (ui::CapacityBar* bar = capacityBar.get()) bar->HideImmediately();
}

IMoveController* Player::Live(IMoveController* controller) const {
  if (!controller) return nullptr;
  // A controller that is not the own component is the caller's to keep alive.
  if (controller == moveController_ && !moveOwner_) return nullptr;
  return controller;
}

IMoveController* Player::DefaultMoveController() const { return Live(moveController_); }
IMoveController* Player::CurrentMoveController() const { return Live(currentMoveController_); }

CharacterAnimatorController* Player::AnimatorController() const { return animator.get(); }
PlayerIKController* Player::HeroIkController() const { return iKController.get(); }
CharacterIKController* Player::IkController() const { return iKController.get(); }

items::ItemStack* Player::GetItemStack() const { return itemStack_.get(); }

void Player::SetItemStack(items::ItemStack* newStack) {
  // Read before Unsubscribe clears it. A player that follows no stack yet, as before Init, just
  // stores the new one and leaves subscribing to Init.
  const bool following = static_cast<bool>(subscribed_);
  Unsubscribe();
  itemStack_ = newStack;
  if (following) Subscribe();
}

void Player::Subscribe() {
  // Dropping the old subscription first keeps the handler from being registered twice when Init
  // runs again.
  Unsubscribe();
  if (items::ItemStack* s = itemStack_.get()) {
    s->OnCountChanged.Subscribe(this, &Player::OnStackCountChanged);
    subscribed_ = s;
  }
}

void Player::Unsubscribe() {
  // Works on the stack that was actually subscribed to, since itemStack_ may already point to
  // another one.
  if (items::ItemStack* s = subscribed_.get()) s->OnCountChanged.Unsubscribe(this, &Player::OnStackCountChanged);
  subscribed_ = nullptr;
}

bool Player::IsMoving() const {
  IMoveController* c = CurrentMoveController();
  return c && c->IsMoving();
}

engine::Vector2 Player::Axis() const {
  if (!inputProvider) return {0, 0};
  return {inputProvider->GetAxis("Horizontal"), inputProvider->GetAxis("Vertical")};
}

void Player::EnableControl() {
  if (IMoveController* c = CurrentMoveController()) c->SetIsEnabled(true);
  if (PlayerIKController* ik = iKController.get()) ik->EnableInertia();
}

void Player::DisableControl() {
  if (IMoveController* c = CurrentMoveController()) c->SetIsEnabled(false);
  if (PlayerIKController* ik = iKController.get()) ik->DisableInertia();
  // Stops the walk animation at once instead of waiting for the next Update.
  if (CharacterAnimatorController* a = animator.get()) a->PlayMoveAnimation(0, false);
}

void Player::Update() {
  if (!canMove) return;
  // Update drives the character's own component, not one given to SetCurrentMoveController; that
  // one answers IsMoving and is switched by EnableControl and DisableControl.
  IMoveController* move = DefaultMoveController();
  if (!move) return;  // before Init
  // Moving first lets the animation below use the speed that results from this frame's step.
  move->Move(Axis());
  if (CharacterAnimatorController* a = animator.get()) {
    a->PlayMoveAnimation(move->GetRelativeSpeed(), move->IsMoving());
    // A missing stack counts as empty, so the hold layer is off.
    const items::ItemStack* carried = stack.get();
    a->SetHoldLayerWeight(carried && carried->Count() > 0);
  }
}

void Player::OnStackCountChanged() {
  ui::CapacityBar* bar = capacityBar.get();
  items::ItemStack* s = itemStack_.get();
  if (bar && s) bar->UpdateBar(s->Count(), s->Capacity(), true);
}

// Takes the handler off the stack's event, as the stack may outlive the player.
void Player::OnDestroy() { Unsubscribe(); }

}  // namespace garrison::player
