// The HUD of the project-context prefab on the real boot: totals, caption
// and rank after the first load, a coin gain, the restart button, the
// joystick under the mouse and the panels in windows of other sizes.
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
#include "platform/input/input_system.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace garrison::ui {
namespace {

struct HudEndToEnd : ::testing::Test {
  HudEndToEnd() {
    // Set before the boot, so that the HUD is built for this size.
    engine::ui::Screen::SetSize(1280, 720);  // the window's size when it opens
    frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
  }
  // The screen size is static and would otherwise carry over into the tests that run after this
  // one.
  ~HudEndToEnd() override { engine::ui::Screen::Reset(); }
  engine::di::Context& App() { return engine.Service<engine::di::ContextRegistry>().Project(); }
  // Returns a reference, so the fallback is a static string that outlives the call. A missing
  // object fails the test but does not stop it; a missing text component just reads as empty.
  const std::string& TextOf(const char* object) {
    engine::GameObject* go = engine.Find(object);
    EXPECT_NE(go, nullptr) << object;
    static const std::string none;
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : none;
  }
  // Counts the log entries that contain the message anywhere in their text.
  std::size_t CountOf(const std::string& message) const {
    return static_cast<std::size_t>(std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) {
      return e.message.find(message) != std::string::npos;
    }));
  }

  // The log and the data folder come before the engine, so they catch its whole run and are
  // destroyed only after it.
  engine::LogCapture log;
  engine::storage::TempFolder data;
  engine::Engine engine;
};

TEST_F(HudEndToEnd, ShowsTheNewGameAndFollowsIt) {
  // Leaves time for the boot and the first level load; the caption is only written once a level
  // has loaded.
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
  // Read without a frame in between: the panel rewrites its text inside SetCoins.
  EXPECT_EQ(TextOf("CoinsText"), "1.5k");
  // Covers everything since the engine was made, the boot included.
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

TEST_F(HudEndToEnd, TwoQuickRestartTapsLoadTheLevelOnce) {
  engine.RunSeconds(3);
  auto* button = engine.Find("RestartButton")->GetComponent<engine::ui::Button>();
  // Drops the entries of the first load, so the count below starts from zero.
  log.Clear();
  button->Click();
  // One frame lets the first tap take effect; the second then comes while the reload is still
  // under way.
  engine.Frame();
  button->Click();
  engine.RunSeconds(4);
  EXPECT_EQ(CountOf("OnLevelLoaded"), 1u);
  EXPECT_TRUE(button->interactable()) << "usable again once the level is back";
  EXPECT_EQ(TextOf("LevelText"), "Level 0");
}

// Pointer positions as the window hands them on: pixels from the bottom left.
TEST_F(HudEndToEnd, EveryPressPutsTheJoystickRingUnderThePointer) {
  engine.RunSeconds(3);
  engine::input::Joystick* stick = App().Resolve<MenuUI>().Joystick();
  ASSERT_NE(stick, nullptr);
  auto& input = engine.Service<engine::input::InputSystem>();
  const engine::Vector2 presses[] = {{400, 220}, {900, 600}, {200, 100}};
  for (const engine::Vector2 press : presses) {
    // The press is only fed in here; the frame after it lets the joystick react.
    input.FeedPointerDown(engine::input::kMousePointer, press);
    engine.Frame();
    EXPECT_TRUE(stick->isPressed()) << press.x << "," << press.y;
    // The ring has moved to the pointer, so a press alone gives no direction, wherever it lands.
    EXPECT_NEAR(glm::length(stick->Direction()), 0, 1e-4f) << "no drag yet at " << press.x << "," << press.y;
    const auto corners = stick->background->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the ring.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, press.x, 0.5f);
    EXPECT_NEAR(centre.y, press.y, 0.5f);
    input.FeedPointerMove(engine::input::kMousePointer, press + engine::Vector2{60, 0});
    engine.Frame();
    EXPECT_GT(stick->Direction().x, 0.3f) << "dragging right at " << press.x << "," << press.y;
    EXPECT_NEAR(stick->Direction().y, 0, 1e-4f);
    // Let go where the drag ended, so that the next round begins with a fresh press.
    input.FeedPointerUp(engine::input::kMousePointer, press + engine::Vector2{60, 0});
    engine.Frame();
  }
}

// The HUD scales with the window's width from 1280 x 720: its three panels
// stay inside the window and apart, however narrow it gets.
TEST_F(HudEndToEnd, PanelsStayInsideAndApartInWindowsOfEverySize) {
  // At 640 wide the HUD is drawn at half size. At 2560 x 600 it doubles, which leaves only 600 / 2
  // = 300 of the 720 units of height it has at 1280 x 720.
  const std::pair<int, int> sizes[] = {{1280, 720}, {1920, 1080}, {960, 720}, {800, 600}, {640, 720}, {2560, 600}};
  const char* panels[] = {"CoinsPanel", "LevelPanel", "PlayerLevelPanel"};
  engine.RunSeconds(3);
  for (auto [w, h] : sizes) {
    engine::ui::Screen::SetSize(w, h);
    // The new size reaches the panels' corners with the next frame.
    engine.Frame();
    std::vector<engine::ui::Rect> boxes;
    for (const char* name : panels) {
      engine::GameObject* panel = engine.Find(name);
      // An ASSERT leaves the test here, so the null panel is not used below.
      ASSERT_NE(panel, nullptr) << name;
      const auto c = panel->GetComponent<engine::ui::RectTransform>()->WorldCorners();
      // Corner 0 is the bottom left and corner 2 the top right; their differences give the width
      // and the height.
      const engine::ui::Rect box{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
      EXPECT_GE(box.x, 0) << name << " at " << w << "x" << h;
      EXPECT_LE(box.xMax(), static_cast<float>(w)) << name << " at " << w << "x" << h;
      EXPECT_LE(box.yMax(), static_cast<float>(h)) << name << " at " << w << "x" << h;
      EXPECT_GE(box.y, 0) << name << " at " << w << "x" << h;
      boxes.push_back(box);
    }
    // The names are listed from left to right, so comparing neighbours is enough: three boxes give
    // two pairs. Writing i + 1 < size avoids the wrap-around that size - 1 would have on an empty
    // list.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
      EXPECT_LT(boxes[i].xMax(), boxes[i + 1].x) << panels[i] << " overlaps " << panels[i + 1] << " at " << w << "x" << h;
  }
}

}  // namespace
}  // namespace garrison::ui
