/*
 * Registers the rank row and its table with the engine and binds their private members to named
 * data fields; the names are strings, so renaming a member leaves them unchanged.
 */
#include "game/ui/levels_progression_so.h"

namespace garrison::ui {

GARRISON_REGISTER_RECORD(LevelProgression);
GARRISON_REGISTER_ASSET(LevelsProgressionSO);

void LevelProgression::Reflect(engine::TypeBuilder<LevelProgression>& t) {
  t.Field("LevelForNextRank", &LevelProgression::levelForNextRank)
      .Field("LevelStartRank", &LevelProgression::levelStartRank)
      .Field("Icon", &LevelProgression::icon)
      .Field("Label", &LevelProgression::label);
}

void LevelsProgressionSO::Reflect(engine::TypeBuilder<LevelsProgressionSO>& t) {
  t.Field("Progression", &LevelsProgressionSO::progression);
}

}  // namespace garrison::ui
