/*
 * Checks the relay by calling its contact callbacks directly, without a physics step. A
 * parameterised test runs one enter and one exit per layer and mask pair and compares the recorded
 * events, and a separate test counts the events for two colliders on one object.
 */
#include "game/world/trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace garrison::world {
namespace {

struct LayerCase {
  std::string name;
  int layer;
  std::int32_t mask;
  bool relayed;
};

class TriggerRelay : public ::testing::TestWithParam<LayerCase> {
 protected:
  engine::Engine engine;
  // Built from the engine member, which therefore has to be declared first.
  Trigger* trigger = engine.CreateObject("pad")->AddComponent<Trigger>();
  std::vector<std::string> seen;

  engine::Collider* Visitor(int layer) {
    engine::GameObject* g = engine.CreateObject("visitor");
    g->SetLayer(layer);
    auto* c = g->AddComponent<engine::SphereCollider>();
    return c;
  }
};

TEST_P(TriggerRelay, RelaysEnterAndExitOnlyForLayersInTheMask) {
  const LayerCase& c = GetParam();
  trigger->interactionLayer = engine::physics::LayerMask(c.mask);
  trigger->OnInteractionEnter.Subscribe([&](engine::Collider* o) { seen.push_back("enter " + o->name()); });
  trigger->OnInteractionExit.Subscribe([&](engine::Collider* o) { seen.push_back("exit " + o->name()); });

  engine::Collider* visitor = Visitor(c.layer);
  trigger->OnTriggerEnter(visitor);
  trigger->OnTriggerExit(visitor);

  // The whole list is compared, so a missing, doubled or swapped event fails too.
  if (c.relayed)
    EXPECT_EQ(seen, (std::vector<std::string>{"enter visitor", "exit visitor"}));
  else
    EXPECT_TRUE(seen.empty());
}

// 1 << 3 sets only bit 3, so layer 3 passes and layer 4 does not; mask 1 sets bit 0, which is
// layer 0.
INSTANTIATE_TEST_SUITE_P(
    Layers, TriggerRelay,
    ::testing::Values(LayerCase{"InMask", 3, 1 << 3, true}, LayerCase{"OutsideMask", 4, 1 << 3, false},
                      LayerCase{"EmptyMask", 0, 0, false}, LayerCase{"DefaultLayer", 0, 1, true},
                      // The shared layer test reads the mask as a signed number: layer 31 never counts.
                      LayerCase{"TopLayerNeverCounts", 31, -1, false}),
    [](const auto& info) { return info.param.name; });

TEST(TriggerRelayContacts, TwoCollidersOfOneCharacterGiveTwoEventsAndNoSubscriberIsHarmless) {
  engine::Engine engine;
  auto* trigger = engine.CreateObject("pad")->AddComponent<Trigger>();
  trigger->interactionLayer = engine::physics::LayerMask::Of(0);
  engine::GameObject* character = engine.CreateObject("character");
  auto* body = character->AddComponent<engine::CapsuleCollider>();
  auto* feet = character->AddComponent<engine::SphereCollider>();

  // This contact is lost rather than kept for later subscribers, so the count below ends at 2, not
  // 3.
  trigger->OnTriggerEnter(body);  // nobody listens yet

  int enters = 0;
  trigger->OnInteractionEnter.Subscribe([&](engine::Collider*) { ++enters; });
  trigger->OnTriggerEnter(body);
  trigger->OnTriggerEnter(feet);
  EXPECT_EQ(enters, 2);
}

}  // namespace
}  // namespace garrison::world
