/*
 * Checks a standing spot's activity, scale, permission and prop rules, then the progress bar that
 * an ActionController drives over a soldier. The first fixture hangs a spot under a group under a
 * building, because activity and scale are read from those two ancestors. The second wires a bar
 * and its controller by hand, and its tests step the engine clock to see where fades and scalings
 * end up.
 */
#include "game/soldiers/stay_point.h"

#include <gtest/gtest.h>

#include "game/soldiers/action_bar.h"
#include "game/soldiers/action_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::soldiers {
namespace {

// The members initialise in declaration order, and each lambda parents its object to one made
// above it, so building, group and spot must keep this order.
struct StayPointTest : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* building = engine.CreateObject("Building");
  engine::GameObject* group = [this] {
    engine::GameObject* g = engine.CreateObject("Beds");
    g->transform()->SetParent(building->transform(), false);
    return g;
  }();
  StayPoint* spot = [this] {
    engine::GameObject* g = engine.CreateObject("Bed");
    g->transform()->SetParent(group->transform(), false);
    return g->AddComponent<StayPoint>();
  }();
};

TEST_F(StayPointTest, ActiveByItsParentAndGrandparentOnly) {
  EXPECT_TRUE(spot->IsActive());
  EXPECT_TRUE(spot->StayFreeCheck());
  spot->gameObject()->SetActive(false);  // the spot's own flag does not count
  EXPECT_TRUE(spot->IsActive());
  spot->gameObject()->SetActive(true);
  building->SetActive(false);  // an unbuilt building
  EXPECT_FALSE(spot->IsActive());
  EXPECT_FALSE(spot->StayFreeCheck());
  building->SetActive(true);
  group->SetActive(false);
  EXPECT_FALSE(spot->IsActive());
  // With both ancestors on again, the busy flag is the only thing left that can turn the check
  // false.
  group->SetActive(true);
  spot->IsBusy = true;
  EXPECT_FALSE(spot->StayFreeCheck());
}

TEST_F(StayPointTest, DownScaledByParentOrGrandparent) {
  EXPECT_FALSE(spot->IsDownScaled());
  building->transform()->SetLocalScale({0, 0, 0});
  EXPECT_TRUE(spot->IsDownScaled());
  // Put back to full size first, so the second true can only come from the group.
  building->transform()->SetLocalScale({1, 1, 1});
  group->transform()->SetLocalScale({0, 0, 0});
  EXPECT_TRUE(spot->IsDownScaled());
}

TEST_F(StayPointTest, GrantingNotifiesBeforeTheFlagReadsTrue) {
  std::vector<bool> seen;
  spot->OnAllowInteract.Subscribe([&] { seen.push_back(spot->IsAllowedToAct()); });
  spot->SetIsAllowedToAct(true);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_TRUE(spot->IsAllowedToAct());
  spot->SetIsAllowedToAct(false);  // no event
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(spot->IsAllowedToAct());
}

TEST_F(StayPointTest, InteractObjectFollowsTheShowOnStayFlag) {
  engine::GameObject* prop = engine.CreateObject("Gun");
  spot->InteractObject = prop;
  // With _showOnStay true the prop follows the argument: true differs from not-true, so it shows,
  // and false does not, so it hides. With the flag false, further down, the argument false shows
  // it.
  spot->_showOnStay = true;
  spot->SwitchInteractObjectState(true);
  EXPECT_TRUE(prop->activeSelf());
  spot->SwitchInteractObjectState(false);
  EXPECT_FALSE(prop->activeSelf());
  spot->_showOnStay = false;
  spot->SwitchInteractObjectState(false);
  EXPECT_TRUE(prop->activeSelf());
}

// The bar over a soldier.
struct ActionControllerTest : ::testing::Test {
  engine::Engine engine;
  ActionBar* bar = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  // This initialiser also fills bar and group, so both must be declared above it; below it, their
  // own nullptr initialisers would run later and wipe the pointers. The bar and soldier objects
  // stay off until their fields are set.
  ActionController* controller = [this] {
    engine::GameObject* barObject = engine.CreateObject("Bar");
    barObject->SetActive(false);
    group = barObject->AddComponent<engine::ui::CanvasGroup>();
    bar = barObject->AddComponent<ActionBar>();
    bar->_canvasGroup = group;
    engine::GameObject* fill = engine.CreateObject("Fill");
    fill->transform()->SetParent(barObject->transform(), false);
    bar->_fill = fill->AddComponent<engine::ui::Image>();
    bar->_icon = engine.CreateObject("Icon")->AddComponent<engine::ui::Image>();
    bar->_fadeTime = 0.2f;
    bar->_scaleTime = 0.1f;
    bar->_scaleSize = 1.2f;
    barObject->SetActive(true);
    engine::GameObject* go = engine.CreateObject("Soldier");
    go->SetActive(false);
    auto* c = go->AddComponent<ActionController>();
    c->_actionBar = bar;
    go->SetActive(true);
    return c;
  }();
};

TEST_F(ActionControllerTest, StartsEmptyAndHiddenAndShowsTheSpotsIcon) {
  engine.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(bar->Fill()->fillAmount(), 0);
  StayPoint* spot = engine.CreateObject("Spot")->AddComponent<StayPoint>();
  spot->ActionSprite = "icons/sleep";
  controller->ShowProgressBar(spot);
  controller->UpdateProgressBar(0.4f);
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(bar->Icon()->sprite(), "icons/sleep");
  EXPECT_FLOAT_EQ(bar->Fill()->fillAmount(), 0.4f);
  // The 0.05 s that follows is a quarter of _fadeTime, too short for a full fade to explain the
  // zero.
  controller->HideImmediately();  // right after a show: invisible soon after
  engine.RunSeconds(0.05);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ActionControllerTest, TheLastYellCallDecidesTheScale) {
  // The opposite call comes two frames in, well within the 0.1 s of _scaleTime; the 0.5 s waits
  // leave time to settle.
  controller->UpdateProgressBarScale(true);
  engine.RunFrames(2);
  controller->UpdateProgressBarScale(false);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(bar->transform()->localScale().x, 1.0f, 1e-4);
  controller->UpdateProgressBarScale(true);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(bar->transform()->localScale().x, 1.25f, 1e-4);
}

}  // namespace
}  // namespace garrison::soldiers
