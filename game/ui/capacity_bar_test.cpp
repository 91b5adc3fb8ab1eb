/*
 * Drives a fully wired bar through sequences of counts and compares the settled alphas and label
 * with a table of expected results. Further tests cover interrupted fades, the scale tweens and a
 * bar with nothing set. Waits are a little longer than the fade or scale they follow, so the end
 * values can be compared directly.
 */
#include "game/ui/capacity_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/capacity_bar_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_data_testing.h"

namespace garrison::ui {
namespace {

constexpr float kFade = 0.2f;

struct CapacityBarFixture : ::testing::Test {
  CapacityBarFixture() {
    engine::GameObject* root = engine.CreateObject("Bar");
    // Inactive until Setup has filled in the parts, because a missing part is reported when the
    // bar wakes.
    root->SetActive(false);
    group = root->AddComponent<engine::ui::CanvasGroup>();
    text = root->AddComponent<engine::ui::Text>();
    engine::GameObject* mark = engine.CreateObject("Max");
    mark->transform()->SetParent(root->transform(), false);
    max = mark->AddComponent<engine::ui::Image>();
    bar = root->AddComponent<CapacityBar>();
    // The last three values are the fade time, a scale time of 0.1 s and a scale size of 1.5.
    CapacityBarTesting::Setup(*bar, group, max, text, kFade, 0.1f, 1.5f);
    root->SetActive(true);
  }
  // Writes the alphas directly, without a tween, so a case can start from any state, even one that
  // the rules would not produce for its counts.
  void SetShown(float barAlpha, float maxAlpha) {
    group->SetAlpha(barAlpha);
    // Only the alpha is replaced; the mark keeps its other colour channels.
    engine::Color c = max->color();
    c.a = maxAlpha;
    max->SetColor(c);
  }
  float maxAlpha() const { return max->color().a; }

  engine::LogCapture log;
  engine::Engine engine;
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Image* max = nullptr;
  CapacityBar* bar = nullptr;
};

struct Update {
  int current, max;
  bool hiding;
};
struct BarCase {
  const char* name;
  float barBefore, maxBefore;
  std::vector<Update> updates;  // each given time to finish its fades
  float barAfter, maxAfter;
  const char* text;
};

class CapacityBarRulesTest : public CapacityBarFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CapacityBarRulesTest, FirstMatchingRuleActsThenTheTextFollows) {
  // The starting alphas matter as much as the updates: when no rule matches, the expected result
  // is simply what was there before.
  const BarCase& c = GetParam();
  SetShown(c.barBefore, c.maxBefore);
  for (const Update& u : c.updates) {
    bar->UpdateBar(u.current, u.max, u.hiding);
    engine.RunSeconds(kFade + 0.1);
  }
  EXPECT_FLOAT_EQ(group->alpha(), c.barAfter);
  EXPECT_FLOAT_EQ(maxAlpha(), c.maxAfter);
  EXPECT_EQ(text->text(), c.text);
}

// Each row gives the bar and MAX alphas before, the updates, then both alphas and the label after.
// In the station row 0 of 5 matches no rule as hiding is false, 1 of 5 fades the bar in, and 2 of
// 5 changes only the text, which ends at bar 1, MAX 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, CapacityBarRulesTest,
    ::testing::Values(
        BarCase{"FirstItemFadesTheBarIn", 0, 0, {{1, 5, true}}, 1, 0, "1/5"},
        BarCase{"LastItemFadesItOutWhenHiding", 1, 0, {{0, 5, true}}, 0, 0, "0/5"},
        BarCase{"NotHidingStaysShownAtZero", 1, 0, {{0, 5, false}}, 1, 0, "0/5"},
        BarCase{"FullShowsMax", 1, 0, {{5, 5, false}}, 1, 1, "5/5"},
        BarCase{"OneBelowFullHidesMax", 1, 1, {{4, 5, false}}, 1, 0, "4/5"},
        BarCase{"FullToTwoBelowLeavesMaxShown", 1, 1, {{3, 5, false}}, 1, 1, "3/5"},
        BarCase{"ZeroToTwoDoesNotFadeIn", 0, 0, {{2, 5, false}}, 0, 0, "2/5"},
        BarCase{"StationCountsZeroOneTwo", 0, 0, {{0, 5, false}, {1, 5, false}, {2, 5, false}}, 1, 0, "2/5"},
        // Capacity 1: showing the bar comes before showing MAX...
        BarCase{"CapacityOneFirstItemShowsBarNotMax", 0, 0, {{1, 1, true}}, 1, 0, "1/1"},
        // ...and at 0 without hiding, "one below full" fades MAX out.
        BarCase{"CapacityOneBackToZeroFadesMaxOut", 1, 1, {{0, 1, false}}, 1, 0, "0/1"},
        BarCase{"CapacityOneBackToZeroHidingHidesBarOnly", 1, 1, {{0, 1, true}}, 0, 1, "0/1"},
        BarCase{"OneOfTwoShowsBarAndLeavesMax", 0, 1, {{1, 2, false}}, 1, 1, "1/2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CapacityBarFixture, ANewBarFadeEndsTheRunningOne) {
  SetShown(0, 0);
  bar->UpdateBar(1, 5, true);
  engine.RunSeconds(kFade / 2);
  // The fade in is only half done, with 0.1 s to go. The fade out has to replace it, or two tweens
  // would compete for the group's alpha.
  bar->UpdateBar(0, 5, true);
  engine.RunSeconds(kFade + 0.1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(CapacityBarFixture, HideImmediatelyIsDoneWithinAFrame) {
  SetShown(1, 0);
  bar->HideImmediately();
  // Two frames at 60 per second are about 0.033 s: enough for the 0.01 s fade, but far short of
  // the usual 0.2 s.
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(CapacityBarFixture, ScaleAndDownScale) {
  bar->Scale();
  // Twice the scale time of 0.1 s. One check reads x and the other y, as the scale is uniform.
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.5f);
  bar->DownScale();
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 1.0f);
}

TEST(CapacityBarData, MissingPartsAreReportedAndSkipped) {
  engine::LogCapture log;
  engine::Engine engine;
  // Nothing is assigned to this bar, so all three required fields are reported under the object's
  // name.
  auto* bar = engine::testing::AddFromData<CapacityBar>(*engine.CreateObject("PlayerBar"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "PlayerBar: _canvasGroup is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "PlayerBar: _max is not set"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "PlayerBar: _text is not set"));
  // With a maximum of 5 and hiding set, these counts hit rules one to four in turn: Hide, Show,
  // MAX out, MAX in. Each must cope with its missing part, and so must the text update.
  for (int current : {0, 1, 4, 5}) bar->UpdateBar(current, 5, true);
  bar->HideImmediately();
  // Nothing is asserted afterwards; the test passes if the calls and the following frames run
  // through.
  engine.RunSeconds(0.5);
}

}  // namespace
}  // namespace garrison::ui
