/*
 * Drives a vehicle through one ride as a coroutine that moves its transform a little each frame.
 * Ride checks the scene data and starts RideRoutine, which approaches the stop, brakes, waits for
 * permission and leaves. The driving phases share _rideTime, a position on the speed curve that
 * acceleration winds up and braking winds down. Trigger callbacks steer the routine only through
 * _canMove, which the approach and the departure read every frame and braking does not.
 */
#include "game/soldiers/bus.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(Bus);
GARRISON_REGISTER_COMPONENT(MilitaryTruck);
GARRISON_REGISTER_COMPONENT(BaseExit);

namespace {
// A squared distance, so arrival means within about 1e-5 units. So tight a bound works because
// engine::MoveTowards lands on the target instead of overshooting it.
constexpr float kArrived = 1e-10f;

bool At(const engine::Vector3& a, const engine::Vector3& b) { return engine::SqrMagnitude(a - b) < kArrived; }
}  // namespace

Bus::Bus() = default;

void Bus::Reflect(engine::TypeBuilder<Bus>& t) {
  // The two Positive checks guard the ride's arithmetic: _fullSpeedAcelerationTime is a divisor,
  // and with a _moveSpeed of 0 no driving loop would reach its target. Ride tests them through
  // FieldsValid.
  t.Field("_wheels", &Bus::_wheels)
      .Field("_collider", &Bus::_collider)
      .Field("_wayPoints", &Bus::_wayPoints)
      .Field("_stayTime", &Bus::_stayTime)
      .Field("_wheelSpeed", &Bus::_wheelSpeed)
      .Field("_moveSpeed", &Bus::_moveSpeed).Positive()
      .Field("_fullSpeedAcelerationTime", &Bus::_fullSpeedAcelerationTime).Positive()
      .Field("_speedCurve", &Bus::_speedCurve)
      .Field("_stoppingDistance", &Bus::_stoppingDistance)
      .Field("_particles", &Bus::_particles)
      .Field("_rotation", &Bus::_rotation);
}

void Bus::Awake() {
  // Logs and carries on, so one wake-up can report both faults; the cleared flag makes Ride
  // refuse.
  auto problem = [this](const char* field, const std::string& what) {
    engine::Log::Errorf("{}: {} {}", name(), field, what);
    _sceneDataOk = false;
  };
  bool allSet = _wayPoints.size() == 3;
  for (const auto& p : _wayPoints) allSet = allSet && static_cast<bool>(p);
  if (!allSet) problem("_wayPoints", fmt::format("must hold 3 way points (start, stop, end), has {} set", std::count_if(_wayPoints.begin(), _wayPoints.end(), [](const auto& p) { return static_cast<bool>(p); })));
  // Written as a negated comparison so that a NaN from the curve is rejected too.
  if (!(_speedCurve.Evaluate(0) > 0))
    problem("_speedCurve", fmt::format("must be above 0 at 0 (got {}), or braking never reaches the stop",
                                       _speedCurve.Evaluate(0)));
}

bool Bus::Halts(const engine::Collider* other) {
  return other && (other->CompareTag("Player") || other->CompareTag("Traffic"));
}

void Bus::OnTriggerEnter(engine::Collider* other) {
  if (!Halts(other)) return;
  _canMove = false;
  // Counts colliders, not just presence: with two inside, the first exit leaves 1 and the vehicle
  // stays halted until the second.
  ++_haltingCount;
}

void Bus::OnTriggerExit(engine::Collider* other) {
  if (!Halts(other) || _haltingCount == 0) return;
  if (--_haltingCount == 0) _canMove = true;
}

engine::RoutineHandle Bus::Ride(std::function<void()> beforeRideOutCallback) {
  if (!_sceneDataOk || !FieldsValid()) {
    engine::Log::Errorf("{}: cannot ride with broken scene data", name());
    return {};
  }
  // Two ride routines, or a tween left on the transform, would otherwise compete over the
  // position.
  StopAllRoutines();
  engine::tween::KillTweensOf(transform());
  return StartRoutine(RideRoutine(std::move(beforeRideOutCallback)));
}

void Bus::SetParticles(bool playing) {
  if (!_particles) return;
  if (playing)
    _particles->Play();
  else
    _particles->Stop();
}

engine::Routine Bus::RideRoutine(std::function<void()> beforeRideOutCallback) {
  // 1. Reset.
  transform()->SetPosition(_wayPoints[0]->position());
  _canMove = true;
  SetParticles(true);
  _rideTime = 0;
  _speedFactor = 0;
  _target = _wayPoints[1];
  // The end of the previous ride switched the trigger off.
  if (_collider) _collider->SetEnabled(true);

  // 2. Approach the stop, halting for whoever stands in the way.
  while (!At(transform()->position(), _wayPoints[1]->position())) {
    if (_canMove)
      AccelerationStep(_wayPoints[1]->position());
    else
      _rideTime = 0;
    co_await engine::NextFrame();
  }
  // 3. Brake into the stop; nothing halts this.
  const engine::Vector3 stop = _wayPoints[1]->position() + _stoppingDistance;
  // Braking starts at the way point and ends at the offset beyond it, continuing from the
  // _rideTime the approach left. With a zero offset the loop is skipped and the vehicle stops at
  // once.
  while (!At(transform()->position(), stop)) {
    BrakingStep(stop);
    co_await engine::NextFrame();
  }
  // 4. Arrival.
  BusOnStation = true;
  _target = _wayPoints[2];
  _rideTime = 0;
  _speedFactor = 0;
  SetParticles(false);
  if (_wheels)
    for (engine::Transform* wheel : _wheels->children()) engine::tween::KillTweensOf(wheel);
  // Raised after BusOnStation is set and before permission is first tested, so a listener that
  // sets AllowToMoveAway lets the ride go on without waiting a frame.
  OnCarArrrive.Invoke();

  // 5. Wait for permission, then stay a while.
  while (!AllowToMoveAway) co_await engine::NextFrame();
  if (beforeRideOutCallback) beforeRideOutCallback();
  co_await engine::WaitForSeconds(_stayTime);

  // 6. Departure ignores whoever halted the vehicle.
  BusOnStation = false;
  // The count is left alone, so later exits still balance; a new entry while leaving halts the
  // vehicle again.
  _canMove = true;
  SetParticles(true);

  // 7. Leave.
  while (!At(transform()->position(), _wayPoints[2]->position())) {
    if (_canMove)
      AccelerationStep(_wayPoints[2]->position());
    else
      _rideTime = 0;
    co_await engine::NextFrame();
  }
  if (_collider) _collider->SetEnabled(false);
  // The trigger going off raises no exits: whoever stood in it is forgotten.
  _haltingCount = 0;
  _canMove = true;
  SetParticles(false);
}

void Bus::AccelerationStep(const engine::Vector3& target) {
  // With a full time of 2 s, 0.5 s of driving reads the curve at 0.25; from 2 s on it reads 1.
  _rideTime = std::min(_rideTime + engine::Time::deltaTime(), _fullSpeedAcelerationTime);
  _speedFactor = _speedCurve.Evaluate(_rideTime / _fullSpeedAcelerationTime);
  MoveTowards(target);
}

void Bus::BrakingStep(const engine::Vector3& target) {
  // Once this reaches 0 the speed stays at the curve's value at 0, which must carry the vehicle
  // the rest of the way.
  _rideTime = std::max(_rideTime - engine::Time::deltaTime(), 0.0f);
  _speedFactor = _speedCurve.Evaluate(_rideTime / _fullSpeedAcelerationTime);
  MoveTowards(target);
}

void Bus::MoveTowards(const engine::Vector3& target) {
  const float step = engine::Time::deltaTime() * _moveSpeed * _speedFactor;
  // A curve dipping below 0 makes the vehicle stand still instead of backing away from its target.
  transform()->SetPosition(engine::MoveTowards(transform()->position(), target, std::max(step, 0.0f)));
  TurnWheels();
}

void Bus::TurnWheels() {
  if (!_wheels) return;
  // The share of _rotation turned this frame, at most all of it: 0.02 s at factor 1 and
  // _wheelSpeed 5 gives 0.1, or -144 degrees about x with the default _rotation.
  const float t = engine::Clamp01(engine::Time::deltaTime() * _speedFactor * _wheelSpeed);
  for (engine::Transform* wheel : _wheels->children())
    wheel->SetLocalRotation(wheel->localRotation() * engine::EulerToQuaternion(_rotation * t));
}

}  // namespace garrison::soldiers
