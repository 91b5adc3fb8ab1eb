#pragma once
// One queued soldier's slot: a pooled object laid out behind its queue.
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"

namespace garrison::soldiers {

class QueuePoint : public engine::Behaviour {
 public:
  enum class PointState {
    Free = 0,   // its soldier is walking to it
    Ready = 1,  // its soldier stands on it
    Close = 2,  // popped
  };

  PointState State = PointState::Free;

  // Back to the object pool.
  void Despawn();

  GARRISON_TYPE_NAME(QueuePoint)
};

}  // namespace garrison::soldiers
