/*
 * Steps a real engine through time and reads the elements' scales to check when each one starts,
 * stops and resets. The fixture wires a screen with default timings while it is inactive, wakes it
 * and runs one frame, so each test begins with an initialised screen. The checks sit at moments
 * between the expected starts and ends of the tweens.
 */
#include "game/ui/animated_panels_screen_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace garrison::ui {
namespace {

constexpr float kFade = 0.5f;

// A screen whose content is a child holding the listed elements.
struct AnimatedScreen : ::testing::Test {
  explicit AnimatedScreen(int elements = 3) {
    engine::GameObject* root = engine.CreateObject("Screen");
    // Inactive while it is wired, so that Awake finds canvasGroup and content set and reports
    // nothing.
    root->SetActive(false);
    // A child rather than the root, so switching the content off leaves the screen's own object
    // active.
    content = engine.CreateObject("Content");
    content->transform()->SetParent(root->transform(), false);
    group = root->AddComponent<engine::ui::CanvasGroup>();
    screen = root->AddComponent<AnimatedPanelsScreenUI>();
    screen->canvasGroup = group;
    screen->content = content;
    screen->fadeTime = kFade;
    for (int i = 0; i < elements; ++i) {
      engine::GameObject* e = engine.CreateObject("Element");
      e->transform()->SetParent(content->transform(), false);
      UIElementAppearData data;
      data.elementTransform = e->transform();
      screen->panels.push_back(data);
    }
    root->SetActive(true);
    // Lets Start run Init before a test calls Show. Init sets the alpha to 0 and would otherwise
    // disturb a fade already begun.
    engine.Frame();
  }
  float Scale(int i) const { return screen->panels[static_cast<std::size_t>(i)].elementTransform->localScale().x; }

  // Declared before the engine and so destroyed after it, which keeps the capture alive through
  // the engine's teardown.
  engine::LogCapture log;
  engine::Engine engine;
  engine::GameObject* content = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  AnimatedPanelsScreenUI* screen = nullptr;
};

// Defaults: each element waits 0.2 s after the one before started, then
// takes 0.3 s. Element k starts at 0.2 (k + 1).
TEST_F(AnimatedScreen, ShowPopsTheElementsInOneAfterAnother) {
  screen->Show();
  EXPECT_EQ(Scale(0), 0);
  EXPECT_EQ(Scale(2), 0);
  // Element 0 started at 0.2 s and is 0.1 s into its growth; element 1 is not due until 0.4 s.
  engine.RunSeconds(0.3);
  EXPECT_GT(Scale(0), 0);
  EXPECT_EQ(Scale(1), 0);
  EXPECT_EQ(Scale(2), 0);
  engine.RunSeconds(0.2);  // 0.5 s
  EXPECT_EQ(Scale(0), 1);
  EXPECT_GT(Scale(1), 0);
  EXPECT_EQ(Scale(2), 0);
  // The last element runs from 0.6 to 0.9 s and the fade ended at 0.5 s, so everything is at rest
  // by now.
  engine.RunSeconds(0.5);  // 1.0 s
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1) << i;
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(AnimatedScreen, AnElementsDelayCountsFromTheStartOfTheOneBefore) {
  // Far longer than the next delay, so a routine that waited for the tween would not start element
  // 1 before 2.2 s.
  screen->panels[0].appearElementTime = 2;
  screen->Show();
  engine.RunSeconds(0.5);
  EXPECT_LT(Scale(0), 1) << "still growing";
  EXPECT_GT(Scale(1), 0) << "started at 0.4 s, not after the first one's tween";
}

TEST_F(AnimatedScreen, TheDelaysRunOnRealTime) {
  engine::Time::SetTimeScale(0);
  screen->Show();
  engine.RunFrames(18);  // 0.3 s of real time; game time stands still
  // The scale tween itself runs on game time: started, but frozen at its start.
  EXPECT_TRUE(engine::tween::IsTweening(screen->panels[0].elementTransform.get()));
  // Element 0 was due at 0.2 s of real time, element 1 is due only at 0.4 s.
  EXPECT_FALSE(engine::tween::IsTweening(screen->panels[1].elementTransform.get()));
  // The time scale is set through a static call, not on this fixture's engine, so it is put back
  // to 1.
  engine::Time::SetTimeScale(1);
}

TEST_F(AnimatedScreen, HideStopsTheElementsWhereTheyStandAndFadesOut) {
  screen->Show();
  engine.RunSeconds(0.3);
  const float standing = Scale(0);
  // The element has to be caught in mid-growth; at 0 or 1 the comparison after Hide would prove
  // nothing.
  ASSERT_GT(standing, 0);
  ASSERT_LT(standing, 1);

  screen->Hide();
  engine.RunSeconds(0.05);
  EXPECT_EQ(Scale(0), standing);
  EXPECT_TRUE(content->activeSelf());
  // Brings the time since Hide to 0.55 s, just past the 0.5 s fade whose end switches the content
  // off.
  engine.RunSeconds(kFade);
  EXPECT_FALSE(content->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0) << "the end of the fade hides at once: " << i;
}

TEST_F(AnimatedScreen, AfterHideInstantTheNextShowPopsInFromZero) {
  screen->Show();
  engine.RunSeconds(1.5);
  screen->HideInstant();
  EXPECT_FALSE(content->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0) << i;

  screen->Show();
  engine.RunSeconds(0.1);
  // The first delay of 0.2 s has not passed yet, so this shows that nothing is left over from the
  // full scale of the first show.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 0) << i;
  engine.RunSeconds(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1) << i;
}

// With no panels the routine's loop body never runs, which leaves just the inherited fade. An
// empty list is not reported as an error either.
struct EmptyScreen : AnimatedScreen {
  EmptyScreen() : AnimatedScreen(0) {}
};

TEST_F(EmptyScreen, OnlyFadesInAndOut) {
  screen->Show();
  engine.RunSeconds(kFade + 0.05);
  EXPECT_EQ(group->alpha(), 1);
  screen->Hide();
  engine.RunSeconds(kFade + 0.05);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace garrison::ui
