/*
 * Ties an endless rotation tween to the component's enabled state.
 */
#include "game/ui/ui_roation.h"

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(UIRoation);

void UIRoation::OnEnable() {
  engine::tween::DoLocalRotate(transform(), {0, 0, rotationSpeed}, 1, engine::tween::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Incremental);
}

// The tween never ends by itself, so without this each re-enabling would add another.
void UIRoation::OnDisable() { engine::tween::KillTweensOf(transform()); }

}  // namespace garrison::ui
