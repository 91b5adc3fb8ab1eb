/*
 * Gives each activity its queue length and its own kind of queue state, and lets two of them check
 * their spots on waking. Four read the queue they own; the dining room reads its dinner table's
 * instead. Each state is built with the soldier and the place, and the caller owns it.
 */
#include "game/soldiers/action_places.h"

#include "game/soldiers/soldier_states.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/particles/particle_system.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(BarracksActionPlace);
GARRISON_REGISTER_COMPONENT(DinningRoomActionPlace);
GARRISON_REGISTER_COMPONENT(RunningActionPlace);
GARRISON_REGISTER_COMPONENT(ShootingActionPlace);
GARRISON_REGISTER_COMPONENT(TraningActionPlace);

namespace {
// A place with no queue counts as having nobody waiting.
int CountOf(const WaitingQueue* queue) { return queue ? queue->Count() : 0; }
}  // namespace

int BarracksActionPlace::QueueCount() const { return CountOf(GetQueue()); }
std::unique_ptr<SoldierBaseBehaviourState> BarracksActionPlace::GetActionPointInterestState(Soldier* soldier) {
  return std::make_unique<BarracksQueueState>(soldier, this);
}

// Null while no table is set, which makes QueueCount 0.
WaitingQueue* DinningRoomActionPlace::QueueToJoin() const { return dinnerTable ? dinnerTable->Queue() : nullptr; }
int DinningRoomActionPlace::QueueCount() const { return CountOf(QueueToJoin()); }
std::unique_ptr<SoldierBaseBehaviourState> DinningRoomActionPlace::GetActionPointInterestState(Soldier* soldier) {
  return std::make_unique<DinnerRoomQueueState>(soldier, this);
}

int RunningActionPlace::QueueCount() const { return CountOf(GetQueue()); }
std::unique_ptr<SoldierBaseBehaviourState> RunningActionPlace::GetActionPointInterestState(Soldier* soldier) {
  return std::make_unique<SoldierRunningQueueState>(soldier, this);
}

// Only reports: a spot without a path stays in the list and can still be handed out.
void RunningActionPlace::Awake() {
  for (const auto& stay : StayPoints())
    if (stay && !stay->Path) ReportSpot(*stay, "Path is not set (a running spot needs its lap)");
}

void ShootingActionPlace::Awake() {
  for (const auto& stay : StayPoints()) {
    // A spot with no prop passes without a report. The `true` includes inactive children in the
    // search, so an effect on a switched-off object still counts.
    if (stay && stay->ExtraObject &&
        !stay->ExtraObject->GetComponentInChildren<engine::particles::ParticleSystem>(true))
      ReportSpot(*stay, "ExtraObject has no particle effect (the gun prop fires one)");
  }
}

int ShootingActionPlace::QueueCount() const { return CountOf(GetQueue()); }
std::unique_ptr<SoldierBaseBehaviourState> ShootingActionPlace::GetActionPointInterestState(Soldier* soldier) {
  return std::make_unique<ShootingAreaQueueState>(soldier, this);
}

int TraningActionPlace::QueueCount() const { return CountOf(GetQueue()); }
std::unique_ptr<SoldierBaseBehaviourState> TraningActionPlace::GetActionPointInterestState(Soldier* soldier) {
  return std::make_unique<TraningGroundsQueueState>(soldier, this);
}

}  // namespace garrison::soldiers
