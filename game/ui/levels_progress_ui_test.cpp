/*
 * Checks the marker row's layout for several counts and its reset on a level load. LevelRow builds
 * two templates and a live row inside its own engine, and the tests then read the markers back
 * through Levels. The layout cases are table driven, while the refresh test drives the loader's
 * event directly.
 */
#include "game/ui/levels_progress_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/scene_loader.h"
#include "game/ui/level_in_progress_bar_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace garrison::ui {
namespace {

// A marker template of the given width: its icon is on its own object.
LevelInProgressBarUI* MakeMarker(engine::Engine& engine, const std::string& name, float width) {
  engine::GameObject* go = engine.CreateObject(name);
  // The template stays inactive, as it serves only as a source for copies.
  go->SetActive(false);
  go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({width, 100});
  auto* marker = go->AddComponent<LevelInProgressBarUI>();
  marker->icon = go->AddComponent<engine::ui::Image>();
  marker->inactiveSprite = "marker_off";
  marker->activeSprite = "marker_on";
  marker->completedSprite = "marker_done";
  marker->minPulseAlpha = 0.4f;
  marker->pulseDuration = 0.5f;
  return marker;
}

// Builds a complete row in its constructor, so a test can inspect the markers at once. The row's
// object stays inactive until the loader, templates and count are set, because Start reads all of
// them.
struct LevelRow {
  explicit LevelRow(int count) {
    common = MakeMarker(engine, "Common", 100);
    last = MakeMarker(engine, "Last", 140);
    engine::GameObject* go = engine.CreateObject("Row");
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    row = go->AddComponent<LevelsProgressUI>();
    row->Construct(loader);
    row->commonLevelPrefab = common;
    row->lastLevelPrefab = last;
    row->levelsCount = count;
    go->SetActive(true);
    // One frame lets Start run, which creates the markers and subscribes to the loader.
    engine.Frame();
  }
  std::vector<float> Centres() const {
    std::vector<float> xs;
    for (const auto& level : row->Levels()) xs.push_back(level->transform()->localPosition().x);
    return xs;
  }

  // Members are destroyed in reverse order, so the loader outlives the engine and is still there
  // if the row unsubscribes while the engine is torn down.
  frame::SceneLoader loader;
  engine::LogCapture log;
  engine::Engine engine;
  LevelInProgressBarUI* common = nullptr;
  LevelInProgressBarUI* last = nullptr;
  LevelsProgressUI* row = nullptr;
};

struct RowCase {
  const char* name;
  int count;
  std::vector<float> centres;
};

class LevelRowLayout : public ::testing::TestWithParam<RowCase> {};

// W = 100 (n - 1) + 140, pitch W / n, centred on the row.
TEST_P(LevelRowLayout, SpreadsTheMarkersEvenlyAcrossTheRow) {
  const RowCase& c = GetParam();
  LevelRow row(c.count);
  const std::vector<float> xs = row.Centres();
  ASSERT_EQ(xs.size(), c.centres.size());
  // The expected centres are rounded to two decimals, hence the tolerance.
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.centres[i], 0.05f) << i;
  EXPECT_TRUE(row.row->gameObject()->activeSelf());
  for (const auto& level : row.row->Levels()) EXPECT_EQ(level->icon->sprite(), "marker_off");
  // Calling back() on an empty list is undefined, so counts that build no markers skip this check.
  if (!c.centres.empty()) EXPECT_EQ(row.row->Levels().back()->name(), "Last");
}

// For two markers W is 240 and the pitch 120, giving -60 and 60. Zero and negative counts must
// both give an empty row that is still active.
INSTANTIATE_TEST_SUITE_P(
    Counts, LevelRowLayout,
    ::testing::Values(RowCase{"Seven", 7, {-317.14f, -211.43f, -105.71f, 0.0f, 105.71f, 211.43f, 317.14f}},
                      RowCase{"One", 1, {0.0f}}, RowCase{"Two", 2, {-60.0f, 60.0f}}, RowCase{"None", 0, {}},
                      RowCase{"Negative", -3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRowRefresh, ALevelLoadReturnsEveryMarkerToInactive) {
  LevelRow row(3);
  LevelInProgressBarUI* marker = row.row->Levels()[1].get();
  marker->SetActive();
  // Stops partway through the 0.5 s pulse, so that the alpha has left 1 and the reset below has
  // something to undo.
  row.engine.RunSeconds(0.2);
  EXPECT_TRUE(marker->IsPulsing());
  EXPECT_EQ(marker->icon->sprite(), "marker_on");
  EXPECT_LT(marker->GetIconAlpha(), 1.0f);

  // No frame runs between the event and the checks, so the reset has to take effect immediately,
  // without a fade.
  row.loader.OnLevelLoaded.Invoke();
  EXPECT_FALSE(marker->IsPulsing());
  EXPECT_EQ(marker->icon->sprite(), "marker_off");
  EXPECT_EQ(marker->GetIconAlpha(), 1.0f);
  EXPECT_EQ(marker->transform()->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace garrison::ui
