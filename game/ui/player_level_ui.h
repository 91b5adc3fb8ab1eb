#pragma once
// The player's rank panel: the rank's icon and name, the player level over
// the level of the next rank, and a bar filled by the progress through the
// current rank. Follows every change of the player level.
//
// A player level past the rank table shows the table's last rank, full.
#include <string>

#include "game/ui/base_ui_behaviour.h"
#include "game/ui/levels_progression_so.h"
#include "platform/di/context.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace garrison::persistence {
class GameProgressController;
}

namespace garrison::ui {

class PlayerLevelUI : public BaseUIBehaviour, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<PlayerLevelUI>& t);
  GARRISON_TYPE_NAME(PlayerLevelUI)

  void Inject(engine::di::Context& c) override;
  void Construct(persistence::GameProgressController& controller) { progressController = &controller; }

  // The base Init, the panel, then it follows OnProgressChanged.
  void Init() override;
  // The first row whose next-rank level is above the player level; null past
  // the table (or without one).
  const LevelProgression* CurrentProgress() const;
  void UpdateLevelProgress();

  // The share of `row` that `playerLevel` has passed: 0 … 1 within the rank
  // (a row that starts where it ends counts as reached once its level is).
  static float RankFill(int playerLevel, const LevelProgression& row);

  // Scene data.
  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<engine::ui::Text> rankText;
  engine::Ref<engine::ui::Image> rankSprite;
  engine::Ref<engine::ui::Image> fill;
  // {0} the player level, {1} the level of the next rank.
  std::string format;
  engine::AssetRef<LevelsProgressionSO> levelsProgression;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  persistence::GameProgressController* progressController = nullptr;
  bool subscribed_ = false;
  bool reportedPastTable_ = false;
};

}  // namespace garrison::ui
