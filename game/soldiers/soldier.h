#pragma once
// A recruit: a pooled character that the spawner brings by bus, that walks
// on a navigation agent from queue to queue and place to place, carries its
// own ItemStack, changes into uniform at the uniform table, gains experience
// and ranks, shows a progress bar and a rank badge and reacts to the
// player's yell. What it does is its current behaviour state; the soldier
// switches states and offers the services the states use.
//
// CurrentState: setting it exits the old state, stores the new one, then
// enters it; so a state may switch further inside its own StateEnter. A
// replaced state stays alive until the soldier's next frame (its handlers,
// reached through an event's earlier list, then do nothing).
#include <memory>
#include <vector>

#include "game/items/stack_item.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::particles {
class ParticleSystem;
}

namespace garrison::player {
class CharacterAnimatorController;
}

namespace garrison::ui {
class SoldierRankUI;
}

namespace garrison::world {
class Trigger;
}

namespace garrison::soldiers {

class ActionController;
class ActionPlace;
class ActionPlacesManager;
class BaseExit;
class SoldierBaseBehaviourState;
class SoldierExperienceController;
class SoldierMoveController;
class SoldierSpawner;
class WaitingQueue;

class Soldier : public engine::Behaviour, public items::IStackableCharacter {
 public:
  Soldier();
  ~Soldier() override;

  items::ItemStack* GetItemStack() const override { return ItemStack.get(); }
  void SetItemStack(items::ItemStack* stack) override;

  // A new life, right after the soldier came out of the pool.
  void Initialize(const std::vector<WaitingQueue*>& queues, BaseExit* exit, const std::vector<ActionPlace*>& places,
                  SoldierSpawner* spawner, ActionPlacesManager* manager);

  SoldierBaseBehaviourState* CurrentState() const { return _currentState.get(); }
  void SetCurrentState(std::unique_ptr<SoldierBaseBehaviourState> state);

  // Puts the uniform on: the item jumps up onto the soldier, shrinks and
  // turns, and is used up (back to the pool) after _wearingTime; the soldier
  // sparkles after two thirds of it and is dressed at its end (uniform parts
  // shown, civilian parts and hair hidden). Returns _wearingTime at once.
  virtual float WearUniform(items::IStackItem* item);
  void PlayUniformVfx();
  void PutOnUniform();

  void ShowRankUI();
  void UpdateRankIcon();
  void DisableHairCut();
  // Off the living list and back to the pool.
  void Despawn();

  bool IsYelldOn() const { return _isYelldOn; }
  player::CharacterAnimatorController* AnimationController() const { return _animationController.get(); }
  soldiers::ActionController* ActionController() const { return _actionController.get(); }
  SoldierMoveController* MoveController() const { return _moveController.get(); }
  SoldierExperienceController* ExperienceController() const { return _experienceController.get(); }
  ui::SoldierRankUI* RankUI() const { return soldierRankUI.get(); }
  soldiers::ActionPlacesManager* ActionPlacesManager() const { return _actionPlacesManager.get(); }
  const std::vector<engine::Ref<WaitingQueue>>& Queues() const { return _queues; }
  BaseExit* Exit() const { return _exit.get(); }
  const std::vector<engine::Ref<ActionPlace>>& ActionPlaces() const { return _actionPlaces; }
  SoldierSpawner* Spawner() const { return _spawner.get(); }
  // Wearing the uniform (the uniform parts shown).
  bool InUniform() const;

  static void Reflect(engine::TypeBuilder<Soldier>& t);
  GARRISON_TYPE_NAME(Soldier)

  // Scene data.
  std::vector<engine::Ref<engine::Transform>> _uniform;
  std::vector<engine::Ref<engine::Transform>> _civil;
  engine::Ref<engine::Transform> _hair;
  engine::Ref<items::ItemStack> _stack;
  float _setMaterialDelay = 0;
  float _wearingTime = 0;
  engine::Ref<engine::particles::ParticleSystem> _vfx;
  engine::Ref<ui::SoldierRankUI> soldierRankUI;
  engine::Ref<world::Trigger> YellTrigger;
  engine::Ref<player::CharacterAnimatorController> _animationController;
  engine::Ref<soldiers::ActionController> _actionController;
  engine::Ref<SoldierMoveController> _moveController;
  engine::Ref<SoldierExperienceController> _experienceController;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetParts(const std::vector<engine::Ref<engine::Transform>>& parts, bool shown);

  engine::Ref<items::ItemStack> ItemStack;
  std::vector<engine::Ref<WaitingQueue>> _queues;
  engine::Ref<BaseExit> _exit;
  std::vector<engine::Ref<ActionPlace>> _actionPlaces;
  engine::Ref<SoldierSpawner> _spawner;
  engine::Ref<soldiers::ActionPlacesManager> _actionPlacesManager;
  std::unique_ptr<SoldierBaseBehaviourState> _currentState;
  // Replaced states, kept until the next frame.
  std::vector<std::unique_ptr<SoldierBaseBehaviourState>> _replacedStates;
  bool _isYelldOn = false;
};

}  // namespace garrison::soldiers
