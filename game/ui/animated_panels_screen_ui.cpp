/*
 * Layers a staggered pop-in of listed elements over the inherited fade. Show starts a routine that
 * zeroes the elements and then launches one scale tween for each in turn; both ways of hiding kill
 * the tweens running at that moment. A faded Hide ends in the virtual HideInstant, which is what
 * brings the elements back to scale zero.
 */
#include "game/ui/animated_panels_screen_ui.h"

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::ui {

GARRISON_REGISTER_RECORD(UIElementAppearData);
GARRISON_REGISTER_COMPONENT(AnimatedPanelsScreenUI);
GARRISON_REGISTER_COMPONENT(BaseEndScreenUI);

void UIElementAppearData::Reflect(engine::TypeBuilder<UIElementAppearData>& t) {
  t.Field("elementTransform", &UIElementAppearData::elementTransform)
      .Field("startValue", &UIElementAppearData::startValue)
      .Field("endValue", &UIElementAppearData::endValue)
      .Field("appearElementTime", &UIElementAppearData::appearElementTime)
      .Field("appearElementDelay", &UIElementAppearData::appearElementDelay)
      .Field("appearElementEase", &UIElementAppearData::appearElementEase);
}

void AnimatedPanelsScreenUI::Reflect(engine::TypeBuilder<AnimatedPanelsScreenUI>& t) {
  t.Base<BaseCanvasGroupUI>().Field("panels", &AnimatedPanelsScreenUI::panels);
}

void AnimatedPanelsScreenUI::Show() {
  BaseCanvasGroupUI::Show();
  // Without this, a second Show would leave two routines launching tweens on the same elements.
  StopRoutine(appear_);
  // Asked only after the base Show, because the content may be this panel's own object and so
  // inactive until then.
  if (isActiveAndEnabled()) appear_ = StartRoutine(AppearRoutine());
}

void AnimatedPanelsScreenUI::Hide() {
  KillElementsTweens();
  BaseCanvasGroupUI::Hide();
}

void AnimatedPanelsScreenUI::HideInstant() {
  // Comes before the scales are zeroed, or a running tween would write over the zero.
  KillElementsTweens();
  BaseUIBehaviour::HideInstant();
  SetElementsScale(0);
}

void AnimatedPanelsScreenUI::KillElementsTweens() {
  for (const UIElementAppearData& panel : panels)
    if (panel.elementTransform) engine::tween::KillTweensOf(panel.elementTransform.get());
}

void AnimatedPanelsScreenUI::SetElementsScale(float scale) {
  for (const UIElementAppearData& panel : panels)
    if (panel.elementTransform) panel.elementTransform->SetLocalScale(engine::Vector3(scale));
}

engine::Routine AnimatedPanelsScreenUI::AppearRoutine() {
  KillElementsTweens();
  SetElementsScale(0);
  // By index: the list is scene data and stays put while the screen lives.
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // The tween below is not awaited, so only delays add up: delays of 0.2 and 0.5 start the
    // second element at 0.7 s, however long the first one grows.
    co_await engine::WaitForSecondsRealtime(panels[i].appearElementDelay);
    if (i >= panels.size()) break;
    const UIElementAppearData& panel = panels[i];
    // An entry without an element still costs its delay: with three delays of 0.2 and the middle
    // one unset, the third starts at 0.6 s.
    if (!panel.elementTransform) continue;
    engine::tween::DoScale(panel.elementTransform.get(), panel.endValue, panel.appearElementTime)
        .From(panel.startValue)
        .SetEase(panel.appearElementEase);
  }
}

}  // namespace garrison::ui
