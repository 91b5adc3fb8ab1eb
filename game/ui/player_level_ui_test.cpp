/*
 * Checks the rank panel against a real progress controller whose saves are kept in memory. RankHud
 * builds the whole scene for a given level and table, so a test only constructs it and reads the
 * widgets. The parameterised cases cover the first draw; the others raise the level afterwards and
 * check what the panel, the log and other listeners make of it.
 */
#include "game/ui/player_level_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/persistence/game_progress_controller.h"
#include "game/ui/coin_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {
namespace {

using Rows = std::vector<LevelProgression>;

// The rank panel over a progress controller at a given player level.
struct RankHud {
  // The saved level must be set before Initialize so that the controller starts from it. The root
  // stays inactive until the panel has its controller, widgets and table, since Awake and Init use
  // them; activation and one frame then bring the first draw.
  RankHud(int playerLevel, Rows rows) {
    saves.data.Progress.PlayerProgressLevel = playerLevel;
    progress.Initialize();
    engine::GameObject* root = engine.CreateObject("Rank");
    root->SetActive(false);
    progressText = root->AddComponent<engine::ui::Text>();
    engine::GameObject* label = engine.CreateObject("Label");
    label->transform()->SetParent(root->transform(), false);
    rankText = label->AddComponent<engine::ui::Text>();
    rankSprite = root->AddComponent<engine::ui::Image>();
    engine::GameObject* bar = engine.CreateObject("Fill");
    bar->transform()->SetParent(root->transform(), false);
    fill = bar->AddComponent<engine::ui::Image>();

    panel = root->AddComponent<PlayerLevelUI>();
    panel->Construct(progress);
    panel->content = root;
    panel->progressText = progressText;
    panel->rankText = rankText;
    panel->rankSprite = rankSprite;
    panel->fill = fill;
    panel->format = "{0}/{1}";
    panel->levelsProgression = std::make_shared<LevelsProgressionSO>(std::move(rows));
    root->SetActive(true);
    engine.Frame();
  }

  // Member order matters: the progress controller takes the saves, so they come first. The engine
  // is destroyed before the log and the controller, which lets the panel unsubscribe from a live
  // controller on teardown.
  testing::MemorySaveLoadSystem saves;
  persistence::GameProgressController progress{saves, 2, [](int) {}};
  engine::LogCapture log;
  engine::Engine engine;
  engine::ui::Text* progressText = nullptr;
  engine::ui::Text* rankText = nullptr;
  engine::ui::Image* rankSprite = nullptr;
  engine::ui::Image* fill = nullptr;
  PlayerLevelUI* panel = nullptr;
};

// The two ranks meet at level 5, which belongs to the second one.
Rows TwoRanks() { return {{0, 5, "rank_a", "Private"}, {5, 12, "rank_b", "Corporal"}}; }

// A starting level with its table, and what each widget must show for it.
struct RankCase {
  const char* name;
  Rows rows;
  int playerLevel;
  const char* text;
  const char* label;
  const char* icon;
  float fill;
};

class RankPanel : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankPanel, ShowsTheRankOfThePlayerLevel) {
  const RankCase& c = GetParam();
  RankHud hud(c.playerLevel, c.rows);
  EXPECT_EQ(hud.progressText->text(), c.text);
  EXPECT_EQ(hud.rankText->text(), c.label);
  EXPECT_EQ(hud.rankSprite->sprite(), c.icon);
  EXPECT_FLOAT_EQ(hud.fill->fillAmount(), c.fill);
  // A level past the table may warn, but it must not count as an error.
  EXPECT_EQ(hud.log.Count(engine::LogKind::Error), 0u);
}

// The fills follow from the rows: level 7 has passed 2 of the 7 levels between 5 and 12, and level
// 4 has passed 4 of 5. Level 12 matches no row, because no rank ends above it, and so shows the
// last one full. The row from 3 to 3 has no span, and level 1 is still below it, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, RankPanel,
    ::testing::Values(
        RankCase{"SecondRowPartWay", TwoRanks(), 7, "7/12", "Corporal", "rank_b", 2.0f / 7.0f},
        RankCase{"StartOfTheTable", TwoRanks(), 0, "0/5", "Private", "rank_a", 0},
        RankCase{"LastLevelOfARank", TwoRanks(), 4, "4/5", "Private", "rank_a", 0.8f},
        RankCase{"NextRankStartsEmpty", TwoRanks(), 5, "5/12", "Corporal", "rank_b", 0},
        RankCase{"PastTheTableShowsTheLastRankFull", TwoRanks(), 12, "12/12", "Corporal", "rank_b", 1},
        RankCase{"FarPastTheTable", TwoRanks(), 40, "40/12", "Corporal", "rank_b", 1},
        RankCase{"RowThatStartsWhereItEnds", Rows{{3, 3, "rank_z", "Zero"}, {3, 9, "rank_b", "B"}}, 1, "1/3",
                 "Zero", "rank_z", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs after the increase, so the panel has to refresh within the call itself.
TEST(RankPanelFollowsProgress, ReachingTheNextRankRefreshesThePanel) {
  RankHud hud(4, TwoRanks());
  hud.progress.IncreasePlayerLevel();
  EXPECT_EQ(hud.progressText->text(), "5/12");
  EXPECT_EQ(hud.rankText->text(), "Corporal");
  EXPECT_FLOAT_EQ(hud.fill->fillAmount(), 0);
}

// The panel listens next to the save and the rank pulse; running past the
// table must leave them, and the unlock that raised the level, alone.
TEST(RankPanelFollowsProgress, RisingPastTheTableLeavesTheOtherListenersAlone) {
  // One level below the end of the table: the increase to 12 leaves no row whose end is above it.
  RankHud hud(11, TwoRanks());
  int later = 0;
  hud.progress.OnProgressChanged.Subscribe([&] { ++later; });
  // Read after the setup, so that only saves caused by the increase are counted.
  const int savesBefore = hud.saves.gameSaves;

  EXPECT_NO_THROW(hud.progress.IncreasePlayerLevel());
  EXPECT_EQ(hud.progress.CurrentPlayerLevel(), 12);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(hud.saves.gameSaves, savesBefore + 1);
  EXPECT_EQ(hud.rankText->text(), "Corporal");
  EXPECT_FLOAT_EQ(hud.fill->fillAmount(), 1);
  EXPECT_TRUE(hud.log.Contains(engine::LogKind::Warning, "past the rank table"));
}

// The error comes from Awake. Later updates return before writing to a widget, so the text keeps
// its initial empty value.
TEST(RankPanelFollowsProgress, AnEmptyTableIsReportedAndLeavesThePanelAlone) {
  RankHud hud(3, Rows{});
  EXPECT_TRUE(hud.log.Contains(engine::LogKind::Error, "levelsProgression"));
  EXPECT_NO_THROW(hud.progress.IncreasePlayerLevel());
  EXPECT_EQ(hud.progressText->text(), "");
}

}  // namespace
}  // namespace garrison::ui
