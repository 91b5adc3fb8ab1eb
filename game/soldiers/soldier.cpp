#include "game/soldiers/soldier.h"

#include "game/items/item_stack.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/tween.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(Soldier);

void Soldier::Reflect(engine::TypeBuilder<Soldier>& t) {
  t.Field("_stack", &Soldier::_stack).Field("_wearingTime", &Soldier::_wearingTime);
}

void Soldier::Awake() { ItemStack = _stack; }

void Soldier::SetItemStack(items::ItemStack* stack) { ItemStack = stack; }

float Soldier::WearUniform(items::IStackItem* item) {
  if (!item) return _wearingTime;
  engine::Transform* t = item->Transform();
  engine::tween::DoJump(t, transform()->position() + engine::Vector3(0, 1.5f, 0), 1, 1, _wearingTime);
  engine::tween::DoScale(t, 0.7f, _wearingTime);
  engine::tween::DoLocalRotate(t, {0, 360, 0}, _wearingTime);
  // The uniform is used up after the change whatever becomes of the soldier
  // meanwhile (inactive now, switched off or pooled before the end), so the
  // call is not the soldier's. It holds the item's spawn, not the item: an
  // item that went back to the pool and out again belongs to someone else.
  const engine::pool::SpawnHandle spawn = engine::pool::ObjectPool::Get().HandleOf(t->gameObject());
  engine::tween::DelayedCall(_wearingTime, [spawn, item] {
    if (spawn) item->Despawn();
  });
  return _wearingTime;
}

}  // namespace garrison::soldiers
