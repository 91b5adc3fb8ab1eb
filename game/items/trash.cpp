/*
 * Empties the stack of a carrier that enters the trigger, popping an item every _ratio seconds and
 * tweening it to the bin, where it is despawned. Entering starts a routine and records it under
 * the character; leaving stops it and drops the record. That set of records also drives the lid
 * and the ring: they open when a character enters while it is empty and close when the last record
 * goes. The routine itself first waits for the player to stand still.
 */
#include "game/items/trash.h"

#include "game/items/item_stack.h"
#include "game/ui/taptic.h"
#include "game/world/interaction_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::items {

GARRISON_REGISTER_COMPONENT(Trash);

void Trash::Reflect(engine::TypeBuilder<Trash>& t) {
  t.Field("_ratio", &Trash::_ratio)
      .Field("_trashCover", &Trash::_trashCover)
      .Field("_trashPoint", &Trash::_trashPoint)
      .Field("_interactionZone", &Trash::_interactionZone)
      .Field("_throwPower", &Trash::_throwPower)
      .Field("_throwDuration", &Trash::_throwDuration)
      .Field("_scaleDuration", &Trash::_scaleDuration)
      .Field("_rotationAngle", &Trash::_rotationAngle)
      .Field("_openDuration", &Trash::_openDuration)
      .Field("_closeDuration", &Trash::_closeDuration)
      .Field("_openEase", &Trash::_openEase)
      .Field("_closeEase", &Trash::_closeEase);
}

void Trash::Inject(engine::di::Context& context) { context.Call(this, &Trash::Construct); }

void Trash::Construct(IPlayerMotion* player) { _player = PlayerMotion(player); }

void Trash::Awake() {
  // Without these the bin still empties characters: no ring, a lid that
  // stays put, items thrown onto the bin's own position.
  for (auto [set, field] : {std::pair{static_cast<bool>(_interactionZone), "_interactionZone"},
                            std::pair{static_cast<bool>(_trashCover), "_trashCover"},
                            std::pair{static_cast<bool>(_trashPoint), "_trashPoint"}})
    if (!set) engine::Log::Errorf("{}: {} is not set", name(), field);
}

bool Trash::HasRoutine(const IStackableCharacter* character) const { return _collectTrashCoroutines.Has(character); }

void Trash::OnTriggerEnter(engine::Collider* other) {
  if (!IsCarrier(other)) return;
  auto* character = other->GetComponent<IStackableCharacter>();
  ItemStack* stack = character ? character->GetItemStack() : nullptr;
  if (!stack) {
    engine::Log::Errorf("{}: collider of \"{}\" is tagged \"{}\" but carries no character with an ItemStack", name(),
                        other->name(), other->tag());
    return;
  }
  // Asked before the new routine is recorded, since afterwards the set is no longer empty and the
  // lid would stay shut.
  if (_collectTrashCoroutines.Empty()) Open();
  // A character that enters again without having left gets a fresh routine in place of the old
  // one. Two routines on one stack would empty it at twice the rate.
  _collectTrashCoroutines.Stop(*this, character);
  _collectTrashCoroutines.Record(character, StartRoutine(CollectTrashCoroutine(stack)));
}

void Trash::OnTriggerExit(engine::Collider* other) {
  if (!IsCarrier(other)) return;
  // Only a character whose entry was recorded can close the bin: a tagged
  // collider that brought no stack never opened it.
  auto* character = other->GetComponent<IStackableCharacter>();
  if (!character || !_collectTrashCoroutines.Has(character)) return;
  _collectTrashCoroutines.Stop(*this, character);
  if (_collectTrashCoroutines.Empty()) Close();
}

// Enter and exit call Open and Close in turn, so each Increase of the ring is matched by one
// Decrease. Running lid tweens are killed first, or a closing still under way would pull against
// the opening.
void Trash::Open() {
  if (_interactionZone) _interactionZone->Increase();
  if (!_trashCover) return;
  engine::tween::KillTweensOf(_trashCover.get());
  engine::tween::DoLocalRotate(_trashCover.get(), _rotationAngle, _openDuration, engine::tween::RotateMode::FastBeyond360)
      .SetEase(_openEase, 1.0f);
}

void Trash::Close() {
  if (_interactionZone) _interactionZone->Decrease();
  if (!_trashCover) return;
  engine::tween::KillTweensOf(_trashCover.get());
  engine::tween::DoLocalRotate(_trashCover.get(), engine::Vector3{0, 0, 0}, _closeDuration).SetEase(_closeEase);
}

bool Trash::PlayerIsMoving() const { return _player.PlayerIsMoving(); }

// Tweens left on the item are killed so that they cannot fight the throw. The shrink is killed
// before the despawn because a _scaleDuration longer than _throwDuration would otherwise go on
// scaling an item already handed back.
void Trash::Throw(IStackItem* item) {
  engine::Transform* t = item->Transform();
  engine::tween::KillTweensOf(t);
  engine::tween::Tween shrink = engine::tween::DoScale(t, 0.0f, _scaleDuration);
  const engine::Vector3 landing = _trashPoint ? _trashPoint->position() : transform()->position();
  engine::tween::DoJump(t, landing, _throwPower, 1, _throwDuration).OnComplete([item, shrink] {
    shrink.Kill();
    item->Despawn();
  });
}

engine::Routine Trash::CollectTrashCoroutine(engine::Ref<ItemStack> targetStack) {
  int remain = targetStack->Count();
  while (PlayerIsMoving()) co_await engine::NextFrame();
  // Three items at a _ratio of 0.2 s leave at 0, 0.2 and 0.4 s, and the loop ends at 0.6 s when
  // the count reads 0. A stack that is empty at entry throws nothing.
  while (remain > 0 && targetStack) {
    if (IStackItem* item = targetStack->Pop()) Throw(item);
    if (targetStack->IsTaptic()) ui::Taptic::Light();
    co_await engine::WaitForSeconds(_ratio);
    // The stack may be destroyed during the wait, so the reference is tested again before its
    // count is read.
    if (!targetStack) co_return;
    remain = targetStack->Count();
  }
}

}  // namespace garrison::items
