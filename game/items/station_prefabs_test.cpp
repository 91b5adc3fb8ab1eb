// The station prefabs load, wire up and work without a reported problem.
#include <gtest/gtest.h>

#include <string>

#include "game/items/ammo_placement.h"
#include "game/items/documents_shelf.h"
#include "game/items/item_stack.h"
#include "game/items/storage.h"
#include "game/items/table.h"
#include "game/items/trash.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace garrison::items {
namespace {

class StationPrefab : public ::testing::TestWithParam<std::string> {
 protected:
  // Declared before the engine, so it is constructed first and destroyed last and exists for the
  // engine's whole lifetime.
  engine::LogCapture log;
  engine::Engine engine;

  engine::GameObject* Place(const std::string& prefab) {
    engine::GameObject* templ = engine.Service<engine::AssetDatabase>().LoadPrefab(prefab);
    return engine::Instantiate(templ);
  }
};

// Two frames run before the log is read, so problems reported while the station wakes and starts
// are counted. On failure the first captured entry is printed, whatever its kind.
TEST_P(StationPrefab, LoadsWithoutProblems) {
  engine::GameObject* station = Place(GetParam());
  engine.RunFrames(2);
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << (log.entries().empty() ? "" : log.entries().front().message);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stations, StationPrefab,
                         ::testing::Values("prefabs/stations/storage", "prefabs/stations/table",
                                           "prefabs/stations/ammunition_rack", "prefabs/stations/trash_bin",
                                           "prefabs/stations/documents_shelf"),
                         [](const auto& info) {
                           // Keeps what follows the last slash and drops underscores, since a
                           // slash is not allowed in a googletest parameter name:
                           // "prefabs/stations/ammunition_rack" becomes "ammunitionrack".
                           std::string n = info.param.substr(info.param.rfind('/') + 1);
                           std::erase(n, '_');
                           return n;
                         });

// Uses the parameterized fixture through TEST_F, so it runs once and must not call GetParam(),
// which has no value here.
TEST_F(StationPrefab, TheStorageIsFullAndTheTableHasItsQueue) {
  auto* storage = Place("prefabs/stations/storage")->GetComponent<Storage>();
  auto* table = Place("prefabs/stations/table")->GetComponent<Table>();
  // The storage fills its stacks in Start, so a frame has to pass before they can be expected to
  // be full.
  engine.Frame();
  ASSERT_EQ(storage->Stacks().size(), 1u);
  EXPECT_TRUE(storage->Stacks().front()->IsFull());
  EXPECT_EQ(storage->ReferenceItem(), table->_referenceItem.get());  // uniforms from one to the other
  ASSERT_NE(table->Queue(), nullptr);
  EXPECT_EQ(table->Queue()->gameObject()->transform()->parent(), table->transform());
}

// Each drawer carries its stack, so a filed document slides with its drawer.
TEST_F(StationPrefab, EveryShelfStackSitsInItsDrawer) {
  auto* shelf = Place("prefabs/stations/documents_shelf")->GetComponent<DocumentsShelf>();
  engine.Frame();
  // Both sizes are asserted, not just expected, because the loop below indexes both lists up to 2.
  // Stack k must belong to shelf k, so the order of the two lists matters.
  ASSERT_EQ(shelf->Stacks().size(), 3u);
  ASSERT_EQ(shelf->_shelves.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(shelf->Stacks()[k]->transform()->parent(), shelf->_shelves[k].get()) << k;
}

}  // namespace
}  // namespace garrison::items
