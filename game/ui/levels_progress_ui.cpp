/*
 * Builds a row of markers from two templates and keeps it in step with level loads. Start creates
 * the markers through CreateLevels and AddMarker, then subscribes Refresh to the loader, so
 * Construct must have supplied the loader before Start runs. The list filled by AddMarker is the
 * one Refresh walks. OnDestroy undoes the subscription.
 */
#include "game/ui/levels_progress_ui.h"

#include "game/frame/scene_loader.h"
#include "game/ui/level_in_progress_bar_ui.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/rect_transform.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(LevelsProgressUI);

namespace {

float WidthOf(const LevelInProgressBarUI* marker) {
  // A template without a RectTransform counts as zero width, so it adds nothing to the row's
  // width.
  const auto* rect = marker->GetComponent<engine::ui::RectTransform>();
  return rect ? rect->width() : 0.0f;
}

}  // namespace

void LevelsProgressUI::Reflect(engine::TypeBuilder<LevelsProgressUI>& t) {
  t.Field("commonLevelPrefab", &LevelsProgressUI::commonLevelPrefab).Required()
      .Field("lastLevelPrefab", &LevelsProgressUI::lastLevelPrefab).Required()
      .Field("levelsCount", &LevelsProgressUI::levelsCount);
}

void LevelsProgressUI::Awake() {
  if (levelsCount < 1) engine::Log::Warningf("{}: levelsCount is {}; the row stays empty", name(), levelsCount);
}

void LevelsProgressUI::Start() {
  CreateLevels();
  if (!_sceneLoader) {
    engine::Log::Errorf("{}: no scene loader was injected; the row is not refreshed on level loads", name());
    return;
  }
  // Refresh is overloaded, so the cast picks the version without arguments; OnDestroy must name
  // the same one to unsubscribe it.
  _sceneLoader->OnLevelLoaded.Subscribe(this, static_cast<void (LevelsProgressUI::*)()>(&LevelsProgressUI::Refresh));
  subscribed_ = true;
}

void LevelsProgressUI::OnDestroy() {
  // The flag is set only after a non-null loader was subscribed to, so the pointer needs no check
  // of its own below.
  if (!subscribed_) return;
  _sceneLoader->OnLevelLoaded.Unsubscribe(this, static_cast<void (LevelsProgressUI::*)()>(&LevelsProgressUI::Refresh));
  subscribed_ = false;
}

void LevelsProgressUI::CreateLevels() {
  const int n = levelsCount;
  if (n >= 1 && commonLevelPrefab && lastLevelPrefab) {
    // n centres at pitch a across a row of width W centred on the origin.
    const float c = WidthOf(commonLevelPrefab.get());
    // With widths 100 and 140 and n = 7, W is 740 and the pitch about 105.71, which puts the first
    // centre at -317.14 and the last at 317.14. With n = 1 the loop is skipped and the last marker
    // sits at 0.
    const float l = WidthOf(lastLevelPrefab.get());
    const float W = c * static_cast<float>(n - 1) + l;
    const float a = W / static_cast<float>(n);
    for (int i = 0; i < n - 1; ++i) AddMarker(commonLevelPrefab.get(), a / 2 + a * static_cast<float>(i) - W / 2);
    AddMarker(lastLevelPrefab.get(), W / 2 - a / 2);
  }
  Refresh();
}

void LevelsProgressUI::AddMarker(const LevelInProgressBarUI* prefab, float x) {
  LevelInProgressBarUI* marker = engine::Instantiate(prefab, transform());
  marker->transform()->SetLocalPosition({x, 0, 0});
  levels.emplace_back(marker);
}

void LevelsProgressUI::Refresh() {
  // Refresh also activates the row's object when the list is empty.
  for (const engine::Ref<LevelInProgressBarUI>& level : levels)
    if (level) level->SetInactive();
  gameObject()->SetActive(true);
}

void LevelsProgressUI::Show() { gameObject()->SetActive(true); }
void LevelsProgressUI::Hide() { gameObject()->SetActive(false); }

void LevelsProgressUI::Inject(engine::di::Context& c) { c.Call(this, &LevelsProgressUI::Construct); }

}  // namespace garrison::ui
