/*
 * Draws the rank panel from the player level and a table of ranks. Init draws once and then
 * subscribes, after which each progress change runs UpdateLevelProgress: it picks a row through
 * CurrentProgress, then writes the texts, icon and fill from it. The controller must be injected
 * before Init, and the subscription lasts until OnDestroy.
 */
#include "game/ui/player_level_ui.h"

#include <cstdint>

#include "game/persistence/game_progress_controller.h"
#include "game/ui/text_format.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(PlayerLevelUI);

void PlayerLevelUI::Reflect(engine::TypeBuilder<PlayerLevelUI>& t) {
  t.Base<BaseUIBehaviour>()
      .Field("progressText", &PlayerLevelUI::progressText).Required()
      .Field("rankText", &PlayerLevelUI::rankText).Required()
      .Field("rankSprite", &PlayerLevelUI::rankSprite).Required()
      .Field("fill", &PlayerLevelUI::fill).Required()
      .Field("format", &PlayerLevelUI::format)
      .Field("levelsProgression", &PlayerLevelUI::levelsProgression).Required();
}

void PlayerLevelUI::Awake() {
  BaseUIBehaviour::Awake();
  if (levelsProgression && levelsProgression->Progression().empty())
    engine::Log::Errorf("{}: levelsProgression has no rows; the rank panel stays as it is", name());
}

void PlayerLevelUI::Init() {
  BaseUIBehaviour::Init();
  // Leaving here keeps subscribed_ false, so OnDestroy won't touch the null controller.
  if (!progressController) {
    engine::Log::Errorf("{}: no progress controller was injected", name());
    return;
  }
  // The event tells only of changes, so the level the player already has needs a draw of its own.
  UpdateLevelProgress();
  progressController->OnProgressChanged.Subscribe(this, &PlayerLevelUI::UpdateLevelProgress);
  subscribed_ = true;
}

void PlayerLevelUI::OnDestroy() {
  if (!subscribed_) return;
  progressController->OnProgressChanged.Unsubscribe(this, &PlayerLevelUI::UpdateLevelProgress);
  subscribed_ = false;
}

const LevelProgression* PlayerLevelUI::CurrentProgress() const {
  if (!levelsProgression || !progressController) return nullptr;
  const int level = progressController->CurrentPlayerLevel();
  // The first match wins, so rows must be in ascending order of level. With ranks ending at 5 and
  // 12, level 5 fails 5 > 5 and falls to the second row.
  for (const LevelProgression& row : levelsProgression->Progression())
    if (row.LevelForNextRank() > level) return &row;
  return nullptr;
}

float PlayerLevelUI::RankFill(int playerLevel, const LevelProgression& row) {
  // Wide differences: the table and the level are data.
  const std::int64_t span = std::int64_t{row.LevelForNextRank()} - row.LevelStartRank();
  // Keeps a zero span out of the division: for a row from 3 to 3, level 1 gives 0 and level 3
  // gives 1.
  if (span <= 0) return playerLevel >= row.LevelForNextRank() ? 1.0f : 0.0f;
  const std::int64_t passed = std::int64_t{playerLevel} - row.LevelStartRank();
  // Level 7 in a row from 5 to 12 gives 2/7. Nothing is clamped, so the share stays within 0 and 1
  // only for a level inside the row.
  return static_cast<float>(passed) / static_cast<float>(span);
}

// Runs inside OnProgressChanged, next to the save and the rank pulse: it
// must never throw, whatever the table holds.
void PlayerLevelUI::UpdateLevelProgress() {
  // The check for an empty table also makes back() below valid.
  if (!progressController || !levelsProgression || levelsProgression->Progression().empty()) return;
  const int level = progressController->CurrentPlayerLevel();
  const LevelProgression* row = CurrentProgress();
  const bool pastTable = row == nullptr;
  if (pastTable) {
    row = &levelsProgression->Progression().back();
    // Warned once per panel, however many more levels the player gains.
    if (!reportedPastTable_)
      engine::Log::Warningf("{}: player level {} is past the rank table (last rank ends at {}); showing the last rank",
                            name(), level, row->LevelForNextRank());
    reportedPastTable_ = true;
  }
  if (progressText)
    progressText->SetText(FormatIndexed(format, {std::to_string(level), std::to_string(row->LevelForNextRank())}));
  if (rankSprite) rankSprite->SetSprite(row->Icon());
  // RankFill would overshoot past the table: level 40 on a row from 5 to 12 gives 35/7 = 5.
  if (fill) fill->SetFillAmount(pastTable ? 1.0f : RankFill(level, *row));
  if (rankText) rankText->SetText(row->Label());
}

void PlayerLevelUI::Inject(engine::di::Context& c) { c.Call(this, &PlayerLevelUI::Construct); }

}  // namespace garrison::ui
