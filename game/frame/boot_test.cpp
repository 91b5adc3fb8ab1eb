// The boot spine end to end: the real boot scene, the project context and
// level 1, on a fixed-step clock with a fresh data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/application_state_machine.h"
#include "game/frame/bootstrap.h"
#include "game/frame/gameplay_state_machine.h"
#include "game/frame/scene_fader.h"
#include "game/frame/scene_loader.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/save_format.h"
#include "game/persistence/save_load_system.h"
#include "game/publisher/halvoxa_manager.h"
#include "game/ui/menu_ui.h"
#include "game/ui/taptic.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/temp_folder.h"

namespace garrison::frame {
namespace {

// Starts the whole game anew for each test. Members are built in declaration order, so the log is
// already capturing and the data folder exists when the constructor body starts the game. They are
// destroyed in reverse, so the engine goes first while the other two are still there.
struct BootTest : ::testing::Test {
  BootTest() {
    StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
  }
  engine::di::Context& App() { return engine.Service<engine::di::ContextRegistry>().Project(); }
  // Index of the first entry that contains the text, or npos. Entries are in logging order, so
  // comparing two indexes tells which step came first.
  std::size_t IndexOf(const std::string& text) const {
    auto& e = log.entries();
    for (std::size_t i = 0; i < e.size(); ++i)
      if (e[i].message.find(text) != std::string::npos) return i;
    return std::string::npos;
  }
  // Counts entries, not occurrences: an entry that holds the text twice counts once.
  std::size_t CountOf(const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) {
      return e.message.find(text) != std::string::npos;
    }));
  }

  engine::LogCapture log;
  engine::storage::TempFolder data;
  engine::Engine engine;
};

// Both values are tried, so whichever one is the default, the other run shows that the saved file
// was used.
TEST(BootSettingsTest, ASavedVibrationSwitchIsAppliedAtStart) {
  for (bool vibration : {false, true}) {
    SCOPED_TRACE(vibration);
    engine::storage::TempFolder data;
    persistence::SettingsData saved;
    saved.VibrationEnabled = vibration;
    // The file has to be on disk before StartGame, because the boot initializes the save system.
    const std::vector<std::uint8_t> bytes = persistence::SaveFormat::Default().Write(saved);
    engine::storage::WriteFileAtomic(data.path() + "/" + persistence::SaveLoadSystemBinaryFIle::SettingsSaveFileName,
                                     bytes);
    engine::LogCapture log;
    engine::Engine engine;
    StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
    engine.RunSeconds(1);
    EXPECT_EQ(ui::Taptic::TapticOn(), vibration);
  }
}

TEST_F(BootTest, BootsIntoLevelOneBehindTheCoverInTheDocumentedOrder) {
  engine.RunSeconds(3);
  auto& scenes = engine.Service<engine::SceneManager>();
  EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
  const char* order[] = {"State entered: StartupApplicationState", "State entered: LoadingSceneApplicationState (scene 1)",
                         "OnLevelStartLoading", "OnLevelLoaded", "State entered: GameApplicationState",
                         "Analytics: StartLevel", "State entered: GameState"};
  // Only the first entry of each step is compared with the step before it, so later repeats of a
  // step do not disturb the check.
  std::size_t last = 0;
  for (const char* step : order) {
    std::size_t at = IndexOf(step);
    ASSERT_NE(at, std::string::npos) << step;
    EXPECT_GE(at, last) << step;
    last = at;
  }
  // The loader keeps its own idea of the current scene, which must agree with the scene manager's.
  EXPECT_EQ(App().Resolve<SceneLoader>().CurrentScene(), 1);
  EXPECT_TRUE(App().Resolve<ui::MenuUI>().initialized());
  // The cover went up at the first frame and is down again after the load.
  EXPECT_FALSE(App().Resolve<SceneFaderController>().Shown());
}

TEST_F(BootTest, TheFirstLoadWaitsForThePublisherManager) {
  // Cleared after the fixture has started the game, yet still in time to hold back the first load.
  publisher::HalvoxaManager::initialized = false;  // as if the publisher were still starting
  engine.RunSeconds(2);
  EXPECT_EQ(IndexOf("OnLevelStartLoading"), std::string::npos);
  // Build index 0 is the boot scene, so no level has replaced it.
  EXPECT_EQ(engine.Service<engine::SceneManager>().activeSceneBuildIndex(), 0);
  EXPECT_TRUE(App().Resolve<SceneFaderController>().Shown()) << "the boot stays covered";
  publisher::HalvoxaManager::initialized = true;
  engine.RunSeconds(2);
  EXPECT_EQ(engine.Service<engine::SceneManager>().activeSceneBuildIndex(), 1);
}

TEST_F(BootTest, RestartBuildsANewLevelWhileApplicationServicesPersist) {
  // The flag is static and outlives a test's engine, so it is set here instead of relying on what
  // an earlier test left.
  publisher::HalvoxaManager::initialized = true;
  engine.RunSeconds(3);
  // The two addresses are compared after the restart: equal addresses show that the same instances
  // are still being served.
  auto* loader = &App().Resolve<SceneLoader>();
  auto* menu = &App().Resolve<ui::MenuUI>();
  // The new level has an object of the same name, so finding one by name proves nothing. The Ref
  // follows the old object and turns false when that one is destroyed.
  engine::Ref<engine::GameObject> firstLevelObject(engine.Find("LevelContext"));
  ASSERT_TRUE(firstLevelObject);
  // Drops the first boot's entries, so the counts below cover the restart alone.
  log.Clear();

  App().Resolve<persistence::GameProgressController>().ToCurrentLevel();
  engine.RunSeconds(3);
  EXPECT_EQ(CountOf("OnLevelLoaded"), 1u);
  EXPECT_EQ(CountOf("State entered: GameState"), 1u);
  EXPECT_FALSE(firstLevelObject) << "the level scene was replaced";
  EXPECT_NE(engine.Find("LevelContext"), nullptr);
  EXPECT_EQ(&App().Resolve<SceneLoader>(), loader);
  EXPECT_EQ(&App().Resolve<ui::MenuUI>(), menu);
}

// The old level's objects let go of the application's fader when the level
// is replaced: the fader's handle count is back where it started.
TEST_F(BootTest, ALevelReloadLeavesNoHandleToTheFaderBehind) {
  publisher::HalvoxaManager::initialized = true;
  engine.RunSeconds(3);
  const SceneFaderController& fader = App().Resolve<SceneFaderController>();
  // Taken with a level loaded, so it includes the handles a live level holds. Each reload must
  // release as many as the new level takes.
  const long start = fader.anchor().use_count();

  // Checking after each of three reloads also catches a handle that is lost only on a later one.
  for (int reload = 0; reload < 3; ++reload) {
    App().Resolve<persistence::GameProgressController>().ToCurrentLevel();
    engine.RunSeconds(3);
    EXPECT_EQ(fader.anchor().use_count(), start) << "after reload " << reload;
  }
}

TEST_F(BootTest, OverlappingLoadsBothCompleteAndTheLastOneStays) {
  publisher::HalvoxaManager::initialized = true;
  engine.RunSeconds(3);
  log.Clear();
  auto& progress = App().Resolve<persistence::GameProgressController>();
  progress.ToCurrentLevel();
  // One frame lets the first request get under way before the second arrives.
  engine.Frame();
  progress.ToCurrentLevel();  // a second request while the first one runs
  engine.RunSeconds(4);
  // Two of each: the second request neither cancels the first nor is swallowed by it.
  EXPECT_EQ(CountOf("State entered: GameApplicationState"), 2u);
  EXPECT_EQ(CountOf("Analytics: StartLevel"), 2u);
  EXPECT_EQ(engine.Service<engine::SceneManager>().activeSceneBuildIndex(), 1);
}

// The run cannot go on without its level: the engine stops with the message.
TEST_F(BootTest, AFailedLoadIsLoggedWithTheIndexAndTheCoverStaysUp) {
  publisher::HalvoxaManager::initialized = true;
  engine.RunSeconds(3);
  log.Clear();
  // Enters the loading state directly, because ToCurrentLevel takes no index and could not be made
  // to ask for a scene that fails to load.
  App().Resolve<ApplicationStateMachine>().Enter<LoadingSceneApplicationState, int>(7);
  engine.RunSeconds(2);
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "Loading scene 7 failed"));
  EXPECT_TRUE(engine.quitRequested());
  // The failure text is searched, not compared whole, because the reason that follows the index
  // comes from the exception.
  EXPECT_NE(engine.failure().find("Loading scene 7 failed"), std::string::npos) << engine.failure();
  EXPECT_TRUE(App().Resolve<SceneFaderController>().Shown());
  // The level that was running is still the active scene after the failed load.
  EXPECT_EQ(engine.Service<engine::SceneManager>().activeSceneBuildIndex(), 1);
}

}  // namespace
}  // namespace garrison::frame
