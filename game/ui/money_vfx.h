#pragma once
// A stream of bank notes from the player to this effect's spot, one every
// dropMoneyDelay seconds while it runs (the tank-rebuild pad runs it while
// the player stands there). Notes come from the object pool and go back
// when they land; stopping the stream lets the notes in the air land.
//
// The note flight itself (turn, climb and grow, then drop and shrink) is
// shared with the unlock pads' payment counter: FlyNote.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace garrison::ui {

class MoneyVFX : public engine::Behaviour {
 public:
  // How a note flies.
  struct NoteFlight {
    float animationTime = 0;  // the whole flight of the first note of a wave
    float stunDelay = 0;      // how much shorter the climb is than half the flight
    engine::Vector3 smallScale{0, 0, 0};
  };

  // Flies a note just taken from the pool from 1 unit above `spawnPoint` to
  // `destination`: over D = index * 0.05 + animationTime it turns to a random
  // yaw; after index * 0.1 s it climbs to 2 units above `spawnPoint` plus a
  // random horizontal unit step and grows to its own scale, both over
  // D / 2 - stunDelay (InSine); from D / 2 it drops to `destination` and
  // shrinks back to smallScale over D / 2 (OutSine). `onLanded` runs when the
  // shrink completes (not if the note goes away first).
  static void FlyNote(engine::GameObject* note, const engine::Vector3& spawnPoint, const engine::Vector3& destination,
                      const NoteFlight& flight, int index, std::function<void()> onLanded);

  // Stops the running stream, if any, and starts one from `spawnPoint`.
  void StartAnimation(engine::Transform* spawnPoint);
  // Stops the running stream; notes in the air finish their flights.
  void StopAnimation();
  bool IsStreaming() const { return spawnMoneyRoutine.IsRunning(); }

  static void Reflect(engine::TypeBuilder<MoneyVFX>& t);
  GARRISON_TYPE_NAME(MoneyVFX)

  // Scene data.
  engine::Ref<engine::GameObject> _moneyPrefab;
  float _animationTime = 0;
  float _stunDelay = 0;
  int _maxCountPerIteration = 0;  // kept for the scene files; nothing reads it
  engine::Vector3 _smallScale{0, 0, 0};
  float dropMoneyDelay = 0.05f;

 private:
  engine::Routine SpawnMoney(engine::Ref<engine::Transform> spawnPoint);
  void DropNote(const engine::Vector3& spawnPoint);

  engine::RoutineHandle spawnMoneyRoutine;
};

}  // namespace garrison::ui
