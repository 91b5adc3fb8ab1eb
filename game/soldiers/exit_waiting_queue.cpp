/*
 * Replaces the timer of the base queue with an endless routine that watches for a full batch and
 * starts the spawner's exit ride.
 */
#include "game/soldiers/exit_waiting_queue.h"

#include "game/soldiers/soldier_spawner.h"
#include "platform/engine/log.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(ExitWaitingQueue);

void ExitWaitingQueue::Reflect(engine::TypeBuilder<ExitWaitingQueue>& t) {
  t.Base<WaitingQueue>().Field("_spawner", &ExitWaitingQueue::_spawner).Required();
}

engine::Routine ExitWaitingQueue::AutoPopQueue() {
  // Read once, so a later change of the amount does not reach a running routine.
  const int batch = _autoPopAmount;
  for (;;) {
    // Tested first, so that slot batch - 1 exists when its state is read.
    if (Count() < batch) {
      co_await engine::WaitForSeconds(_autoPopDelay);
      continue;
    }
    if (GetIndexPointState(batch - 1) != QueuePoint::PointState::Ready || !_spawner || _spawner->IsTruckOnRoad) {
      co_await engine::NextFrame();
      continue;
    }
    // The ride runs on the spawner, so its callback tests this reference before touching the
    // queue.
    engine::Ref<ExitWaitingQueue> self(this);
    _spawner->StartRoutine(_spawner->ExitCoroutine([self] {
      if (self) self->UpdateQueuePoints();
    }));
    // The ride marks the truck on the road at once; look again next frame.
    co_await engine::NextFrame();
  }
}

}  // namespace garrison::soldiers
