/*
 * Runs one routine for as long as the tagged player collider is inside: a look over the points,
 * the event and the yell if that look marked something, then a wait. The enter and exit callbacks
 * own the routine, since both stop it and enter starts a fresh one. HaveObserver on the points is
 * the only memory between looks, so exit has to clear it before a later visit can react.
 */
#include "game/world/training_zone.h"

#include "game/frame/constants.h"
#include "game/items/item_stack.h"
#include "game/player/player.h"
#include "game/soldiers/stay_point.h"
#include "game/world/interaction_zone.h"
#include "platform/physics/collider.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(TrainingZone);

void TrainingZone::Reflect(engine::TypeBuilder<TrainingZone>& t) {
  t.Field("_points", &TrainingZone::_points)
      .Field("_updateDelay", &TrainingZone::_updateDelay)
      .Field("_interactionZone", &TrainingZone::_interactionZone);
}

void TrainingZone::Inject(engine::di::Context& context) { context.Call(this, &TrainingZone::Construct); }

void TrainingZone::Construct(player::Player* player) { _player = player; }

void TrainingZone::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(frame::ObjectTags::Player)) return;
  // A second enter without an exit in between would otherwise leave two loops running side by
  // side.
  StopAllRoutines();
  StartRoutine(YellingCoroutine());
  if (_interactionZone) _interactionZone->Increase();
}

void TrainingZone::OnTriggerExit(engine::Collider* other) {
  if (!other->CompareTag(frame::ObjectTags::Player)) return;
  StopAllRoutines();
  for (const auto& point : _points)
    if (point && point->IsBusy) point->HaveObserver = false;
  if (_interactionZone) _interactionZone->Decrease();
}

engine::Routine TrainingZone::YellingCoroutine() {
  for (;;) {
    if (Look()) {
      OnYell.Invoke();
      Yell();
    }
    co_await engine::WaitForSeconds(_updateDelay);
  }
}

bool TrainingZone::Look() {
  bool marked = false;
  for (const auto& point : _points) {
    if (!point || !point->IsBusy || point->HaveObserver) continue;
    point->HaveObserver = true;
    marked = true;
  }
  return marked;
}

void TrainingZone::Yell() {
  player::Player* player = _player.get();
  if (!player) return;
  const items::ItemStack* carried = player->GetItemStack();
  if (carried && carried->Count() > 0) return;
  // Without the animator wrapper nothing would give control back.
  player::CharacterAnimatorController* animator = player->AnimatorController();
  if (!animator) return;
  // Control is taken after the last early return, because here only the PlayYelling callback gives
  // it back.
  player->DisableControl();
  engine::Ref<player::Player> yeller = player;
  animator->PlayYelling([yeller] {
    if (yeller) yeller->EnableControl();
  });
}

}  // namespace garrison::world
