#include "game/soldiers/soldier.h"

#include "game/items/item_stack.h"
#include "platform/engine/routine.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(Soldier);

void Soldier::Reflect(engine::TypeBuilder<Soldier>& t) {
  t.Field("_stack", &Soldier::_stack).Field("_wearingTime", &Soldier::_wearingTime);
}

void Soldier::Awake() { ItemStack = _stack; }

void Soldier::SetItemStack(items::ItemStack* stack) { ItemStack = stack; }

namespace {

engine::Routine UseUpAfter(float seconds, items::IStackItem* item, engine::Ref<engine::Transform> alive) {
  co_await engine::WaitForSeconds(seconds);
  if (alive) item->Despawn();
}

}  // namespace

float Soldier::WearUniform(items::IStackItem* item) {
  if (!item) return _wearingTime;
  engine::Transform* t = item->Transform();
  engine::tween::DoJump(t, transform()->position() + engine::Vector3(0, 1.5f, 0), 1, 1, _wearingTime);
  engine::tween::DoScale(t, 0.7f, _wearingTime);
  engine::tween::DoLocalRotate(t, {0, 360, 0}, _wearingTime);
  if (isActiveAndEnabled()) StartRoutine(UseUpAfter(_wearingTime, item, t));
  return _wearingTime;
}

}  // namespace garrison::soldiers
