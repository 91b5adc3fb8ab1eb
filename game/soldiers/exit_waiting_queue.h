#pragma once
// The retirement queue. It never pops by itself (the exit hold zone pops it
// while the truck stands at its stop); instead its timer sends the truck once
// the N-th retiree (N = the batch size) stands Ready and no truck is on the
// road, and the remaining slots are laid out again when the truck may leave.
#include "game/soldiers/waiting_queue.h"

namespace garrison::soldiers {

class SoldierSpawner;

class ExitWaitingQueue : public WaitingQueue {
 public:
  int AutoPopAmount() const { return _autoPopAmount; }

  // Nothing raises it.
  engine::Event<> OnSendingComplete;

  static void Reflect(engine::TypeBuilder<ExitWaitingQueue>& t);
  GARRISON_TYPE_NAME(ExitWaitingQueue)

  engine::Ref<SoldierSpawner> _spawner;

 protected:
  engine::Routine AutoPopQueue() override;
};

}  // namespace garrison::soldiers
