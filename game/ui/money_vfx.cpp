/*
 * Streams pooled notes from a spawn point to this object. StartAnimation runs the SpawnMoney
 * routine, which calls DropNote and waits, over and over; DropNote takes a note from the pool and
 * hands it to FlyNote. From then on the flight depends on its tweens alone, and its landing
 * callback returns the note to the pool.
 */
#include "game/ui/money_vfx.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(MoneyVFX);

void MoneyVFX::Reflect(engine::TypeBuilder<MoneyVFX>& t) {
  t.Field("_moneyPrefab", &MoneyVFX::_moneyPrefab).Required()
      .Field("_animationTime", &MoneyVFX::_animationTime)
      .Field("_stunDelay", &MoneyVFX::_stunDelay)
      .Field("_maxCountPerIteration", &MoneyVFX::_maxCountPerIteration)
      .Field("_smallScale", &MoneyVFX::_smallScale)
      .Field("dropMoneyDelay", &MoneyVFX::dropMoneyDelay);
}

void MoneyVFX::FlyNote(engine::GameObject* note, const engine::Vector3& spawnPoint, const engine::Vector3& destination,
                       const NoteFlight& flight, int index, std::function<void()> onLanded) {
  engine::Transform* t = note->transform();
  // A reused note may still carry tweens from an earlier flight, which would compete with the new
  // ones.
  engine::tween::KillTweensOf(t);
  // Read before the small scale is applied below, since this is the size the climb grows to.
  const engine::Vector3 fullScale = t->localScale();
  const engine::Quaternion spawned = t->rotation();

  const engine::Vector3 start = spawnPoint + engine::vec::up;
  t->SetPosition(start);
  t->SetLocalScale(flight.smallScale);

  const engine::Vector2 r = engine::Random::insideUnitCircle();
  const float length = glm::length(r);
  // Scales the random point to length 1; a point almost at the centre gives no sideways step
  // instead of a division by zero.
  const engine::Vector2 flat = length > engine::kEpsilon ? r / length : engine::Vector2{0, 0};

  // With index 0, animationTime 0.4 and stunDelay 0.05, the climb lasts 0.15 s, the note hangs for
  // 0.05 s, and the drop runs from 0.2 s to 0.4 s.
  const float duration = static_cast<float>(index) * 0.05f + flight.animationTime;
  const float half = duration / 2;
  const float climb = half - flight.stunDelay;
  const float climbDelay = static_cast<float>(index) * 0.1f;
  // The turn's x and z are the spawned rotation's quaternion parts, as the
  // notes have always turned.
  const float yaw = static_cast<float>(engine::Random::Range(0, 360));

  engine::tween::DoRotate(t, {spawned.x, yaw, spawned.z}, duration);
  engine::tween::DoMove(t, start + engine::vec::up + engine::Vector3{flat.x, 0, flat.y}, climb)
      .SetEase(engine::tween::Ease::InSine)
      .SetDelay(climbDelay);
  engine::tween::DoScale(t, fullScale, climb).SetEase(engine::tween::Ease::InSine).SetDelay(climbDelay);
  engine::tween::DoMove(t, destination, half).SetEase(engine::tween::Ease::OutSine).SetDelay(half);
  engine::tween::DoScale(t, flight.smallScale, half)
      .SetEase(engine::tween::Ease::OutSine)
      .SetDelay(half)
      .OnComplete(std::move(onLanded));
}

void MoneyVFX::StartAnimation(engine::Transform* spawnPoint) {
  // Stopping first keeps at most one stream per effect; a null spawn point therefore just ends the
  // current one.
  StopAnimation();
  if (!spawnPoint) return;
  spawnMoneyRoutine = StartRoutine(SpawnMoney(engine::Ref<engine::Transform>(spawnPoint)));
}

void MoneyVFX::StopAnimation() {
  StopRoutine(spawnMoneyRoutine);
  spawnMoneyRoutine = {};
}

engine::Routine MoneyVFX::SpawnMoney(engine::Ref<engine::Transform> spawnPoint) {
  // The reference is tested before each note, so the stream ends by itself once the spawn point is
  // gone.
  while (spawnPoint) {
    DropNote(spawnPoint->position());
    co_await engine::WaitForSeconds(dropMoneyDelay);
  }
}

void MoneyVFX::DropNote(const engine::Vector3& spawnPoint) {
  const engine::GameObject* templ = _moneyPrefab.get();
  if (!templ) return;
  engine::GameObject* note =
      engine::pool::ObjectPool::Get().Spawn(templ, templ->transform()->position(), templ->transform()->rotation());
  if (!note) return;
  // The destination is read once at launch, so a note in the air does not follow an effect that
  // moves. Index 0 gives each note the base duration and no climb delay.
  FlyNote(note, spawnPoint, transform()->position(), {_animationTime, _stunDelay, _smallScale}, 0,
          [noteRef = engine::Ref<engine::GameObject>(note)] {
            // The note may have been destroyed before the callback runs, so it is looked up
            // through the reference again.
            if (engine::GameObject* n = noteRef.get()) engine::pool::ObjectPool::Get().Despawn(n);
          });
}

}  // namespace garrison::ui
