#pragma once
// The rank table of the player level: rows in ascending order, each rank
// running from the level that starts it to the level that starts the next.
// A data asset ("ui/levels_progression").
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace garrison::ui {

class LevelProgression {
 public:
  static void Reflect(engine::TypeBuilder<LevelProgression>& t);

  LevelProgression() = default;
  LevelProgression(int levelStartRank, int levelForNextRank, std::string icon = {}, std::string label = {})
      : levelForNextRank(levelForNextRank), levelStartRank(levelStartRank), icon(std::move(icon)),
        label(std::move(label)) {}

  // The player level at which this rank ends and the next one starts.
  int LevelForNextRank() const { return levelForNextRank; }
  void SetLevelForNextRank(int v) { levelForNextRank = v; }
  // The player level at which this rank starts.
  int LevelStartRank() const { return levelStartRank; }
  void SetLevelStartRank(int v) { levelStartRank = v; }
  // The rank's icon (a sprite name).
  const std::string& Icon() const { return icon; }
  void SetIcon(std::string v) { icon = std::move(v); }
  const std::string& Label() const { return label; }
  void SetLabel(std::string v) { label = std::move(v); }

 private:
  int levelForNextRank = 0;
  int levelStartRank = 0;
  std::string icon;
  std::string label;
};

class LevelsProgressionSO : public engine::Asset {
 public:
  static void Reflect(engine::TypeBuilder<LevelsProgressionSO>& t);
  GARRISON_TYPE_NAME(LevelsProgressionSO)

  LevelsProgressionSO() = default;
  explicit LevelsProgressionSO(std::vector<LevelProgression> rows) : progression(std::move(rows)) {}

  const std::vector<LevelProgression>& Progression() const { return progression; }

 private:
  std::vector<LevelProgression> progression;
};

}  // namespace garrison::ui
