// The HUD of the project-context prefab on the real boot: totals, caption
// and rank after the first load, a coin gain, and the restart button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/frame/bootstrap.h"
#include "game/persistence/game_resources_controller.h"
#include "game/ui/coins_ui.h"
#include "game/ui/level_ui.h"
#include "game/ui/menu_ui.h"
#include "game/ui/player_level_ui.h"
#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace garrison::ui {
namespace {

struct HudEndToEnd : ::testing::Test {
  HudEndToEnd() { frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1}); }
  engine::di::Context& App() { return engine.Service<engine::di::ContextRegistry>().Project(); }
  const std::string& TextOf(const char* object) {
    engine::GameObject* go = engine.Find(object);
    EXPECT_NE(go, nullptr) << object;
    static const std::string none;
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : none;
  }
  std::size_t CountOf(const std::string& message) const {
    return static_cast<std::size_t>(std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) {
      return e.message.find(message) != std::string::npos;
    }));
  }

  engine::LogCapture log;
  engine::storage::TempFolder data;
  engine::Engine engine;
};

TEST_F(HudEndToEnd, ShowsTheNewGameAndFollowsIt) {
  engine.RunSeconds(3);
  auto& menu = App().Resolve<MenuUI>();
  EXPECT_NE(menu.coinsUI.get(), nullptr);
  EXPECT_NE(menu.levelUI.get(), nullptr);
  EXPECT_NE(menu.playerLevelUI.get(), nullptr);
  EXPECT_EQ(TextOf("CoinsText"), "0");
  EXPECT_EQ(TextOf("GoldText"), "0");
  EXPECT_EQ(TextOf("LevelText"), "Level 0");
  EXPECT_EQ(TextOf("RankText"), "Private");
  EXPECT_EQ(TextOf("ProgressText"), "0/3");

  App().Resolve<persistence::GameResourcesController>().SetCoins(1500);
  EXPECT_EQ(TextOf("CoinsText"), "1.5k");
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

TEST_F(HudEndToEnd, TwoQuickRestartTapsLoadTheLevelOnce) {
  engine.RunSeconds(3);
  auto* button = engine.Find("RestartButton")->GetComponent<engine::ui::Button>();
  log.Clear();
  button->Click();
  engine.Frame();
  button->Click();
  engine.RunSeconds(4);
  EXPECT_EQ(CountOf("OnLevelLoaded"), 1u);
  EXPECT_TRUE(button->interactable()) << "usable again once the level is back";
  EXPECT_EQ(TextOf("LevelText"), "Level 0");
}

}  // namespace
}  // namespace garrison::ui
