/*
 * Wraps the plain switching of content in an alpha fade, with one tween member shared by both
 * directions. Show switches the content on and then fades; Hide fades and leaves the switching off
 * to the tween's completion callback.
 */
#include "game/ui/base_canvas_group_ui.h"

#include "platform/engine/log.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(BaseCanvasGroupUI);

void BaseCanvasGroupUI::Reflect(engine::TypeBuilder<BaseCanvasGroupUI>& t) {
  t.Base<BaseUIBehaviour>()
      .Field("canvasGroup", &BaseCanvasGroupUI::canvasGroup)
      .Field("fadeTime", &BaseCanvasGroupUI::fadeTime);
}

void BaseCanvasGroupUI::Awake() {
  BaseUIBehaviour::Awake();
  if (!canvasGroup) engine::Log::Errorf("{}: canvasGroup is not set; the panel shows and hides without a fade", name());
}

void BaseCanvasGroupUI::Init() {
  if (hideOnInit) HideInstant();
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void BaseCanvasGroupUI::Show() {
  // A hide still fading out must not switch the content off afterwards.
  fade_.Kill();
  BaseUIBehaviour::Show();
  Fade(0, 1);
}

void BaseCanvasGroupUI::Hide() {
  fade_.Kill();
  // With no group there is no fade whose end could trigger the hide, so it happens at once.
  if (!canvasGroup) {
    BaseUIBehaviour::Hide();
    return;
  }
  Fade(1, 0);
  // Must follow Fade, which assigns the tween this callback belongs to. The base Hide calls the
  // virtual HideInstant, so a subclass's override runs here too.
  fade_.OnComplete([this] { BaseUIBehaviour::Hide(); });
}

void BaseCanvasGroupUI::Fade(float from, float to) {
  engine::ui::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  // The fade does not continue from the current alpha: a Hide at alpha 0.5 jumps to 1 first.
  group->SetAlpha(from);
  fade_ = engine::tween::DoFade(group, to, fadeTime).SetLink(gameObject());
}

}  // namespace garrison::ui
