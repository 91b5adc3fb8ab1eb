// The item types, templates and stack presets under assets/, and stacks
// loaded from scene data that the code could not use.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/items/base_item.h"
#include "game/items/fuel_stack_item.h"
#include "game/items/gun_item.h"
#include "game/items/item_so.h"
#include "game/items/item_stack.h"
#include "game/items/money.h"
#include "game/items/stack_mode.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/storage/temp_folder.h"

namespace garrison::items {
namespace {

// One row per item under assets/. The same name must exist as both the type asset and the prefab,
// because the test builds both paths from it.
struct ShippedItem {
  const char* name;  // items/<name> and prefabs/items/<name>
  // Chooses the branch of the test: money needs a Money component, a positive price and a trigger,
  // while the other goods must have no collider.
  bool isMoney;
};

class ShippedItemTest : public ::testing::TestWithParam<ShippedItem> {
 protected:
  // Declared before the engine, so it is built first and also captures errors logged while the
  // engine starts. The db reference comes last because it is taken from the engine.
  engine::LogCapture log;
  engine::Engine engine;
  engine::AssetDatabase& db = engine.Service<engine::AssetDatabase>();
};

// Loads the type asset, then spawns a copy of the prefab through the pool, and checks that the two
// belong together and that nothing logged an error on the way.
TEST_P(ShippedItemTest, TemplateCarriesItsTypeAndSpawnsCleanly) {
  const std::string name = GetParam().name;
  auto type = db.Load<ItemSO>("items/" + name);
  EXPECT_GT(type->Height(), 0.0f);
  EXPECT_FALSE(type->Icon().empty());

  engine::GameObject* templ = db.LoadPrefab("prefabs/items/" + name);
  engine::GameObject* copy = engine::pool::Spawn(templ, {0, 0, 0}, engine::IdentityQuaternion());
  auto* item = copy->GetComponent<IStackItem>();
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(item, nullptr);
  // Compares addresses: the prefab must refer to the very asset loaded above, and one with equal
  // values would not pass.
  EXPECT_EQ(item->ReferenceType(), type.get());
  if (GetParam().isMoney) {
    auto* money = copy->GetComponent<Money>();
    ASSERT_NE(money, nullptr);
    EXPECT_GT(type->Price(), 0);
    // A freshly spawned note must already carry its type's price, before any code has set another
    // one.
    EXPECT_EQ(money->GetPrice(), type->Price());
    ASSERT_NE(money->trigger(), nullptr);
    EXPECT_TRUE(money->trigger()->isTrigger());
  } else {
    // Carried goods have no colliders: on a character's back they would block it.
    EXPECT_EQ(copy->GetComponentInChildren<engine::Collider>(true), nullptr);
  }
  // Checked last, so that errors from loading, spawning and the component lookups all count.
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// The last argument turns the row's name into the test's suffix, which GoogleTest limits to
// letters, digits and underscores. A new item is covered only once it has a row here.
INSTANTIATE_TEST_SUITE_P(Assets, ShippedItemTest,
                         ::testing::Values(ShippedItem{"bank_note", true}, ShippedItem{"fuel", false},
                                           ShippedItem{"gun", false}, ShippedItem{"documents", false},
                                           ShippedItem{"uniform", false}, ShippedItem{"ammunition", false},
                                           ShippedItem{"food", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each preset is loaded through its base type and then cast down, since the concrete class comes
// from the data. A preset with the wrong type gives a null cast and fails.
TEST(ShippedStackPresets, LoadAsTheirLayoutsAndJumps) {
  engine::LogCapture log;
  engine::Engine engine;
  auto& db = engine.Service<engine::AssetDatabase>();
  EXPECT_NE(std::dynamic_pointer_cast<const Stack1DModeSO>(db.Load<StackModeSO>("items/stacks/column")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<const Stack1DPlayerModeSO>(db.Load<StackModeSO>("items/stacks/player_column")),
            nullptr);
  for (const char* grid : {"items/stacks/grid_3x3", "items/stacks/money_grid"}) {
    auto mode = db.Load<StackModeSO>(grid);
    EXPECT_NE(std::dynamic_pointer_cast<const Stack2DModeSO>(mode), nullptr) << grid;
    // An empty Problem() is how a layout says that its data is usable; ItemStack::Awake relies on
    // the same answer.
    EXPECT_EQ(mode->Problem(), "") << grid;
  }
  auto jump = db.Load<StackAnimationSO>("items/stacks/jump");
  EXPECT_FLOAT_EQ(jump->Strength(), 1.0f);
  EXPECT_FLOAT_EQ(jump->Duration(), 0.5f);
  EXPECT_EQ(jump->Ease(), engine::tween::Ease::Linear);
  // Only a positive duration is required here, so this preset can be retuned without touching the
  // test.
  EXPECT_GT(db.Load<StackAnimationSO>("items/stacks/quick_jump")->Duration(), 0.0f);
}

// A stack whose scene data the code cannot use says so when it is loaded,
// naming the object and the field, and then lays items without failing.
struct BadStackCase {
  const char* name;
  const char* mode;    // JSON of assets/modes/bad.json, or null for no layout
  bool preset;         // a jump preset is set
  // Text that the logged error must contain, starting with the name of the scene object.
  const char* message;
};

class BadStackDataTest : public ::testing::TestWithParam<BadStackCase> {
 protected:
  // Creates the parent folder first, because an ofstream does not make missing directories and
  // "modes/bad.json" lies in one. The temporary stream is closed at the end of its statement, so
  // the file is complete before anything loads it.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(file)).parent_path());
    std::ofstream(folder.File(file)) << text;
  }

  // Declared before the engine, so the folder outlives it on teardown.
  engine::storage::TempFolder folder;
  engine::LogCapture log;
  engine::Engine engine;
};

TEST_P(BadStackDataTest, IsReportedAtLoadAndStaysHarmless) {
  const BadStackCase& c = GetParam();
  auto& db = engine.Service<engine::AssetDatabase>();
  db.SetRoot(folder.path());
  // Without a layout the file is only a placeholder: pile.json then holds null and never refers to
  // it.
  Write("modes/bad.json", c.mode ? c.mode : "{}");
  Write("jump.json", R"({"type": "StackAnimationSO", "fields": {"_duration": 0.2}})");
  Write("goods.json", R"({"type": "ItemSO", "fields": {"_price": 0, "_height": 0.2}})");
  Write("crate.json", R"({"name": "Crate", "components": [{"type": "BaseItem", "fields": {"_referenceType": "goods"}}]})");
  // A null field must be written as a bare null and a reference as a quoted asset name, so the
  // quotes belong to the inserted text.
  Write("pile.json", std::string(R"({"name": "Pile", "components": [{"type": "ItemStack", "fields": {)") +
                         R"("_stackMode": )" + (c.mode ? R"("modes/bad")" : "null") + R"(, "_capacity": 4, )" +
                         R"("_stackAnimationPreset": )" + (c.preset ? R"("jump")" : "null") + "}}]}");

  // Instantiating the pile runs Awake, so the error must be in the log before any item is pushed.
  auto* stack = engine::Instantiate(db.LoadPrefab("pile"))->GetComponent<ItemStack>();
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.message)) << c.message;

  engine::GameObject* crate = db.LoadPrefab("crate");
  // Six items go onto a capacity of 4, which also shows that capacity does not stop a push.
  for (int i = 0; i < 6; ++i)
    stack->Push(engine::pool::Spawn(crate, {0, 1, 0}, engine::IdentityQuaternion())->GetComponent<BaseItem>(), 0.0f);
  // Gives the 0.2-second jumps of jump.json time to land, so their completion callbacks run
  // against the bad data too.
  engine.RunSeconds(1.0);
  EXPECT_EQ(stack->Count(), 6);
  EXPECT_NE(stack->GetRandomTopItem(), nullptr);
  // Taking out a middle item makes the stack lay the remaining five again, which asks the unusable
  // layout for positions once more.
  stack->Remove(stack->GetItems()[2]);
  EXPECT_EQ(stack->Count(), 5);
}

// Each row breaks one setting and keeps the other usable, so the expected message can only come
// from the broken one. For the grids, the text joins the stack's name, the asset's name and the
// layout's own Problem().
INSTANTIATE_TEST_SUITE_P(
    SceneData, BadStackDataTest,
    ::testing::Values(
        BadStackCase{"GridWithZeroX",
                     R"({"type": "Stack2DModeSO", "fields": {"_capacityMatrix": {"X": 0, "Y": 3}}})", true,
                     "Pile: _stackMode \"modes/bad\": _capacityMatrix.X must be at least 1, got 0"},
        BadStackCase{"GridWithZeroY",
                     R"({"type": "Stack2DModeSO", "fields": {"_capacityMatrix": {"X": 3, "Y": 0}}})", true,
                     "Pile: _stackMode \"modes/bad\": _capacityMatrix.Y must be at least 1, got 0"},
        BadStackCase{"NoLayout", nullptr, true, "Pile: _stackMode is not set"},
        BadStackCase{"NoJumpPreset", R"({"type": "Stack1DModeSO", "fields": {}})", false,
                     "Pile: _stackAnimationPreset is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace garrison::items
