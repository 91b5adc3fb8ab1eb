#pragma once
// A fading screen whose listed elements pop in one after another once it is
// shown: each waits its delay (real time, counted from the start of the one
// before), then scales from its start value to its end value.
#include <vector>

#include "game/ui/base_canvas_group_ui.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace engine {
class Transform;
}

namespace garrison::ui {

// One element of an animated screen.
struct UIElementAppearData {
  static void Reflect(engine::TypeBuilder<UIElementAppearData>& t);

  engine::Ref<engine::Transform> elementTransform;
  float startValue = 0;
  float endValue = 1;
  float appearElementTime = 0.3f;
  // Seconds of real time.
  float appearElementDelay = 0.2f;
  engine::tween::Ease appearElementEase = engine::tween::Ease::OutBounce;
};

class AnimatedPanelsScreenUI : public BaseCanvasGroupUI {
 public:
  static void Reflect(engine::TypeBuilder<AnimatedPanelsScreenUI>& t);
  GARRISON_TYPE_NAME(AnimatedPanelsScreenUI)

  // The fade in, then the elements pop in from scale zero. A show while the
  // elements of an earlier one are still coming restarts them.
  void Show() override;
  // Stops the elements where they stand, then fades out.
  void Hide() override;
  // Stops the elements, content off, OnHide, then every element at scale zero.
  void HideInstant() override;
  void KillElementsTweens();

  // Scene data.
  std::vector<UIElementAppearData> panels;

 private:
  engine::Routine AppearRoutine();
  void SetElementsScale(float scale);
  engine::RoutineHandle appear_;
};

// The common base of the win and lose screens.
class BaseEndScreenUI : public AnimatedPanelsScreenUI {
 public:
  static void Reflect(engine::TypeBuilder<BaseEndScreenUI>& t) { t.Base<AnimatedPanelsScreenUI>(); }
  GARRISON_TYPE_NAME(BaseEndScreenUI)
};

}  // namespace garrison::ui
