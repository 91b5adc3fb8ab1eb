/*
 * Checks the menu with empty slots, with a win screen and with tutorial panels from two sources.
 * Each test gets a fresh engine holding one bare menu and fills only the slots it needs.
 */
#include "game/ui/menu_ui.h"

#include <gtest/gtest.h>

#include "game/ui/animated_panels_screen_ui.h"
#include "game/ui/tutorial_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"

namespace garrison::ui {
namespace {

struct Menu : ::testing::Test {
  Menu() { menu = engine.CreateObject("Menu")->AddComponent<MenuUI>(); }
  engine::LogCapture log;
  engine::Engine engine;
  MenuUI* menu = nullptr;
};

TEST_F(Menu, EmptySlotsAreReportedNotFollowed) {
  // Construct was never called, so Initialize skips the saved settings but still marks the menu as
  // initialized.
  menu->Initialize();
  menu->ShowWinUI();
  menu->ShowLoseUI();
  EXPECT_TRUE(menu->initialized());
  EXPECT_EQ(menu->Joystick(), nullptr);
  EXPECT_EQ(menu->Tutorial(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "winUI is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "loseUI is not set"));
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

TEST_F(Menu, ShowWinUIShowsTheWinScreen) {
  engine::GameObject* go = engine.CreateObject("Win");
  go->transform()->SetParent(menu->transform(), false);
  auto* win = go->AddComponent<BaseEndScreenUI>();
  win->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
  win->content = go;
  win->hideOnInit = true;
  menu->winUI = win;
  // A frame lets hideOnInit take effect, so the later check proves that ShowWinUI did the showing.
  engine.Frame();
  ASSERT_FALSE(go->activeSelf());

  menu->ShowWinUI();
  EXPECT_TRUE(go->activeSelf());
  // Runs slightly past the fade time so that the alpha has reached its final value.
  engine.RunSeconds(win->fadeTime + 0.05);
  EXPECT_EQ(win->canvasGroup->alpha(), 1);
}

TEST_F(Menu, TheTutorialPanelIsTheOneSetElseTheOneUnderTheMenu) {
  engine::GameObject* go = engine.CreateObject("TutorialPanel");
  go->SetActive(false);
  go->transform()->SetParent(menu->transform(), false);
  auto* under = go->AddComponent<TutorialPanel>();
  EXPECT_EQ(menu->Tutorial(), under) << "found while inactive";

  // This panel is not under the menu, so only the slot can return it, and it must win over the
  // child found before.
  auto* other = engine.CreateObject("Other")->AddComponent<TutorialPanel>();
  menu->SetTutorial(other);
  EXPECT_EQ(menu->Tutorial(), other);
}

}  // namespace
}  // namespace garrison::ui
