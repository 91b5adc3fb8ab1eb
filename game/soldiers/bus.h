#pragma once
// A vehicle that drives along three way points (start, stop, end): it
// accelerates along a speed curve, halts on the road for the player and for
// traffic in its trigger, brakes into its stop (not halting), waits there
// until it may leave, and drives off to the end, where its trigger goes off.
// It keeps its orientation and moves in straight lines.
//
// The halting count: a collider tagged "Player" or "Traffic" entering the
// trigger halts the vehicle and counts up; one leaving counts down, and at 0
// the vehicle may move again. Switching the trigger off at the end of a ride
// raises no exits, so the count is zeroed there; it never goes below 0.
//
// Scene data faults, reported when the vehicle wakes naming object and field
// (such a vehicle refuses to ride): not exactly 3 way points,
// _fullSpeedAcelerationTime or _moveSpeed not above 0 (declared checks), a
// _speedCurve not above 0 at 0 (braking would never reach the stop).
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace engine::particles {
class ParticleSystem;
}

namespace garrison::soldiers {

class Bus : public engine::Behaviour {
 public:
  Bus();

  // Starts a ride over (stopping whatever the vehicle was doing) and returns
  // it, so the caller can wait for its end. `beforeRideOutCallback` runs at
  // the stop once the vehicle may leave. Broken scene data: no ride (an
  // empty handle).
  engine::RoutineHandle Ride(std::function<void()> beforeRideOutCallback);

  bool AllowToMoveAway = true;
  bool BusOnStation = false;
  // Raised at the stop.
  engine::Event<> OnCarArrrive;

  // Run-time state, for tests and the summary.
  bool CanMove() const { return _canMove; }
  int HaltingCount() const { return _haltingCount; }
  float SpeedFactor() const { return _speedFactor; }
  bool SceneDataOk() const { return _sceneDataOk; }

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<Bus>& t);
  GARRISON_TYPE_NAME(Bus)

  // Scene data.
  engine::Ref<engine::Transform> _wheels;
  engine::Ref<engine::Collider> _collider;
  std::vector<engine::Ref<engine::Transform>> _wayPoints;
  float _stayTime = 0;
  float _wheelSpeed = 0;
  float _moveSpeed = 0;
  float _fullSpeedAcelerationTime = 0;
  engine::AnimationCurve _speedCurve;
  engine::Vector3 _stoppingDistance{0, 0, 0};
  engine::Ref<engine::particles::ParticleSystem> _particles;
  engine::Vector3 _rotation{-1440, 0, 0};

 protected:
  void Awake() override;

 private:
  engine::Routine RideRoutine(std::function<void()> beforeRideOutCallback);
  void AccelerationStep(const engine::Vector3& target);
  void BrakingStep(const engine::Vector3& target);
  void MoveTowards(const engine::Vector3& target);
  void TurnWheels();
  void SetParticles(bool playing);
  static bool Halts(const engine::Collider* other);

  bool _canMove = true;
  float _rideTime = 0;
  engine::Ref<engine::Transform> _target;
  float _speedFactor = 0;
  int _haltingCount = 0;
  bool _sceneDataOk = true;
};

// A bus that also marks where retirees walk to and vanish. It may not leave
// its stop until it is allowed to (from the start and after each ride).
class MilitaryTruck : public Bus {
 public:
  MilitaryTruck() { AllowToMoveAway = false; }

  static void Reflect(engine::TypeBuilder<MilitaryTruck>& t) {
    t.Base<Bus>().Field("SoldierDespawnPoint", &MilitaryTruck::SoldierDespawnPoint);
  }
  GARRISON_TYPE_NAME(MilitaryTruck)

  engine::Ref<engine::Transform> SoldierDespawnPoint;
};

// Marks a way out of the base; every soldier is given one.
class BaseExit : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<BaseExit>&) {}
  GARRISON_TYPE_NAME(BaseExit)
};

}  // namespace garrison::soldiers
