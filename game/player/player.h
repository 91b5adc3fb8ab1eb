#pragma once
// The player's character: reads its input provider every frame, walks
// through its movement component, drives the move animation and the carrying
// layer, and carries one ItemStack (with a capacity bar over the head).
//
// Zones and tours take control away (DisableControl: movement and collider
// off, inertia sway low, move animation stopped) and give it back
// (EnableControl). The scene's entry point calls Init once, then
// SetInputProvider; until Init the character stands still.
//
// Missing collaborators (animator wrapper, IK, stack, capacity bar, the
// movement component) are reported when the component wakes, naming the
// object and field; the character then skips what it lacks.
#include <memory>

#include "game/items/item_stack.h"
#include "game/items/player_motion.h"
#include "game/items/stack_item.h"
#include "game/player/character_animator_controller.h"
#include "game/player/character_ik_controller.h"
#include "game/player/input_provider.h"
#include "game/player/move_controller.h"
#include "game/ui/capacity_bar.h"
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::player {

class Player : public engine::Behaviour, public items::IStackableCharacter, public items::IPlayerMotion {
 public:
  // Takes the own movement component and the first ItemStack among the
  // children (inactive ones too); moves the character to the world origin
  // unless `defaultPosition`; follows the stack's count with the bar, which
  // starts hidden.
  void Init(bool defaultPosition);
  void SetInputProvider(std::shared_ptr<IInputProvider> provider) { inputProvider = std::move(provider); }
  void EnableControl();
  void DisableControl();
  // Gate of the per-frame update (true from the start).
  void SetMovevement(bool canMove) { this->canMove = canMove; }
  bool CanMove() const { return canMove; }

  // IPlayerMotion: the current movement component reports walking.
  bool IsMoving() const override;
  // (Horizontal, Vertical) from the input provider; zero without one.
  engine::Vector2 Axis() const;

  CharacterAnimatorController* AnimatorController() const;
  PlayerIKController* HeroIkController() const;
  CharacterIKController* IkController() const;
  IMoveController* DefaultMoveController() const;
  IMoveController* CurrentMoveController() const;
  void SetCurrentMoveController(IMoveController* controller) { currentMoveController_ = controller; }

  // IStackableCharacter
  items::ItemStack* GetItemStack() const override;
  // Moves the capacity bar's subscription to the new stack.
  void SetItemStack(items::ItemStack* stack) override;

  static void Reflect(engine::TypeBuilder<Player>& t) {
    t.Field("animator", &Player::animator)
        .Field("iKController", &Player::iKController)
        .Field("stack", &Player::stack)
        .Field("capacityBar", &Player::capacityBar);
  }
  GARRISON_TYPE_NAME(Player)

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStackCountChanged();
  void Subscribe();
  void Unsubscribe();
  // The movement component while it is alive.
  IMoveController* Live(IMoveController* controller) const;

  engine::Ref<CharacterAnimatorController> animator;
  engine::Ref<PlayerIKController> iKController;
  engine::Ref<items::ItemStack> stack;
  engine::Ref<ui::CapacityBar> capacityBar;

  IMoveController* moveController_ = nullptr;
  IMoveController* currentMoveController_ = nullptr;
  engine::Ref<engine::Component> moveOwner_;  // the component behind both
  std::shared_ptr<IInputProvider> inputProvider;
  engine::Ref<items::ItemStack> itemStack_;
  engine::Ref<items::ItemStack> subscribed_;
  bool canMove = true;
};

}  // namespace garrison::player
