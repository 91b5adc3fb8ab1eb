// A scripted player on the real level: walk to the uniform storage, pick up,
// walk to the uniform table, hand over. Runs the whole boot headless.
#include <gtest/gtest.h>

#include <fstream>

#include "game/frame/bootstrap.h"
#include "game/items/interaction_stack.h"
#include "game/items/item_stack.h"
#include "game/player/player.h"
#include "platform/engine/log.h"
#include "platform/input/scripted_input.h"
#include "platform/input/vibration.h"
#include "platform/storage/temp_folder.h"

namespace garrison::player {
namespace {

// Covers the whole carrying path in one run: scripted input moves the player, the storage fills
// the stack, the table empties it, and vibration and the log are checked along the way.
TEST(CarryEndToEnd, AScriptedPlayerCarriesUniformsFromTheStorageToTheTable) {
  engine::LogCapture log;
  engine::storage::TempFolder data;
  const std::string script = data.path() + "/walk.jsonl";
  // One JSON object per line; t is the time in seconds at which the walk begins.
  std::ofstream(script) << R"({"t": 1.0, "walk_to": "UniformStorage", "radius": 0.4})" "\n"
                        << R"({"t": 7.0, "walk_to": "UniformTable", "radius": 0.4})" "\n";

  engine::Engine engine;
  frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
  auto timeline = engine::input::LoadTimeline(script);
  ASSERT_TRUE(timeline.ok());
  engine.Service<engine::input::ScriptedInput>().Play(std::move(timeline));

  // Stops before the second walk at 7.0 s, so the stack is read while it is full and at rest.
  engine.RunSeconds(6.5);  // at the storage, standing still
  auto* player = engine.FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  items::ItemStack* carried = player->GetItemStack();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->Count(), carried->Capacity()) << "the storage fills the player's stack";
  const auto pulsesAtStorage = engine.Service<engine::input::Vibration>().requests().size();
  EXPECT_GT(pulsesAtStorage, 0u);

  auto* table = engine.Find("UniformTable");
  ASSERT_NE(table, nullptr);
  auto* station = table->GetComponent<items::InteractionStack>();
  ASSERT_NE(station, nullptr);
  int taken = 0;
  // Subscribed before the player sets off for the table, so every item handed over there is
  // counted.
  station->OnTaken.Subscribe([&] { ++taken; });
  const int carriedBefore = carried->Count();

  // Runs to 14.5 s, which leaves 7.5 s for the second walk and the handover.
  engine.RunSeconds(8);
  EXPECT_EQ(carried->Count(), 0) << "everything handed over";
  int onTable = 0;
  // The table may spread the items over several stacks, so their counts are summed.
  for (auto* s : station->Stacks()) onTable += s->Count();
  EXPECT_EQ(onTable, carriedBefore);
  EXPECT_EQ(taken, carriedBefore);
  // The list of requests only has to grow here; the number of pulses per item is left open.
  EXPECT_GT(engine.Service<engine::input::Vibration>().requests().size(), pulsesAtStorage);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

}  // namespace
}  // namespace garrison::player
