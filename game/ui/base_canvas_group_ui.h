#pragma once
// A panel that fades a canvas group in when shown and out when hidden. Its
// content stays active while it fades out; OnHide comes at the end of the
// fade. A show or hide cuts a fade still running, so the last call wins.
#include "game/ui/base_ui_behaviour.h"
#include "platform/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace garrison::ui {

class BaseCanvasGroupUI : public BaseUIBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<BaseCanvasGroupUI>& t);
  GARRISON_TYPE_NAME(BaseCanvasGroupUI)

  // The base Init, then the group turns fully transparent (also when the
  // content stays on).
  void Init() override;
  // Content on, OnShow, then a fade from 0 to 1 over fadeTime.
  void Show() override;
  // A fade from 1 to 0 over fadeTime, then the base Hide (HideInstant).
  void Hide() override;

  // Scene data.
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float fadeTime = 0.5f;

 protected:
  void Awake() override;

 private:
  void Fade(float from, float to);
  engine::tween::Tween fade_;
};

}  // namespace garrison::ui
