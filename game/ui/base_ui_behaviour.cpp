/*
 * Switches a panel's content on or off and then raises the matching event, so listeners find the
 * content already in its new state. Start leads to Init, and Hide leads to the virtual
 * HideInstant, so an override of that one method covers both ways out.
 */
#include "game/ui/base_ui_behaviour.h"

#include "platform/engine/log.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(BaseUIBehaviour);

void BaseUIBehaviour::Reflect(engine::TypeBuilder<BaseUIBehaviour>& t) {
  t.Field("hideOnInit", &BaseUIBehaviour::hideOnInit).Field("content", &BaseUIBehaviour::content);
}

void BaseUIBehaviour::Awake() {
  if (!content) engine::Log::Errorf("{}: content is not set; the panel cannot show or hide", name());
}

void BaseUIBehaviour::Init() {
  if (hideOnInit) HideInstant();
}

void BaseUIBehaviour::Show() {
  if (content) content->SetActive(true);
  // Raised on each call, even when the content is unset or was already on.
  OnShow.Invoke();
}

void BaseUIBehaviour::Hide() { HideInstant(); }

void BaseUIBehaviour::HideInstant() {
  if (content) content->SetActive(false);
  OnHide.Invoke();
}

bool BaseUIBehaviour::IsShown() const { return content && content->activeSelf(); }

}  // namespace garrison::ui
