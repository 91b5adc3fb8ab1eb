/*
 * Checks the banner heights, the anchor calculation and the two components that use it. The screen
 * is simulated: a test sets its size, DPI and safe area, then has the anchors recalculated by
 * Refresh, by a running visualizer or by the start-up hook. Screen and SafeArea hold process-wide
 * state, so the fixture resets both around each test.
 */
#include "game/ui/safe_area.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_data_testing.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace garrison::ui {
namespace {

using engine::ui::Rect;
using engine::ui::Screen;

class SafeAreaTest : public ::testing::Test {
 protected:
  // Without the reset, a test using the same screen as an earlier one would find nothing changed
  // and Refresh would do nothing.
  void SetUp() override {
    Screen::Reset();
    SafeArea::Reset();
  }
  void TearDown() override {
    Screen::Reset();
    SafeArea::Reset();
  }
  // Only describes the screen; the anchors stay as they are until something calls Refresh.
  static void Phone(int w, int h, float dpi, Rect safe) {
    Screen::SetSize(w, h);
    Screen::SetDpi(dpi);
    Screen::SetSafeArea(safe);
  }
};

struct BannerCase {
  std::string name;
  int height;
  float dpi;
  int banner;
};

class BannerHeight : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerHeight, ByHeightBandAndRoundedDpiScale) {
  EXPECT_EQ(SafeArea::BannerHeight(GetParam().height, GetParam().dpi), GetParam().banner);
}

// At 160 DPI the scale is 1, so the first rows sit right on the band limits, which are inclusive.
// At 400 DPI the scale is 2 and 2000 lies above 896 * 2 = 1792, giving 96 * 2 = 192. At 560 DPI it
// is 4, and 2000 falls between 1600 and 2880, giving 64 * 4 = 256.
INSTANTIATE_TEST_SUITE_P(Bands, BannerHeight,
                         ::testing::Values(BannerCase{"Small", 400, 160, 32}, BannerCase{"JustAboveSmall", 401, 160, 64},
                                           BannerCase{"Medium", 720, 160, 64}, BannerCase{"Tall", 896, 160, 72},
                                           BannerCase{"VeryTall", 897, 160, 96},
                                           BannerCase{"Phone420Dpi", 2340, 420, 216},  // scale 3 from 2.625
                                           BannerCase{"HalfGoesToEvenDown", 2000, 400, 192},  // 2.5 -> 2
                                           BannerCase{"HalfGoesToEvenUp", 2000, 560, 256},    // 3.5 -> 4
                                           BannerCase{"NoDpiNoStrip", 2000, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SafeAreaTest, APhoneOf1080By2340At420DpiLeavesTheBannerStripAtTheBottom) {
  Phone(1080, 2340, 420, Rect{0, 60, 1080, 2200});
  SafeArea::Refresh();
  EXPECT_FLOAT_EQ(SafeArea::AnchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(SafeArea::AnchorMin().y, (60.0f + 216.0f) / 2340.0f);
  EXPECT_FLOAT_EQ(SafeArea::AnchorMax().x, 1.0f);
  // The top edge is 60 + 2200 = 2260; the banner takes nothing from it.
  EXPECT_FLOAT_EQ(SafeArea::AnchorMax().y, 2260.0f / 2340.0f);
  EXPECT_EQ(SafeArea::LastScreenSize(), glm::ivec2(1080, 2340));
}

TEST_F(SafeAreaTest, ANegativeMinimumKeepsThePreviousAnchors) {
  Phone(1000, 2000, 160, Rect{0, 0, 1000, 2000});
  SafeArea::Refresh();
  const auto min = SafeArea::AnchorMin();
  const auto max = SafeArea::AnchorMax();

  // The left edge becomes -50/1000, a negative anchor, so the whole calculation is dropped.
  Screen::SetSafeArea(Rect{-50, 0, 1000, 2000});
  SafeArea::Refresh();
  EXPECT_EQ(SafeArea::AnchorMin(), min);
  EXPECT_EQ(SafeArea::AnchorMax(), max);
  EXPECT_EQ(SafeArea::LastSafeArea(), (Rect{-50, 0, 1000, 2000}));  // the attempt is remembered
}

TEST_F(SafeAreaTest, LayoutTakesTheAnchorsWhenCreatedAndVisualizerFollowsEveryFrame) {
  engine::Engine engine;
  Phone(1000, 2000, 160, Rect{0, 100, 1000, 1800});
  SafeArea::Refresh();
  auto* layout = engine.CreateObject("content")->AddComponent<engine::ui::RectTransform>();
  // The object is already active, so the layout takes the anchors while being added, with no frame
  // run.
  layout->gameObject()->AddComponent<SafeAreaLayout>();
  EXPECT_EQ(layout->anchorMin(), SafeArea::AnchorMin());
  EXPECT_EQ(layout->anchorMax(), SafeArea::AnchorMax());

  engine::GameObject* v = engine.CreateObject("visualizer");
  // Inactive until its panels are set: waking without them would switch the visualizer off for
  // good.
  v->SetActive(false);
  auto* viz = v->AddComponent<SafeAreaVisualizer>();
  viz->safeAreaPanel = engine.CreateObject("safe")->AddComponent<engine::ui::RectTransform>();
  viz->topPanel = engine.CreateObject("top")->AddComponent<engine::ui::RectTransform>();
  viz->bottomPanel = engine.CreateObject("bottom")->AddComponent<engine::ui::RectTransform>();
  v->SetActive(true);

  Screen::SetSafeArea(Rect{0, 200, 1000, 1600});  // a turn of the phone, say
  // Nothing here calls Refresh; the visualizer's own update has to notice the new area.
  engine.RunFrames(2);
  const auto min = SafeArea::AnchorMin();
  const auto max = SafeArea::AnchorMax();
  EXPECT_FLOAT_EQ(min.y, (200.0f + 96.0f) / 2000.0f);
  EXPECT_EQ(viz->topPanel->anchorMin(), engine::Vector2(0, max.y));
  EXPECT_EQ(viz->safeAreaPanel->anchorMax(), max);
  EXPECT_EQ(viz->bottomPanel->anchorMax(), engine::Vector2(1, min.y));
  // The layout still holds (100 + 96)/2000 = 0.098 at the bottom, while the new anchor is 0.148.
  EXPECT_NE(layout->anchorMin(), min);  // a layout keeps what it read when it was made
}

TEST_F(SafeAreaTest, MissingPiecesAreReportedByObjectAndField) {
  engine::Engine engine;
  engine::LogCapture log;
  engine.CreateObject("NoRect")->AddComponent<SafeAreaLayout>();
  // Loaded as scene data with no fields given, so the required panels are found missing and
  // reported by name.
  auto* viz = engine::testing::AddFromData<SafeAreaVisualizer>(*engine.CreateObject("Viz"));
  // Built by code without its panels, it stays off without a word.
  auto* made = engine.CreateObject("Made")->AddComponent<SafeAreaVisualizer>();
  engine.RunFrames(2);
  EXPECT_TRUE(log.Contains("NoRect: safeContent"));
  EXPECT_TRUE(log.Contains("Viz: safeAreaPanel is not set"));
  EXPECT_FALSE(log.Contains("Made:"));
  EXPECT_FALSE(viz->isActiveAndEnabled());
  // This one was switched off by its own Awake, which logs nothing.
  EXPECT_FALSE(made->enabled());
}

// The fixture has just cleared the state, so the size and anchor can only come from the hook. At
// scale 1 the strip is 96 pixels of 2000.
TEST_F(SafeAreaTest, TheStartupHookRefreshesBeforeTheFirstScene) {
  Phone(1000, 2000, 160, Rect{0, 0, 1000, 2000});
  engine::Engine engine;
  engine.RunStartupHooks(engine::StartupStage::BeforeSceneLoad);
  EXPECT_EQ(SafeArea::LastScreenSize(), glm::ivec2(1000, 2000));
  EXPECT_FLOAT_EQ(SafeArea::AnchorMin().y, 96.0f / 2000.0f);
}

}  // namespace
}  // namespace garrison::ui
