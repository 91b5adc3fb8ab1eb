#pragma once
// Shared pieces of the station tests: a character stand-in that carries a
// stack, stations built in code with their stacks and ring, and counters of
// OnTaken and haptic pulses.
#include <functional>
#include <string>

#include "game/items/interaction_stack.h"
#include "game/items/items_testing.h"
#include "game/world/interaction_zone.h"
#include "platform/input/vibration.h"
#include "platform/physics/collider.h"

namespace garrison::items::testing {

// The least a character needs to use stations.
class FakeCharacter : public engine::Behaviour, public IStackableCharacter {
 public:
  ItemStack* GetItemStack() const override { return stack_.get(); }
  void SetItemStack(ItemStack* stack) override { stack_ = stack; }

 private:
  engine::Ref<ItemStack> stack_;
};

}  // namespace garrison::items::testing

namespace garrison::items {

// Whether a station has a transfer routine recorded for the character
// (ended ones included).
struct InteractionStackTesting {
  static bool HasTransfer(const InteractionStack& station, const IStackableCharacter* character) {
    return station._transferCoroutines.Has(character);
  }
};

}  // namespace garrison::items

namespace garrison::items::testing {

struct StationFixture : StackFixture {
  static constexpr float kRingUp = 2.0f;
  static constexpr float kRingDown = 1.0f;

  engine::AssetRef<ItemSO> doc = std::make_shared<ItemSO>(0, 0.25f);
  BaseItem* docTemplate = MakeTemplate<BaseItem>("Doc", doc);

  struct Character {
    FakeCharacter* character;
    engine::Collider* collider;
    ItemStack* stack;
  };

  // A character tagged `tag` whose stack (capacity `capacity`, marked for
  // haptics) holds `docs` documents and `goodsCount` other goods.
  Character MakeCharacter(const std::string& name, int capacity, int docs, int goodsCount = 0,
                          const std::string& tag = "Player") {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetTag(tag);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    auto* character = go->AddComponent<FakeCharacter>();
    ItemStack* s = MakeStack(name + " Stack", std::make_shared<Stack1DModeSO>(1.0f), capacity);
    s->transform()->SetParent(go->transform(), false);
    s->SetIsTaptic(true);
    character->SetItemStack(s);
    for (int i = 0; i < docs; ++i) s->SimplePush(Spawn(docTemplate));
    for (int i = 0; i < goodsCount; ++i) s->SimplePush(Spawn(goodsTemplate));
    return {character, collider, s};
  }

  // A station of kind S with `stacks` stacks of `capacity` and a ring;
  // `configure` sets its fields before it wakes, as a scene load would.
  template <class S>
  S* MakeStation(const std::string& name, int stacks, int capacity, const std::function<void(S&)>& configure = {}) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    S* station = go->AddComponent<S>();
    for (int i = 0; i < stacks; ++i) {
      ItemStack* s = MakeStack(name + " Stack " + std::to_string(i), std::make_shared<Stack1DModeSO>(1.0f), capacity);
      s->transform()->SetParent(go->transform(), false);
    }
    ring = engine.CreateObject(name + " Ring")->AddComponent<world::InteractionZone>();
    ring->_increasePreset = {kRingUp, 0.1f, engine::tween::Ease::Linear};
    ring->_decreasePreset = {kRingDown, 0.1f, engine::tween::Ease::Linear};
    if constexpr (requires { station->_interactionZone; }) station->_interactionZone = ring;
    if (configure) configure(*station);
    go->SetActive(true);
    if constexpr (std::is_base_of_v<InteractionStack, S>) station->OnTaken.Subscribe([this] { ++taken; });
    return station;
  }

  float RingScale() const { return ring->transform()->localScale().x; }
  std::size_t Pulses() const { return engine::input::Vibration::Get().requests().size(); }

  world::InteractionZone* ring = nullptr;
  int taken = 0;
};

}  // namespace garrison::items::testing
