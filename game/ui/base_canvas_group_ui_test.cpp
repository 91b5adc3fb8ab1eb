/*
 * Checks the order of content switching, events and alpha over time, including calls that
 * interrupt a running fade. The fixture counts OnShow and OnHide, and Begin wakes the panel once a
 * test has chosen hideOnInit.
 */
#include "game/ui/base_canvas_group_ui.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"

namespace garrison::ui {
namespace {

constexpr float kFade = 0.5f;

// A fading panel whose content is its own object.
struct FadingPanel : ::testing::Test {
  FadingPanel() {
    root = engine.CreateObject("Panel");
    root->SetActive(false);
    group = root->AddComponent<engine::ui::CanvasGroup>();
    panel = root->AddComponent<BaseCanvasGroupUI>();
    panel->canvasGroup = group;
    // The root is its own content here, so a finished hide deactivates the very object that
    // carries the panel.
    panel->content = root;
    panel->fadeTime = kFade;
    // Subscribed before the panel wakes, so a hide raised by Init is counted as well.
    panel->OnShow.Subscribe([this] { ++shows; });
    panel->OnHide.Subscribe([this] { ++hides; });
  }
  // Activates the panel and runs its first frame.
  void Begin(bool hideOnInit) {
    // Has to be set before the frame below, in which Start runs Init and reads it.
    panel->hideOnInit = hideOnInit;
    root->SetActive(true);
    engine.Frame();
  }

  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* root = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  BaseCanvasGroupUI* panel = nullptr;
  int shows = 0;
  int hides = 0;
};

TEST_F(FadingPanel, InitLeavesTheContentOnButTransparentAndShowFadesItIn) {
  Begin(/*hideOnInit=*/false);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(hides, 0);

  panel->Show();
  EXPECT_EQ(shows, 1) << "OnShow comes with the content, before the fade";
  engine.RunSeconds(kFade / 2);
  EXPECT_GT(group->alpha(), 0);
  EXPECT_LT(group->alpha(), 1);
  engine.RunSeconds(kFade / 2 + 0.05);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(FadingPanel, InitWithHideOnInitHidesAtOnce) {
  Begin(/*hideOnInit=*/true);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(group->alpha(), 0);
  // Init goes through HideInstant, so hiding at the start raises OnHide like any other hide.
  EXPECT_EQ(hides, 1);
}

TEST_F(FadingPanel, HideKeepsTheContentOnUntilTheFadeEndsThenRaisesOnHide) {
  Begin(false);
  panel->Show();
  engine.RunSeconds(kFade + 0.1);

  panel->Hide();
  EXPECT_EQ(group->alpha(), 1);
  // 0.4 s into a 0.5 s fade: still partly visible, so neither the switch-off nor the event may
  // have come. The later 0.15 s takes it to 0.55 s, past the end.
  engine.RunSeconds(kFade - 0.1);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(hides, 0);
  EXPECT_LT(group->alpha(), 1);
  engine.RunSeconds(0.15);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(hides, 1);
}

// A show during the fade-out must not be undone when that fade would have ended.
TEST_F(FadingPanel, ShowDuringAHideFadeCancelsTheHide) {
  Begin(false);
  panel->Show();
  engine.RunSeconds(kFade + 0.1);
  panel->Hide();
  engine.RunSeconds(kFade / 2);

  panel->Show();
  // The interrupted hide had 0.25 s left. Waiting a full second would expose its callback if Show
  // had not killed it, as the content would be off and hides would be 1.
  engine.RunSeconds(2 * kFade);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(hides, 0);
  EXPECT_EQ(shows, 2);
}

TEST_F(FadingPanel, HideDuringAShowFadeEndsHidden) {
  Begin(false);
  panel->Show();
  engine.RunSeconds(kFade / 2);
  panel->Hide();
  // The killed show fade would have ended at alpha 1; the hide starts again from 1 and reaches 0
  // after 0.5 s.
  engine.RunSeconds(2 * kFade);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace garrison::ui
