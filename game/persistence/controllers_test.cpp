/*
 * Checks the resources, progress and unlocks controllers against a save system held in memory,
 * then all three together on the real one. The in-memory system turns the data into a line of text
 * at each save, so a test can compare both how often a controller saved and what was stored. A
 * line reads coins, badges, left money and fixed index, then scene level, player level and
 * tutorial stage, then the unlock nodes. Throughout, Initialize copies the saved values in without
 * saving, and later changes are written by the controllers themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_format.h"
#include "game/persistence/memory_save_load_system.h"
#include "game/persistence/save_load_system.h"
#include "game/persistence/streams_testing.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace garrison::persistence {
namespace {

// Keeps the records in memory and what each SaveGame would have written.
struct RecordingSaveLoadSystem : MemorySaveLoadSystem {
  // Each save is kept as text because the data object goes on changing; a reference to it would
  // show the last state for all entries.
  RecordingSaveLoadSystem() {
    onSaveGame = [this] { written.push_back(testing::Describe(data)); };
  }
  std::vector<std::string> written;
};

TEST(GameResourcesController, LoadingRaisesTheEventsButDoesNotSave) {
  RecordingSaveLoadSystem saves;
  saves.data.Resources = {40, 3, 12, 2};
  GameResourcesController resources(saves);
  int coinEvents = 0, badgeEvents = 0;
  resources.OnCoinChanged.Subscribe([&] { ++coinEvents; });
  resources.OnGoldCoinChanged.Subscribe([&] { ++badgeEvents; });
  resources.Initialize();
  // Loading goes through the same events as play, so handlers attached before Initialize receive
  // the first values too.
  EXPECT_EQ(coinEvents, 1);
  EXPECT_EQ(badgeEvents, 1);
  EXPECT_EQ(resources.Coins(), 40);
  EXPECT_EQ(resources.GoldBadges(), 3);
  EXPECT_EQ(resources.FixStateLeftMoney(), 12);
  EXPECT_EQ(resources.CurrentFixedIndex(), 2);
  EXPECT_TRUE(saves.written.empty());
}

TEST(GameResourcesController, NegativeSavedAmountsLoadAsZero) {
  RecordingSaveLoadSystem saves;
  saves.data.Resources = {-8, -1, -1, 0};
  GameResourcesController resources(saves);
  resources.Initialize();
  EXPECT_EQ(resources.Coins(), 0);
  EXPECT_EQ(resources.GoldBadges(), 0);
}

// The snapshots are compared as a whole, so the second assignment, which changes nothing, must
// still add its own line: two equal lines for 0 and then one for 25.
TEST(GameResourcesController, EveryCoinAssignmentRaisesAndSavesClampedAtZero) {
  RecordingSaveLoadSystem saves;
  GameResourcesController resources(saves);
  resources.Initialize();
  int events = 0;
  resources.OnCoinChanged.Subscribe([&] { ++events; });
  resources.SetCoins(-5);
  EXPECT_EQ(resources.Coins(), 0);
  resources.SetCoins(0);  // unchanged: raised and saved all the same
  resources.SetCoins(25);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(saves.written, (std::vector<std::string>{"0,0,-1,0|0,0,0|", "0,0,-1,0|0,0,0|", "25,0,-1,0|0,0,0|"}));
}

TEST(GameResourcesController, GoldBadgesAreSavedAtOnceWithTheTankState) {
  RecordingSaveLoadSystem saves;
  GameResourcesController resources(saves);
  resources.Initialize();
  // These two setters write nothing on their own. The values 30 and 1 first show up in the line
  // that the badge assignment below saves.
  resources.SetFixStateLeftMoney(30);  // stored only
  resources.SetCurrentFixedIndex(1);
  EXPECT_TRUE(saves.written.empty());
  int events = 0;
  resources.OnGoldCoinChanged.Subscribe([&] { ++events; });
  resources.SetGoldBadges(7);
  EXPECT_EQ(events, 1);
  ASSERT_EQ(saves.written.size(), 1u);
  EXPECT_EQ(saves.written.back(), "0,7,30,1|0,0,0|");
  resources.SetGoldBadges(-2);
  EXPECT_EQ(resources.GoldBadges(), 0);
  EXPECT_EQ(saves.written.back(), "0,0,30,1|0,0,0|");
}

// Handlers run in the order they subscribed, and Initialize attaches the controller's own save
// after raising the loaded values. The first handler therefore sees no saves twice, once on
// loading and once on SetCoins, while the one added later sees the save already made.
TEST(GameResourcesController, HandlersAttachedBeforeInitializeRunBeforeTheSave) {
  RecordingSaveLoadSystem saves;
  GameResourcesController resources(saves);
  std::vector<std::string> order;
  resources.OnCoinChanged.Subscribe([&] { order.push_back("before:" + std::to_string(saves.written.size())); });
  resources.Initialize();
  resources.OnCoinChanged.Subscribe([&] { order.push_back("after:" + std::to_string(saves.written.size())); });
  resources.SetCoins(1);
  EXPECT_EQ(order, (std::vector<std::string>{"before:0", "before:0", "after:1"}));
}

// The controller keeps a reference to the save system, so the save system is declared first and
// destroyed after it. The scene loader is replaced by a function that notes the build index.
struct ProgressFixture : public ::testing::Test {
  void Make(int scenesInBuild) {
    progress = std::make_unique<GameProgressController>(saves, scenesInBuild, [this](int i) { loaded.push_back(i); });
  }
  RecordingSaveLoadSystem saves;
  std::unique_ptr<GameProgressController> progress;
  std::vector<int> loaded;
};

TEST_F(ProgressFixture, LoadingRaisesEachEventOnceButDoesNotSave) {
  // The order is scene level, player level, tutorial stage, and -1 is the stage that
  // CompleteTutorial sets.
  saves.data.Progress = {4, 11, -1};
  Make(2);
  int level = 0, player = 0, tutorial = 0;
  progress->OnLevelChanged.Subscribe([&] { ++level; });
  progress->OnProgressChanged.Subscribe([&] { ++player; });
  progress->OnTutorialStagePassed.Subscribe([&] { ++tutorial; });
  progress->Initialize();
  EXPECT_EQ(std::tie(level, player, tutorial), std::make_tuple(1, 1, 1));
  EXPECT_EQ(progress->CurrentLevel(), 4);
  EXPECT_EQ(progress->CurrentPlayerLevel(), 11);
  EXPECT_EQ(progress->TutorialStage(), -1);
  EXPECT_TRUE(saves.written.empty());
  // Initialize sets the level without going through ToLevel, so no scene is loaded until a level
  // is asked for.
  EXPECT_TRUE(loaded.empty());
}

TEST_F(ProgressFixture, ToCurrentLevelRaisesSavesAndLoadsTheScene) {
  saves.data.Progress.SceneLevel = 0;
  Make(2);
  progress->Initialize();
  int events = 0;
  progress->OnLevelChanged.Subscribe([&] { ++events; });
  // The level stays at 0, yet the event is raised and the game is saved, because setting a level
  // never compares it with the old one. Level 0 plays build index 1.
  progress->ToCurrentLevel();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(saves.written, std::vector<std::string>{"0,0,-1,0|0,0,0|"});
  EXPECT_EQ(loaded, std::vector<int>{1});
}

TEST_F(ProgressFixture, PlayerLevelAndTutorialStagesSave) {
  Make(2);
  progress->Initialize();
  progress->IncreasePlayerLevel();
  progress->PassTutorialStage();
  progress->PassTutorialStage();
  progress->CompleteTutorial();
  EXPECT_EQ(progress->TutorialStage(), -1);
  progress->PassTutorialStage();  // no guard: -1 + 1
  EXPECT_EQ(progress->TutorialStage(), 0);
  progress->NextLevel();
  // Six calls that change state give six lines, one each, in call order.
  EXPECT_EQ(saves.written, (std::vector<std::string>{"0,0,-1,0|0,1,0|", "0,0,-1,0|0,1,1|", "0,0,-1,0|0,1,2|",
                                                     "0,0,-1,0|0,1,-1|", "0,0,-1,0|0,1,0|", "0,0,-1,0|1,1,0|"}));
}

TEST_F(ProgressFixture, CountersWrapInsteadOfOverflowing) {
  saves.data.Progress = {INT_MAX, INT_MAX, INT_MAX};
  Make(4);
  progress->Initialize();
  progress->NextLevel();
  progress->IncreasePlayerLevel();
  progress->PassTutorialStage();
  EXPECT_EQ(progress->CurrentLevel(), INT_MIN);
  EXPECT_EQ(progress->CurrentPlayerLevel(), INT_MIN);
  EXPECT_EQ(progress->TutorialStage(), INT_MIN);
  // With three level scenes the wrapped level INT_MIN gives (INT_MIN - 1) % 3 = 0, plus 1 is build
  // index 1. The subtraction is done in 64 bits, since it would overflow an int.
  EXPECT_EQ(loaded, std::vector<int>{1});
}

struct SceneCase {
  // Counts the boot scene at index 0 as well, so 4 means three level scenes.
  int scenesInBuild;
  int level;
  int buildIndex;
};

// Joins the progress fixture with a parameter, so each case gets its own save system and
// controller.
class LevelScene : public ProgressFixture, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(LevelScene, MapsALevelToABuildIndex) {
  Make(GetParam().scenesInBuild);
  progress->Initialize();
  progress->ToLevel(GetParam().level);
  EXPECT_EQ(progress->CurrentLevel(), GetParam().level);
  EXPECT_EQ(loaded, std::vector<int>{GetParam().buildIndex});
}

// With 4 scenes, level 8 gives 7 % 3 + 1 = 2. Level -1 gives -2 % 3 + 1 = -1, because the
// remainder keeps the sign of the dividend, and is raised to 1.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScene,
                         ::testing::Values(
                             // One level scene: every level plays it.
                             SceneCase{2, 0, 1}, SceneCase{2, 1, 1}, SceneCase{2, 5, 1}, SceneCase{2, -3, 1},
                             // Three level scenes: levels 1..3 in turn, then round again.
                             SceneCase{4, 1, 1}, SceneCase{4, 3, 3}, SceneCase{4, 4, 1}, SceneCase{4, 8, 2},
                             // A new save's level 0 (and anything below) plays the first level
                             // scene, never the boot scene.
                             SceneCase{4, 0, 1}, SceneCase{4, -1, 1}, SceneCase{4, -5, 1}, SceneCase{4, INT_MIN, 1},
                             SceneCase{4, INT_MAX, 1},
                             // No level scene (only the boot scene): the level number itself.
                             SceneCase{1, 0, 0}, SceneCase{1, 7, 7}, SceneCase{0, 3, 3}),
                         [](const auto& info) {
                           // Test names may not hold a minus sign, so it is spelled out. The value
                           // is widened before it is negated because -INT_MIN does not fit an int.
                           // Level -5 with 4 scenes becomes 4Scenes_Levelminus5.
                           auto name = [](int v) {
                             return v < 0 ? "minus" + std::to_string(-static_cast<long long>(v)) : std::to_string(v);
                           };
                           return std::to_string(info.param.scenesInBuild) + "Scenes_Level" + name(info.param.level);
                         });

TEST(GameUnlocksController, SharesTheSavesDictionaryAndSavesOnEveryReportedChange) {
  RecordingSaveLoadSystem saves;
  GameUnlocksController unlocks(saves);
  // There is no dictionary to hand out until Initialize has run, so asking for it earlier throws.
  EXPECT_THROW(unlocks.Nodes(), std::logic_error);
  unlocks.Initialize();
  EXPECT_TRUE(saves.written.empty());
  // The addresses are compared because the controller must expose the save's own dictionary; a
  // copy would let changes to nodes miss the next save.
  EXPECT_EQ(&unlocks.Nodes(), &saves.data.Unlocks.Nodes);

  // A pad without a node adds one; it reaches the file with the next save.
  unlocks.Nodes().Add("gate", std::make_shared<UnlockNode>(0));
  EXPECT_TRUE(saves.written.empty());
  unlocks.Nodes()["gate"]->Money.SetValue(15);
  unlocks.ReportUnlockChanged();
  // One line in total shows that neither adding the node nor setting its money saved anything; the
  // report did.
  EXPECT_EQ(saves.written, std::vector<std::string>{"0,0,-1,0|0,0,0|gate=shut:15;"});
}

TEST(GameUnlocksController, SettingTheNodesPutsThemInTheSaveAndSaves) {
  RecordingSaveLoadSystem saves;
  GameUnlocksController unlocks(saves);
  EXPECT_THROW(unlocks.SetNodes({}), std::logic_error);
  unlocks.Initialize();
  UnlockNodes nodes;
  nodes.Add("hangar", std::make_shared<UnlockNode>(40));
  unlocks.SetNodes(std::move(nodes));
  // The new nodes are moved into the save's dictionary, so its address, and with it the sharing,
  // stays the same.
  EXPECT_EQ(&unlocks.Nodes(), &saves.data.Unlocks.Nodes);
  EXPECT_EQ(saves.written, std::vector<std::string>{"0,0,-1,0|0,0,0|hangar=shut:40;"});
}

// The three controllers on the real save system, as the boot runs them.
TEST(Controllers, BootPlayAndRestartKeepTheProgress) {
  // Declared before both save systems, so the folder outlives them.
  engine::storage::TempFolder dir;
  engine::LogCapture log;
  {
    // The first system lives in its own block and is gone before a second one opens the same
    // folder, as after a restart.
    SaveLoadSystemBinaryFIle system(dir.path());
    system.Initialize();
    GameResourcesController resources(system);
    GameProgressController progress(system, 2, [](int) {});
    GameUnlocksController unlocks(system);
    resources.Initialize();
    progress.Initialize();
    unlocks.Initialize();
    EXPECT_FALSE(std::filesystem::exists(dir.File("GameSave.dat"))) << "loading never saves";
    progress.ToCurrentLevel();
    // Flush comes before the look at the disk, since a save need not have reached the file when
    // the call that asked for it returns.
    system.Flush();
    EXPECT_TRUE(std::filesystem::exists(dir.File("GameSave.dat"))) << "every boot writes the game file";

    resources.SetCoins(-5);  // stores 0 and saves
    resources.SetCoins(120);
    resources.SetGoldBadges(4);
    unlocks.Nodes().Add("gate", std::make_shared<UnlockNode>(0));
    unlocks.Nodes()["gate"]->Money.SetValue(60);
    unlocks.ReportUnlockChanged();
    // No Flush follows these later changes, so the check after the block also shows that they are
    // on disk once the first system has been destroyed.
    progress.PassTutorialStage();
  }
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  // Coins hold the last value, 120, and not the 0 stored before it. Badges are 4, one tutorial
  // stage has passed, and the gate keeps its 60.
  EXPECT_EQ(testing::Describe(system.Data()), "120,4,-1,0|0,0,1|gate=shut:60;");
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace garrison::persistence
