#pragma once
// The trash bin: throws away everything a character standing in it carries,
// one item every _ratio seconds, top first, every kind of item. The lid is
// open exactly while at least one character's routine is recorded (ended
// routines stay recorded until their character leaves).
//
// Before the first throw the bin waits while the player walks (also when the
// character in the bin is an assistant).
#include <vector>

#include "game/items/character_routines.h"
#include "game/items/player_motion.h"
#include "game/items/stack_item.h"
#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace engine {
class Collider;
}

namespace garrison::world {
class InteractionZone;
}

namespace garrison::items {

class ItemStack;

class Trash : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(IPlayerMotion* player);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Whether a routine is recorded for the character.
  bool HasRoutine(const IStackableCharacter* character) const;

  static void Reflect(engine::TypeBuilder<Trash>& t);
  GARRISON_TYPE_NAME(Trash)

  float _ratio = 0;
  engine::Ref<engine::Transform> _trashCover;
  engine::Ref<engine::Transform> _trashPoint;
  engine::Ref<world::InteractionZone> _interactionZone;
  float _throwPower = 0;
  float _throwDuration = 0;
  float _scaleDuration = 0;
  engine::Vector3 _rotationAngle{0, 0, 0};
  float _openDuration = 0;
  float _closeDuration = 0;
  engine::tween::Ease _openEase = engine::tween::Ease::Linear;
  engine::tween::Ease _closeEase = engine::tween::Ease::Linear;

 protected:
  void Awake() override;

 private:
  void Open();
  void Close();
  bool PlayerIsMoving() const;
  engine::Routine CollectTrashCoroutine(engine::Ref<ItemStack> targetStack);
  void Throw(IStackItem* item);

  CharacterRoutines _collectTrashCoroutines;
  PlayerMotion _player;
};

}  // namespace garrison::items
