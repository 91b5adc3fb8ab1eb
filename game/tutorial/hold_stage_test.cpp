/*
 * Checks that a HoldStage completes exactly once, on whichever event its zone returns from
 * FilledEvent(), even while the stage's delay is still running. The fixture builds the zone and
 * the prepared stage, and counts OnStageComplete raises in completions.
 */
#include <gtest/gtest.h>

#include "game/tutorial/tutorial_stages.h"
#include "game/world/hold_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::tutorial {
namespace {

// A kind of zone that hands out a completion event of its own.
class OwnEventZone : public world::HoldZone {
 public:
  engine::Event<>& FilledEvent() override { return own; }
  engine::Event<> own;
};

struct HoldStageTest : ::testing::Test {
  template <class Z>
  HoldStage* StageOn(Z* zone) {
    engine::GameObject* go = engine.CreateObject("Stage");
    // The object stays inactive until zone and delay are filled in, so activation never sees a
    // half-configured stage.
    go->SetActive(false);
    auto* stage = go->AddComponent<HoldStage>();
    stage->zone = zone;
    stage->delay = 5;
    go->SetActive(true);
    stage->OnStageComplete.Subscribe([this](TutorialStage*) { ++completions; });
    stage->PrepareStage();
    return stage;
  }
  template <class Z>
  Z* MakeZone() {
    auto* z = engine.CreateObject("Zone")->AddComponent<Z>();
    z->_holdTime = 1;
    return z;
  }

  engine::LogCapture log;
  engine::Engine engine;
  int completions = 0;
};

TEST_F(HoldStageTest, CompletesOnceOnTheZonesFirstCompletionDuringItsDelayToo) {
  auto* zone = MakeZone<world::HoldZone>();
  HoldStage* stage = StageOn(zone);
  // Only 0.5 of the 5 seconds of delay have passed, so the completion below arrives before any
  // guidance is due.
  engine.RunSeconds(0.5);
  zone->Complete();
  EXPECT_TRUE(stage->IsComplete());
  zone->Complete();
  EXPECT_EQ(completions, 1);
  // CompleteStage detaches from the zone, so the second Complete() had no listener left.
  EXPECT_EQ(zone->OnFilled.SubscriberCount(), 0u);
}

TEST_F(HoldStageTest, ListensToTheEventTheZoneHandsOut) {
  auto* zone = MakeZone<OwnEventZone>();
  HoldStage* stage = StageOn(zone);
  zone->Complete();  // raises the base event, which this kind does not hand out
  EXPECT_FALSE(stage->IsComplete());
  zone->own.Invoke();
  EXPECT_TRUE(stage->IsComplete());
}

}  // namespace
}  // namespace garrison::tutorial
