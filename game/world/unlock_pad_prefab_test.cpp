// The unlock pad prefab and the pad identifiers as the game ships them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/tutorial/target.h"
#include "game/world/building_bar.h"
#include "game/world/counter_zone.h"
#include "game/world/object_identifier_so.h"
#include "game/world/pad_testing.h"
#include "game/world/unlocker_zone.h"
#include "game/world/unlockers_manager.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/graphic.h"

namespace garrison::world {
namespace {

using testing::MemorySaves;

// A pad uses its identifier as the key of its saved node. Two pads with one identifier would share
// payment and unlock state, and a pad with an empty one stays closed.
TEST(PadIdentifiers, EveryShippedIdentifierIsSetAndUnique) {
  engine::Engine engine;
  auto& db = engine.Service<engine::AssetDatabase>();
  std::set<std::string> ids;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(db.root() + "/objects/ids")) {
    const std::string name = "objects/ids/" + entry.path().stem().string();
    auto id = db.Load<ObjectIdentifierSO>(name);
    ASSERT_NE(id, nullptr) << name;
    EXPECT_FALSE(id->UniqueId().empty()) << name;
    // insert reports false in second when the identifier is already in the set.
    EXPECT_TRUE(ids.insert(id->UniqueId()).second) << name << " repeats " << id->UniqueId();
    ++files;
  }
  // Without this check an empty directory would pass, as the loop would test nothing.
  EXPECT_GT(files, 0);
}

// Two pads from the prefab under a manager, injected the way a level scene is.
class UnlockPadPrefab : public ::testing::Test {
 protected:
  UnlockPadPrefab() {
    resources.Initialize();
    progress.Initialize();
    unlocks.Initialize();
    resources.SetCoins(500);

    root = engine.CreateObject("Unlockers");
    // The root stays inactive until the pads have their identifiers, buildings and controllers.
    // Awake checks the first two and Initialize the third, and a pad that lacks one stays closed.
    root->SetActive(false);
    root->AddComponent<UnlockersManager>();
    engine::GameObject* prefab = db.LoadPrefab("prefabs/world/unlock_pad");
    first = AddPad(prefab, "UnlockerZone_Barracks", "objects/ids/barracks");
    second = AddPad(prefab, "UnlockerZone_Dinner", "objects/ids/dinner");
    // With nothing saved, this flag alone decides which pad is visible at the start; the second
    // pad is reached through _nextUnlockZones.
    first->_isFirstUnlockZone = true;
    first->_nextUnlockZones.emplace_back(second);

    context.Bind<persistence::GameResourcesController>().FromInstance(&resources);
    context.Bind<persistence::GameProgressController>().FromInstance(&progress);
    context.Bind<persistence::GameUnlocksController>().FromInstance(&unlocks);
    context.Bind<player::Player>().FromInstance(tours.player);
    context.Bind<CameraTransitionManager>().FromInstance(tours.manager);
    context.Start();
    engine::di::ContextRegistry::InjectTree(context, {root});
    // Messages from the set-up are dropped, so the log checks in the tests cover activation and
    // what follows.
    log.Clear();
    root->SetActive(true);
    engine.Frame();
  }

  UnlockerZone* AddPad(engine::GameObject* prefab, const std::string& name, const std::string& id) {
    engine::GameObject* copy = engine::Instantiate(prefab, root->transform());
    auto* pad = copy->GetComponentInChildren<UnlockerZone>(true);
    pad->gameObject()->SetName(name);
    pad->_identifier = db.Load<ObjectIdentifierSO>(id);
    // The building gets one child because the opening animation scales the children, not the
    // building itself.
    engine::GameObject* building = engine.CreateObject("Building");
    engine.CreateObject("Wall")->transform()->SetParent(building->transform());
    pad->_connectedObject = building;
    return pad;
  }

  // The order of these members matters: db and tours are built from engine, and the three
  // controllers from saves.
  engine::LogCapture log;
  engine::Engine engine;
  engine::AssetDatabase& db = engine.Service<engine::AssetDatabase>();
  MemorySaves saves;
  persistence::GameResourcesController resources{saves};
  persistence::GameProgressController progress{saves, 2, [](int) {}};
  persistence::GameUnlocksController unlocks{saves};
  testing::TourRig tours{engine};
  engine::di::Context context{"Level"};
  engine::GameObject* root = nullptr;
  UnlockerZone* first = nullptr;
  UnlockerZone* second = nullptr;
};

TEST_F(UnlockPadPrefab, LoadsCleanWithTheFirstPadShownAndItsHintOn) {
  // The streamed message is evaluated only if the check fails, and then the log has at least one
  // entry, so front() is valid.
  EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Warning), 0u)
      << log.entries().front().message;
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  EXPECT_FALSE(second->gameObject()->activeInHierarchy());
  EXPECT_TRUE(first->GetComponent<tutorial::Target>()->isActiveAndEnabled());
  // The hidden pad has a node too, because Initialize adds it before deciding whether to hide the
  // pad.
  EXPECT_EQ(unlocks.Nodes().Keys(), (std::vector<std::string>{"unlock_barracks", "unlock_dinner"}));
  auto* label = first->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "50 <sprite=0>");
}

TEST_F(UnlockPadPrefab, PayingInFullBuildsBehindTheBarTakesTheTourAndRevealsTheNextPad) {
  CounterZone* counter = first->_cashCounter.get();
  counter->SetCurrentCount(counter->Count());
  // The event is raised by hand, and its handler opens the pad within this call, so the tour is
  // already running on the next line.
  counter->OnFilled.Invoke();
  EXPECT_EQ(tours.manager->RunningTours(), 1);
  // Kept in a local because the bar is checked again after the pad has switched itself off.
  BuildingBar* bar = first->_buildingBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(first->_buildingBar->gameObject()->transform()->IsChildOf(first->transform()))
      << "the pad switches itself off; the bar must outlive it";

  // Long enough for the spawn delays, the pad's shrinking and the bar's fade to finish, all of
  // which the checks below rely on.
  engine.RunSeconds(4);
  EXPECT_TRUE(first->_connectedObject->activeSelf());
  EXPECT_FALSE(first->gameObject()->activeInHierarchy());
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the bar faded out after the build";
  EXPECT_TRUE(second->gameObject()->activeInHierarchy());
  // Opening a pad raises the level once, so one purchase gives level 1.
  EXPECT_EQ(progress.CurrentPlayerLevel(), 1);
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace garrison::world
