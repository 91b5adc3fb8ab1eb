#pragma once
// Brings recruits by bus and runs the truck's rides.
//
// The bus loop: one spawn delay after the spawner starts, and every spawn
// delay after that, if the base has room (_spawnCoefForEmptyPlace × the
// places' active stay points > living recruits) the bus rides; at its stop
// it unloads _spawnAmount recruits, each re-checking the room, and the loop
// waits for the ride's end before it checks again.
//
// Scene data faults, reported when the spawner wakes naming object and
// field: no soldier template, no exit (from the container). Such a spawner
// spawns nobody.
#include <functional>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Transform;
}

namespace garrison::soldiers {

class ActionPlace;
class ActionPlacesManager;
class BaseExit;
class Bus;
class MilitaryTruck;
class Soldier;
class WaitingQueue;

class SoldierSpawner : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(Bus* bus, MilitaryTruck* truck, std::vector<BaseExit*> exits, std::vector<WaitingQueue*> queues,
                 std::vector<ActionPlace*> actionPlaces, ActionPlacesManager* manager);

  bool CanSpawn() const;
  void Spawn();
  BaseExit* GetExit() const;
  Soldier* GetRandomSoldier() const;
  // A recruit leaving for good.
  void Remove(Soldier* soldier);

  // One truck ride: on the road until the ride ends, and the truck may not
  // leave its next stop until it is allowed to again.
  engine::Routine ExitCoroutine(std::function<void()> callback);
  engine::RoutineHandle RideMilitaryTruck(std::function<void()> callback);

  MilitaryTruck* Truck() const { return _truck.get(); }
  Bus* GetBus() const { return _bus.get(); }
  const std::vector<engine::Ref<Soldier>>& SpawnedRecruits() const { return _spawnedRecruits; }
  // Brought by bus so far.
  int ArrivedCount() const { return _arrived; }

  bool IsBusOnRoad = false;
  bool IsTruckOnRoad = false;

  static void Reflect(engine::TypeBuilder<SoldierSpawner>& t);
  GARRISON_TYPE_NAME(SoldierSpawner)

  // Scene data.
  std::vector<engine::Ref<Soldier>> _soldierPrefabs;
  engine::Ref<engine::Transform> _spawnPosition;
  int _spawnAmount = 1;
  float _spawnCoefForEmptyPlace = 1.5f;
  int _spawnDelay = 0;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine SpawnLoop();

  engine::Ref<Bus> _bus;
  engine::Ref<MilitaryTruck> _truck;
  std::vector<engine::Ref<BaseExit>> _exits;
  std::vector<engine::Ref<WaitingQueue>> _queues;
  std::vector<engine::Ref<ActionPlace>> _actionPlaces;
  engine::Ref<ActionPlacesManager> actionPlacesManager;
  std::vector<engine::Ref<Soldier>> _spawnedRecruits;
  int _arrived = 0;
  bool _sceneDataOk = true;
  engine::RoutineHandle _loop;
};

}  // namespace garrison::soldiers
