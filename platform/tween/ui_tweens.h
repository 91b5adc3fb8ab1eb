#pragma once
// Tweens of interface components: fades of canvas groups and graphics,
// colours, fill amounts and anchored positions. Each tween's target is the
// component, so KillTweensOf(component) stops it and it ends silently once
// the component is destroyed.
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::tween {

Tween DoFade(ui::CanvasGroup* group, float endAlpha, float duration);
Tween DoFade(ui::Graphic* graphic, float endAlpha, float duration);
Tween DoColor(ui::Graphic* graphic, const Color& end, float duration);
Tween DoFillAmount(ui::Image* image, float end, float duration);
Tween DoAnchorPos(ui::RectTransform* rect, const Vector2& end, float duration);
Tween DoAnchorPosX(ui::RectTransform* rect, float end, float duration);
Tween DoAnchorPosY(ui::RectTransform* rect, float end, float duration);

}  // namespace engine::tween
