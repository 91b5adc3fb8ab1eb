/*
 * Answers whether a spot can be used, judged by the two objects above it, and switches its
 * permission and its linked object.
 */
#include "game/soldiers/stay_point.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/paths/curve_path.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(StayPoint);

void StayPoint::Reflect(engine::TypeBuilder<StayPoint>& t) {
  t.Field("Action", &StayPoint::Action)
      .Field("ExtraObject", &StayPoint::ExtraObject)
      .Field("MovePoints", &StayPoint::MovePoints)
      .Field("Path", &StayPoint::Path)
      .Field("OffsetPosition", &StayPoint::OffsetPosition)
      .Field("InteractObject", &StayPoint::InteractObject)
      .Field("ActionSprite", &StayPoint::ActionSprite)
      .Field("DefaultAllow", &StayPoint::DefaultAllow)
      .Field("_showOnStay", &StayPoint::_showOnStay);
}

// A spot without both ancestors counts as inactive; its own active flag is not consulted.
bool StayPoint::IsActive() const {
  const engine::Transform* parent = transform()->parent();
  if (!parent || !parent->gameObject()->activeSelf()) return false;
  const engine::Transform* grandparent = parent->parent();
  return grandparent && grandparent->gameObject()->activeSelf();
}

bool StayPoint::IsDownScaled() const {
  // The bound is on the squared length, so a scale shorter than 0.00001 counts as zero.
  auto zero = [](const engine::Transform* t) { return engine::SqrMagnitude(t->localScale()) < 1e-10f; };
  const engine::Transform* parent = transform()->parent();
  if (!parent) return false;
  if (zero(parent)) return true;
  const engine::Transform* grandparent = parent->parent();
  return grandparent && zero(grandparent);
}

void StayPoint::SetIsAllowedToAct(bool allowed) {
  // Handlers run before the flag changes, and again on every call with true, even if it was
  // already set.
  if (allowed) OnAllowInteract.Invoke();
  isAllowedToAct = allowed;
}

void StayPoint::SwitchInteractObjectState(bool state) {
  // With _showOnStay false the object is inverted: state true hides it.
  if (InteractObject) InteractObject->SetActive(_showOnStay ? state : !state);
}

}  // namespace garrison::soldiers
