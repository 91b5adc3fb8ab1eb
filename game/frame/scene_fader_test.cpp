/*
 * Checks the cover controller against two animations: a hand-driven one that keeps its callbacks
 * until the test releases them, and the black screen fade run on engine time. The first holds open
 * the time between request and completion, so the order of touch blocking, callback and Shown can
 * be seen. The second checks the fade's timing and what happens when it has no content. The
 * controller covers by itself on its first frame, so a FaderTest that steps no frame begins
 * uncovered.
 */
#include "game/frame/scene_fader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/fader_black_screen_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_data_testing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::frame {
namespace {

// An animation that finishes only when the test says so.
class ManualFader : public BaseSceneFaderAnimation {
 public:
  void Show(Action cb) override {
    calls.push_back("Show");
    pendingShow.push_back(std::move(cb));
  }
  void Hide(Action cb) override {
    calls.push_back("Hide");
    pendingHide.push_back(std::move(cb));
  }
  void ShowImmediately() override { calls.push_back("ShowImmediately"); }
  void HideImmediately() override { calls.push_back("HideImmediately"); }
  void FinishShow() {
    // The list is emptied before the calls, so a callback that asks for another Show adds to a
    // fresh list and not to the one being walked.
    auto list = std::exchange(pendingShow, {});
    for (auto& cb : list) cb();
  }
  void FinishHide() {
    auto list = std::exchange(pendingHide, {});
    for (auto& cb : list) cb();
  }
  std::vector<std::string> calls;
  std::vector<Action> pendingShow, pendingHide;
};

struct FaderTest : ::testing::Test {
  FaderTest() {
    engine.BeginBatch();
    auto* go = engine.CreateObject("fader");
    group = go->AddComponent<engine::ui::CanvasGroup>();
    // Starts off, so that a test can see the controller turn it on.
    group->SetBlocksRaycasts(false);
    controller = go->AddComponent<SceneFaderController>();
    auto* animObject = engine.CreateObject("animation");
    animation = animObject->AddComponent<ManualFader>();
    // Must be set before EndBatch, because the controller looks up its animation when it wakes.
    controller->androidFader = engine::Ref<BaseSceneFaderAnimation>(animation);
    engine.EndBatch({go, animObject});
  }
  engine::Engine engine;
  engine::ui::CanvasGroup* group;
  SceneFaderController* controller;
  ManualFader* animation;
};

TEST_F(FaderTest, StartsShownOnItsFirstFrame) {
  // EndBatch has woken the controller, but Start waits for the first frame, so the cover is not up
  // yet.
  EXPECT_FALSE(controller->Shown());
  engine.Frame();
  EXPECT_TRUE(controller->Shown());
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_EQ(animation->calls, std::vector<std::string>{"ShowImmediately"});
}

TEST_F(FaderTest, ShowBlocksAtOnceAndIsShownOnlyWhenCovered) {
  int called = 0;
  controller->Show([&] {
    ++called;
    EXPECT_FALSE(controller->Shown()) << "the callback runs before Shown turns true";
  });
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_FALSE(controller->Shown());
  // Hide while covering does nothing, and its callback is not called.
  int hideCalled = 0;
  controller->Hide([&] { ++hideCalled; });
  // A second Show while covering starts the animation again.
  controller->Show();
  // Two callbacks are waiting and both set shown_, but only the first carries the test's counter,
  // so called ends at 1.
  animation->FinishShow();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(hideCalled, 0);
  EXPECT_TRUE(controller->Shown());
  EXPECT_EQ(animation->calls, (std::vector<std::string>{"Show", "Show"}));
}

TEST_F(FaderTest, HideKeepsBlockingUntilUncoveredAndShowDuringItDoesNothing) {
  // Brings the cover up without stepping a frame; Hide would do nothing while shown_ is false.
  controller->ShowImmediately();
  int called = 0;
  controller->Hide([&] {
    ++called;
    EXPECT_FALSE(group->blocksRaycasts()) << "blocking goes off before the callback";
    EXPECT_TRUE(controller->Shown()) << "Shown turns false after the callback";
  });
  EXPECT_TRUE(controller->Shown());
  EXPECT_TRUE(group->blocksRaycasts());
  int showCalled = 0;
  // shown_ stays true until the hide completes, so this Show returns early and does not stop the
  // uncovering.
  controller->Show([&] { ++showCalled; });
  animation->FinishHide();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(showCalled, 0);
  EXPECT_FALSE(controller->Shown());
  EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(FaderTest, ImmediateFormsAreGuardedByShown) {
  controller->HideImmediately();  // hidden already: nothing
  EXPECT_TRUE(animation->calls.empty());
  controller->ShowImmediately();
  controller->ShowImmediately();
  // One entry for two calls: shown_ stopped the second before it reached the animation.
  EXPECT_EQ(animation->calls, std::vector<std::string>{"ShowImmediately"});
  controller->HideImmediately();
  EXPECT_FALSE(controller->Shown());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_EQ(animation->calls.back(), "HideImmediately");
}

TEST(FaderSetupTest, WithoutAnimationOrCanvasGroupNothingHappens) {
  engine::Engine engine;
  engine::LogCapture log;
  auto* go = engine.CreateObject("bare");
  // There is no batch here, so the component wakes inside AddComponent with androidFader still
  // empty, and the error is in the log by the next line.
  auto* controller = go->AddComponent<SceneFaderController>();
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "androidFader"));
  int called = 0;
  controller->Show([&] { ++called; });
  controller->ShowImmediately();
  // Start calls ShowImmediately on this frame, and Ready stops that call as well.
  engine.Frame();
  EXPECT_FALSE(controller->Shown());
  EXPECT_EQ(called, 0);
}

// The black cover on a controller, as the project context holds them.
struct BlackScreenTest : ::testing::Test {
  // Must run first in each test, since the pointers below are null until then. With withContent
  // false the animation's content stays unset.
  void Build(bool withContent) {
    engine.BeginBatch();
    auto* go = engine.CreateObject("SceneFader");
    group = go->AddComponent<engine::ui::CanvasGroup>();
    controller = go->AddComponent<SceneFaderController>();
    auto* animObject = engine.CreateObject("BlackScreen");
    // Built as the project context's data builds it, so its checks run.
    animation = engine::testing::AddFromData<FaderBlackScreenAnimation>(
        *animObject, [](FaderBlackScreenAnimation& a) { a.fadeTime = 0.5f; });
    std::vector<engine::GameObject*> objects{go, animObject};
    if (withContent) {
      auto* contentObject = engine.CreateObject("Content");
      content = contentObject->AddComponent<engine::ui::CanvasGroup>();
      // Set before EndBatch, so the animation's check on waking finds it.
      animation->content = content;
      objects.push_back(contentObject);
    }
    controller->androidFader = engine::Ref<BaseSceneFaderAnimation>(animation);
    engine.EndBatch(objects);
    engine.Frame();  // the controller covers at once on its first frame
  }
  // Declared before the engine, so it is built first and destroyed last and can hear everything
  // the engine logs.
  engine::LogCapture log;
  engine::Engine engine;
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::CanvasGroup* content = nullptr;
  SceneFaderController* controller = nullptr;
  FaderBlackScreenAnimation* animation = nullptr;
};

TEST_F(BlackScreenTest, FadesItsContentAndCallsBackWhenDone) {
  Build(true);
  ASSERT_TRUE(controller->Shown());
  EXPECT_FLOAT_EQ(content->alpha(), 1);
  int hidden = 0;
  controller->Hide([&] { ++hidden; });
  // The fade takes 0.5 s: at 0.25 s it is half done and touches are still blocked, and 0.3 s more
  // takes it to 0.55 s, past the end.
  engine.RunSeconds(0.25);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(group->blocksRaycasts());
  engine.RunSeconds(0.3);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(content->alpha(), 0);
  EXPECT_FALSE(controller->Shown());
  EXPECT_FALSE(group->blocksRaycasts());
  // Covers the set-up too, as the capture began before the objects were built.
  EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
}

// Without its content the cover is reported when it wakes, and showing or
// hiding completes at once instead of leaving the cover up for good.
TEST_F(BlackScreenTest, WithoutContentItIsReportedAndShowAndHideCompleteAtOnce) {
  Build(false);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "BlackScreen: content is not set"));
  ASSERT_TRUE(controller->Shown());
  int hidden = 0;
  // No frame is stepped between this call and the checks, so the callback has to run inside Hide
  // itself.
  controller->Hide([&] { ++hidden; });
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(controller->Shown());
  EXPECT_FALSE(group->blocksRaycasts()) << "touches reach the game again";

  int shown = 0;
  controller->Show([&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(controller->Shown());
  // Passes no callback: the controller has to test for the empty function, since calling one would
  // throw, and still finish hiding.
  controller->Hide();
  engine.RunSeconds(1);
  EXPECT_FALSE(controller->Shown());
  EXPECT_FALSE(group->blocksRaycasts());
}

}  // namespace
}  // namespace garrison::frame
