#pragma once
// A pile of bank notes on the ground next to an activity. Income is paid in
// with AddMoney, which spawns bills at a spot and jumps them onto the pile
// one after another; once the pile is full, a new bill's value goes onto one
// of the bills on top instead (the bill itself lands there and vanishes).
//
// The player collects the pile by walking over it: a touched bill
// (items::Money calls TakeMoney) flies up to the player, follows it for a
// moment and, when it arrives, its value is credited to the coins or the
// gold badges.
//
// A bill taken but not yet credited when the pile goes away (the level
// reloads, the pile is switched off) is credited at once, so no taken money
// is ever lost.
//
// Scene data faults: a pile without a stack, a bill template or a bill type,
// or whose stack has a capacity below 1, is reported when the pile wakes
// ("<object>: <field> ...") and the pile switches itself off; AddMoney on it
// pays nothing.
#include <cstdint>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace engine {
class Transform;
}

namespace garrison::items {
class ItemSO;
class ItemStack;
class Money;
}  // namespace garrison::items

namespace garrison::persistence {
class GameResourcesController;
}

namespace garrison::player {
class Player;
}

namespace garrison::world {

// Which resource a collected bill credits.
enum class ResourseType { Money = 0, GoldMoney = 1 };

class MoneyZone : public engine::Behaviour, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(persistence::GameResourcesController& gameResources, player::Player* player);

  // Pays `count` bills into the pile, spawned at the position of
  // `spawnPosition` now. instantDelay 1 staggers their jumps by
  // _delayBetweenMoney, 0 sends them all at once.
  void AddMoney(int count, engine::Transform* spawnPosition, int instantDelay);
  // A bill of this pile touched by the player: off the pile, into the air
  // towards the player, credited on arrival. Raises OnTaken at once.
  void TakeMoney(items::Money* money);

  // Bills lying on the pile.
  int Count() const;
  // The value of one fresh bill (the bill type's price).
  int DefaultPrice() const;
  // Bills taken and still in the air (not yet credited).
  int InFlightCount() const { return static_cast<int>(_inFlight.size()); }

  // Once per taken bill, when it leaves the pile (before it is credited).
  engine::Event<> OnTaken;

  static void Reflect(engine::TypeBuilder<MoneyZone>& t);
  GARRISON_TYPE_NAME(MoneyZone)

  // Scene data.
  engine::Ref<items::Money> _itemPrefab;
  engine::Ref<items::ItemStack> _itemStack;
  engine::AssetRef<items::ItemSO> _itemReference;
  engine::Vector3 _rotation{0, 0, 0};
  engine::tween::Ease _animationEase = engine::tween::Ease::Linear;
  engine::AnimationCurve _animationCurve;
  float _animationTime = 0;
  float _animationDelay = 0;
  float _scaleModifier = 1;
  float _delayBetweenMoney = 0;
  float _heightOffset = 2.25f;
  ResourseType resType = ResourseType::Money;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // A bill taken and not yet credited.
  struct Flight {
    std::uint64_t ticket = 0;
    engine::Ref<items::Money> bill;
    int value = 0;  // what it carried when taken
  };

  void Merge(items::Money* bill, float delay);
  engine::Routine Approach(std::uint64_t ticket, engine::Ref<items::Money> bill,
                           engine::Ref<engine::Transform> target);
  // Credits the flight's bill and returns it to the pool; a ticket already
  // credited does nothing.
  void Credit(std::uint64_t ticket);
  void AddToResource(int value);
  bool Usable() const;

  persistence::GameResourcesController* _gameResources = nullptr;
  engine::Ref<player::Player> _player;
  std::vector<Flight> _inFlight;
  std::uint64_t _nextTicket = 1;
  bool _sceneDataOk = true;
};

}  // namespace garrison::world

GARRISON_ENUM_NAMES(garrison::world::ResourseType, {"Money", garrison::world::ResourseType::Money},
                    {"GoldMoney", garrison::world::ResourseType::GoldMoney});
