/*
 * Holds what the activities share: which spots are free, when the queue's head may enter, and what
 * a finishing soldier earns. Nothing here marks a spot busy; that is left to whoever takes it, so
 * each question reads the spots afresh. Soldiers come and go through Add and Remove, and the
 * registration decides whether a finish is paid.
 */
#include "game/soldiers/action_place.h"

#include <stdexcept>

#include "game/soldiers/soldier.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "game/world/money_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(ActionPlace);

void ActionPlace::Reflect(engine::TypeBuilder<ActionPlace>& t) {
  t.Field("_waitingQueue", &ActionPlace::_waitingQueue)
      .Field("_moneyZones", &ActionPlace::_moneyZones).NotEmpty()
      .Field("_incomeAmount", &ActionPlace::_incomeAmount)
      .Field("openParts", &ActionPlace::openParts)
      .Field("_stays", &ActionPlace::_stays)
      .Field("pointPerSoldierInQueue", &ActionPlace::pointPerSoldierInQueue)
      .Field("ExpPerComplete", &ActionPlace::_expPerComplete);
}

// One active part is enough; with an empty list the place counts as unbuilt.
bool ActionPlace::IsBuilded() const {
  for (const auto& part : openParts)
    if (part && part->gameObject()->activeSelf()) return true;
  return false;
}

void ActionPlace::Add(Soldier* soldier) {
  // A second entry would earn a second payment, because Remove pays and erases one entry per call.
  for (const auto& s : _soldiers)
    if (s.get() == soldier) return;
  _soldiers.emplace_back(soldier);
}

void ActionPlace::Remove(Soldier* soldier) {
  auto it = std::find_if(_soldiers.begin(), _soldiers.end(), [soldier](const auto& s) { return s.get() == soldier; });
  if (it == _soldiers.end()) return;
  if (world::MoneyZone* zone = FindClosestMoneyZone(soldier))
    zone->AddMoney(_incomeAmount, soldier->transform(), 1);
  // Searched again because an Add made during AddMoney could reallocate the vector and leave the
  // first iterator dangling.
  _soldiers.erase(std::find_if(_soldiers.begin(), _soldiers.end(), [soldier](const auto& s) { return s.get() == soldier; }));
}

world::MoneyZone* ActionPlace::FindClosestMoneyZone(const Soldier* soldier) const {
  world::MoneyZone* best = nullptr;
  float bestDistance = 0;
  const engine::Vector3 at = soldier->transform()->position();
  for (const auto& zone : _moneyZones) {
    if (!zone) continue;
    const float d = engine::Distance(zone->transform()->position(), at);
    // The first pile is taken whatever its distance: bestDistance starts at 0, and no distance is
    // below that.
    if (!best || d < bestDistance) {
      best = zone.get();
      bestDistance = d;
    }
  }
  return best;
}

bool ActionPlace::StayFreeCheck(const StayPoint* stay) { return stay && stay->StayFreeCheck(); }

StayPoint* ActionPlace::GetFreeStay() {
  std::vector<StayPoint*> free;
  for (const auto& stay : _stays)
    if (StayFreeCheck(stay.get())) free.push_back(stay.get());
  // Must come before the draw, which would otherwise index an empty vector.
  if (free.empty()) throw std::logic_error(name() + ": GetFreeStay with no free active stay point");
  return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

int ActionPlace::GetActiveStayPointsCount() const {
  int count = 0;
  for (const auto& stay : _stays)
    if (stay && stay->IsActive()) ++count;
  return count;
}

// Not virtual: Update calls this version for the dining room too, not the room's own function of
// the same name.
bool ActionPlace::AllowQueuePop() const {
  for (const auto& stay : _stays)
    if (StayFreeCheck(stay.get())) return true;
  return false;
}

// With 2 points per soldier and 3 waiting the result is 6. QueueCount is virtual, so the dining
// room counts its table's line.
float ActionPlace::GetAcitonQueueAdjustPoint() const {
  return pointPerSoldierInQueue * static_cast<float>(QueueCount());
}

void ActionPlace::ReportSpot(const StayPoint& stay, const std::string& problem) const {
  // The spot's own file wins; the place's file is the fallback.
  const std::string* file = stay.dataFile() ? stay.dataFile() : dataFile();
  if (!file) return;
  std::string path = engine::detail::WriteObjectRef(stay.gameObject()).get<std::string>();
  if (!path.empty() && path.front() == '@') path.erase(0, 1);
  engine::Log::Error(*file + ": " + path + ": " + problem);
}

void ActionPlace::Update() {
  WaitingQueue* queue = _waitingQueue.get();
  // The count is checked first because slot 0 is asked for its state below.
  if (!queue || queue->Count() == 0) return;
  if (!AllowQueuePop()) return;
  if (queue->GetIndexPointState(0) != QueuePoint::PointState::Ready) return;
  queue->Pop(true);
}

}  // namespace garrison::soldiers
