/*
 * Keeps the base supplied with recruits and starts the truck's rides. Construct receives the
 * scene's objects, Awake checks them, and OnEnable starts SpawnLoop, which sends the bus whenever
 * CanSpawn finds room. The bus's callback calls Spawn, which takes a soldier from the pool,
 * initializes it and adds it to _spawnedRecruits. The size of that list is what CanSpawn measures,
 * so a soldier's Despawn calls Remove to make room again.
 */
#include "game/soldiers/soldier_spawner.h"

#include <algorithm>

#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/pool/object_pool.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(SoldierSpawner);

void SoldierSpawner::Reflect(engine::TypeBuilder<SoldierSpawner>& t) {
  t.Field("_soldierPrefabs", &SoldierSpawner::_soldierPrefabs).NotEmpty()
      .Field("_spawnPosition", &SoldierSpawner::_spawnPosition).Required()
      .Field("_spawnAmount", &SoldierSpawner::_spawnAmount)
      .Field("_spawnCoefForEmptyPlace", &SoldierSpawner::_spawnCoefForEmptyPlace)
      .Field("_spawnDelay", &SoldierSpawner::_spawnDelay);
}

void SoldierSpawner::Inject(engine::di::Context& context) { context.Call(this, &SoldierSpawner::Construct); }

void SoldierSpawner::Construct(Bus* bus, MilitaryTruck* truck, std::vector<BaseExit*> exits,
                               std::vector<WaitingQueue*> queues, std::vector<ActionPlace*> actionPlaces,
                               ActionPlacesManager* manager) {
  _bus = bus;
  _truck = truck;
  _exits.assign(exits.begin(), exits.end());
  _queues.assign(queues.begin(), queues.end());
  _actionPlaces.assign(actionPlaces.begin(), actionPlaces.end());
  actionPlacesManager = manager;
}

// Reads what Construct stored, so injection has to come first. Each problem is logged separately,
// and one is enough to clear _sceneDataOk, which stops both the loop's rides and Spawn.
void SoldierSpawner::Awake() {
  auto problem = [this](const char* field, const char* what) {
    engine::Log::Errorf("{}: {} {}", name(), field, what);
    _sceneDataOk = false;
  };
  if (std::none_of(_exits.begin(), _exits.end(), [](const auto& e) { return static_cast<bool>(e); }))
    problem("_exits", "is empty (no BaseExit in the scene); nobody can be spawned");
  if (!_bus) problem("_bus", "is not set");
  if (!actionPlacesManager) problem("actionPlacesManager", "is not set");
}

void SoldierSpawner::OnEnable() {
  // Enabling the spawner again while its loop still runs must not start a second one, which would
  // send the bus twice as often.
  if (!_loop.IsRunning()) _loop = StartRoutine(SpawnLoop());
}

bool SoldierSpawner::CanSpawn() const {
  if (!actionPlacesManager) return false;
  // With a coefficient of 1.5 and 4 stay points the room is 6, so a sixth recruit is admitted and
  // a seventh is not.
  const float room = _spawnCoefForEmptyPlace * static_cast<float>(actionPlacesManager->GetActivityPointCapacity());
  return room > static_cast<float>(_spawnedRecruits.size());
}

BaseExit* SoldierSpawner::GetExit() const {
  if (_exits.empty()) return nullptr;
  return _exits[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_exits.size())))].get();
}

Soldier* SoldierSpawner::GetRandomSoldier() const {
  if (_soldierPrefabs.empty()) return nullptr;
  const auto index = engine::Random::Range(0, static_cast<int>(_soldierPrefabs.size()));
  return _soldierPrefabs[static_cast<std::size_t>(index)].get();
}

void SoldierSpawner::Spawn() {
  // Room is checked again for each recruit: with room for 6, 5 living and a _spawnAmount of 3, the
  // first call spawns and the other two return.
  if (!_sceneDataOk || !FieldsValid() || !CanSpawn()) return;
  BaseExit* exit = GetExit();
  Soldier* templ = GetRandomSoldier();
  if (!exit || !templ) return;
  Soldier* soldier = engine::pool::ObjectPool::Get().Spawn(templ, _spawnPosition->position(),
                                                           engine::IdentityQuaternion(), transform());
  if (!soldier) return;
  std::vector<WaitingQueue*> queues;
  for (const auto& q : _queues) queues.push_back(q.get());
  std::vector<ActionPlace*> places;
  for (const auto& p : _actionPlaces) places.push_back(p.get());
  // The soldier is set up before it joins the list, so its first state is entered while the
  // spawner does not yet count it.
  soldier->Initialize(queues, exit, places, this, actionPlacesManager.get());
  _spawnedRecruits.emplace_back(soldier);
  ++_arrived;
}

// References that have become empty are dropped in the same pass, since they would otherwise still
// take up room in CanSpawn.
void SoldierSpawner::Remove(Soldier* soldier) {
  // The checkout counts the retirees (a recruit leaves the base only by the
  // truck); here the recruit is only forgotten.
  std::erase_if(_spawnedRecruits, [soldier](const auto& s) { return s.get() == soldier || !s; });
}

engine::Routine SoldierSpawner::SpawnLoop() {
  // The bus gets its leave to drive off once, before the first ride, and this loop does not
  // withdraw it.
  if (_bus) _bus->AllowToMoveAway = true;
  for (;;) {
    co_await engine::WaitForSeconds(static_cast<float>(_spawnDelay));
    // A failed check skips this round only; the loop waits another delay and looks again, so room
    // freed later is noticed.
    if (!CanSpawn() || !_bus || !_sceneDataOk) continue;
    IsBusOnRoad = true;
    engine::RoutineHandle ride = _bus->Ride([this] {
      for (int i = 0; i < _spawnAmount; ++i) Spawn();
    });
    // A ride that is already over when Ride returns is not awaited, and the flag drops at once.
    if (ride.IsRunning()) co_await ride;
    IsBusOnRoad = false;
  }
}

engine::Routine SoldierSpawner::ExitCoroutine(std::function<void()> callback) {
  IsTruckOnRoad = true;
  if (_truck) {
    engine::RoutineHandle ride = _truck->Ride(std::move(callback));
    if (ride.IsRunning()) co_await ride;
    // Withdrawn after the ride, so leave given for this one does not carry over to the next.
    _truck->AllowToMoveAway = false;
  }
  IsTruckOnRoad = false;
}

engine::RoutineHandle SoldierSpawner::RideMilitaryTruck(std::function<void()> callback) {
  // The ride runs as the spawner's own routine; the returned handle lets the caller wait for its
  // end.
  return StartRoutine(ExitCoroutine(std::move(callback)));
}

}  // namespace garrison::soldiers
