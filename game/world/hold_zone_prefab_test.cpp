// The hold zone prefabs as the game ships them: each loads clean once the
// scene gives it what it needs, with its ring, bar and hint wired.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frame/target_marker.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/waiting_queue.h"
#include "game/world/bell.h"
#include "game/world/hold_zone.h"
#include "game/world/interaction_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/canvas.h"

namespace garrison::world {
namespace {

// One row of the suite below: `name` becomes the test's suffix, `file` is what the asset database
// loads.
struct ZonePrefab {
  const char* name;
  const char* file;
  // Checked both ways: a row with false fails if its prefab does carry a bar, as the exit's row
  // would.
  bool hasBar;
  // Gives the copy what the level scene gives it.
  std::function<void(engine::Engine&, HoldZone*)> wire;
};

class HoldZonePrefab : public ::testing::TestWithParam<ZonePrefab> {};

TEST_P(HoldZonePrefab, LoadsCleanWithItsRingBarAndHintWired) {
  engine::LogCapture log;
  engine::Engine engine;
  auto& db = engine.Service<engine::AssetDatabase>();
  engine::GameObject* root = engine.CreateObject("Level");
  // The copy is made under an inactive root so that it does not wake before `wire` has set the
  // fields it needs; switching the root on further down wakes it fully wired.
  root->SetActive(false);
  engine::GameObject* prefab = db.LoadPrefab(GetParam().file);
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* copy = engine::Instantiate(prefab, root->transform());
  auto* zone = copy->GetComponent<HoldZone>();
  ASSERT_NE(zone, nullptr);
  GetParam().wire(engine, zone);
  // Drops what loading and wiring logged, so the count below covers only the waking and the three
  // frames after it.
  log.Clear();
  root->SetActive(true);
  engine.RunFrames(3);

  // The message after << is evaluated only when the check fails, and then the log has an entry, so
  // front() is not called on an empty log.
  EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Warning), 0u)
      << log.entries().front().message;
  EXPECT_TRUE(zone->FieldsValid());
  auto* trigger = copy->GetComponent<engine::Collider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  ASSERT_NE(zone->_interactionZone.get(), nullptr);
  EXPECT_GT(zone->_holdTime, 0);
  ASSERT_NE(zone->_target.get(), nullptr);
  EXPECT_FALSE(zone->_target->enabled()) << "the hint waits until the zone needs the player";
  // Compares two truths, so a missing bar and an unexpected one both fail; the block below then
  // looks into a bar only where there is one.
  EXPECT_EQ(zone->_progressBar.get() != nullptr, GetParam().hasBar);
  if (soldiers::ActionBar* bar = zone->_progressBar.get()) {
    ASSERT_NE(bar->Fill(), nullptr);
    ASSERT_NE(bar->_restriction.get(), nullptr);
  }
}

// Returns the base type for both kinds. The exit row casts the result back down, which is valid
// only because `exit` was true and an ExitWaitingQueue was added.
soldiers::WaitingQueue* Queue(engine::Engine& engine, bool exit) {
  engine::GameObject* go = engine.CreateObject(exit ? "ExitQueue" : "DocumentsQueue");
  if (!exit) return go->AddComponent<soldiers::WaitingQueue>();
  auto* q = go->AddComponent<soldiers::ExitWaitingQueue>();
  q->_autoPopAmount = 5;  // nobody retires yet
  return q;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HoldZonePrefab,
    ::testing::Values(ZonePrefab{"Bell", "prefabs/world/bell_hold_zone", true,
                                 [](engine::Engine& engine, HoldZone* zone) {
                                   // The cast is unchecked: the row's file has to hold this kind
                                   // of zone, so `file` and the lambda must be changed together.
                                   auto* bell = static_cast<BellHoldZone*>(zone);
                                   bell->_connectedPlace =
                                       engine.CreateObject("Barracks")->AddComponent<soldiers::BarracksActionPlace>();
                                   bell->_bell = engine.CreateObject("Bell")->AddComponent<Bell>();
                                 }},
                      ZonePrefab{"Documents", "prefabs/world/documents_hold_zone", true,
                                 [](engine::Engine& engine, HoldZone* zone) {
                                   auto* documents = static_cast<DocumentsHoldZone*>(zone);
                                   documents->_queue = Queue(engine, false);
                                   // Checked rather than set, because the document prefab has to
                                   // come wired in the shipped zone prefab and not from the level.
                                   EXPECT_NE(documents->_itemPrefab.get(), nullptr);
                                 }},
                      ZonePrefab{"Exit", "prefabs/world/exit_hold_zone", false,
                                 [](engine::Engine& engine, HoldZone* zone) {
                                   auto* exit = static_cast<ExitHoldZone*>(zone);
                                   exit->_queue = static_cast<soldiers::ExitWaitingQueue*>(Queue(engine, true));
                                 }}),
    [](const ::testing::TestParamInfo<ZonePrefab>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garrison::world
