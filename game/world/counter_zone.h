#pragma once
// The paying half of an unlock pad. While the player stands still on the
// pad, bank notes fly from the player onto it in waves, each wave's notes
// worth a little more than the last; every note that lands charges the
// player's coins and adds to the amount paid. When the price is reached the
// counter raises OnFilled. The label shows what is still to pay.
//
// The pad owner calls Initialize with the price and the amount already paid
// (from the save) and stores every new paid amount it hears through
// OnChanged.
//
// Money kept honest:
// - A payment loop's budget leaves out what is already in the air: the
//   notes flying to this pad count against what is left to pay, and the
//   notes flying to any pad count against the player's coins, so stepping
//   off one pad with notes in the air and onto another never spends the same
//   coins twice.
// - A landing never pays more than is left to pay nor more coins than the
//   player has: coins never go below 0, and a building is never given away.
// - OnFilled is raised once per counter, by the landing that reaches the price.
//
// Scene data faults: no note template or a per-wave cap below 1 is reported
// when the counter wakes ("<object>: <field> ...") and the counter then
// takes no payments; a missing ring, label or icon is reported and skipped.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class Transform;
namespace particles {
class ParticleSystem;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace garrison::persistence {
class GameResourcesController;
}

namespace garrison::player {
class Player;
}

namespace garrison::world {

class InteractionZone;

// Coins of the notes in the air, per purse, over every pad of one engine (a
// service of the engine: engine.Service<CoinsInTheAir>()).
class CoinsInTheAir {
 public:
  explicit CoinsInTheAir(engine::Engine&) {}
  int Coins(const persistence::GameResourcesController& purse) const;
  void Add(const persistence::GameResourcesController& purse, int coins);

 private:
  std::unordered_map<const persistence::GameResourcesController*, int> tally_;
};

class CounterZone : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(persistence::GameResourcesController& gameResources);

  // Price := count, paid := currentCount; raises OnChanged(currentCount) and
  // refreshes the label.
  void Initialize(int count, int currentCount);

  // max(0, price - paid).
  int LeftToFull() const;
  bool CheckFillingComplete() const { return LeftToFull() <= 0; }
  // The price.
  int Count() const { return _totalCount; }
  // The paid amount; setting it raises OnChanged with the new value.
  int CurrentCount() const { return _currentCount; }
  void SetCurrentCount(int value);

  // One pulse of the pad's ring.
  void MakeImpulse();
  // Replaces the label's icon sprite.
  void SetIcon(const std::string& sprite);

  // Coins of the notes flying to this pad now (charged when they land).
  int CoinsInFlight() const { return _inFlight; }
  // Coins of the notes flying to every pad of the running engine paid from
  // `resources`.
  static int CoinsInFlight(const persistence::GameResourcesController& resources);

  // The new paid amount.
  engine::Event<int> OnChanged;
  // The price is paid (once per counter).
  engine::Event<> OnFilled;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<CounterZone>& t);
  GARRISON_TYPE_NAME(CounterZone)

  // Scene data.
  int _totalCount = 0;
  float _fillDelay = 0;
  float _accelerationMultiplier = 1;
  int _maxCountPerIteration = 0;
  std::string _spriteFormat = " <sprite=0>";
  engine::Ref<engine::GameObject> _moneyPrefab;
  engine::Ref<InteractionZone> _interactionZone;
  engine::Ref<engine::ui::Text> _countText;
  engine::Ref<engine::ui::Image> _icon;
  std::vector<engine::Ref<engine::particles::ParticleSystem>> _vfx;
  int _vfxEmitCount = 1;
  float _animationTime = 0;
  float _stunDelay = 0;
  engine::Vector3 _smallScale{0, 0, 0};

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine FillCoroutine(engine::Ref<engine::Transform> spawnPoint);
  void FlyNote(int value, int index, const engine::Vector3& spawnPoint);
  void Land(int value);
  void RefreshLabel();
  bool PlayerIsMoving() const;
  void AddInFlight(int value);

  int _currentCount = 0;
  persistence::GameResourcesController* _gameResources = nullptr;
  engine::Ref<player::Player> _player;
  bool _isPlayerInZone = false;
  int _left = 0;
  engine::RoutineHandle _fillCoroutine;
  bool _hasFillCoroutine = false;
  int _inFlight = 0;
  CoinsInTheAir* _tally = nullptr;
  bool _filledRaised = false;
  bool _sceneDataOk = true;
};

}  // namespace garrison::world
