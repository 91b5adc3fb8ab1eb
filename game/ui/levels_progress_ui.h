#pragma once
// A row of level markers spread evenly across the row's width: the common
// marker repeated, the last one from its own template. Every level load
// returns all markers to inactive and shows the row.
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::frame {
class SceneLoader;
}

namespace garrison::ui {

class LevelInProgressBarUI;

class LevelsProgressUI : public engine::Behaviour, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<LevelsProgressUI>& t);
  GARRISON_TYPE_NAME(LevelsProgressUI)

  void Inject(engine::di::Context& c) override;
  void Construct(frame::SceneLoader& sceneLoader) { _sceneLoader = &sceneLoader; }

  // Builds the markers, then Refresh. A count below 1 builds none.
  void CreateLevels();
  void Refresh();
  void Refresh(int /*sceneId*/) { Refresh(); }
  void Show();
  void Hide();

  const std::vector<engine::Ref<LevelInProgressBarUI>>& Levels() const { return levels; }

  // Scene data: marker templates (a prefab's or an inactive scene object).
  engine::Ref<LevelInProgressBarUI> commonLevelPrefab;
  engine::Ref<LevelInProgressBarUI> lastLevelPrefab;
  int levelsCount = 7;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AddMarker(const LevelInProgressBarUI* prefab, float x);

  frame::SceneLoader* _sceneLoader = nullptr;
  std::vector<engine::Ref<LevelInProgressBarUI>> levels;
  bool subscribed_ = false;
};

}  // namespace garrison::ui
