/*
 * Builds tweens for single properties of interface components by handing `To` a getter and a
 * setter and naming the component as the target. A null component is logged and yields an empty
 * handle, so callers can go on chaining options without a check. The setters write just the part
 * they animate, which lets tweens of different parts of one component run together.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/engine/log.h"

namespace engine::tween {
namespace {
// A tween on a missing component is an empty handle (and a logged error).
template <class T>
bool Check(T* p, const char* what) {
  if (p) return true;
  Log::Error(std::string(what) + ": no target");
  return false;
}
}  // namespace

Tween DoFade(ui::CanvasGroup* group, float endAlpha, float duration) {
  if (!Check(group, "DoFade")) return {};
  // Both closures hold this reference rather than the raw pointer, so they can tell when the group
  // has been destroyed; the getter then gives 0 and the setter does nothing.
  Ref<ui::CanvasGroup> ref(group);
  return To([ref] { return ref ? ref->alpha() : 0.0f; },
            [ref](float a) {
              if (ref) ref->SetAlpha(a);
            },
            endAlpha, duration)
      .SetTarget(group);
}

Tween DoFade(ui::Graphic* graphic, float endAlpha, float duration) {
  if (!Check(graphic, "DoFade")) return {};
  Ref<ui::Graphic> ref(graphic);
  return To([ref] { return ref ? ref->color().a : 0.0f; },
            [ref](float a) {
              if (!ref) return;
              // The colour is read again on each write and only its alpha replaced, so red, green
              // and blue changed by others in the meantime are kept.
              Color c = ref->color();
              c.a = a;
              ref->SetColor(c);
            },
            endAlpha, duration)
      .SetTarget(graphic);
}

// Writes alpha as well, so together with a fade of the same graphic the tween created later wins.
Tween DoColor(ui::Graphic* graphic, const Color& end, float duration) {
  if (!Check(graphic, "DoColor")) return {};
  Ref<ui::Graphic> ref(graphic);
  return To([ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
              if (ref) ref->SetColor(c);
            },
            end, duration)
      .SetTarget(graphic);
}

Tween DoFillAmount(ui::Image* image, float end, float duration) {
  if (!Check(image, "DoFillAmount")) return {};
  Ref<ui::Image> ref(image);
  return To([ref] { return ref ? ref->fillAmount() : 0.0f; },
            [ref](float f) {
              if (ref) ref->SetFillAmount(f);
            },
            end, duration)
      .SetTarget(image);
}

Tween DoAnchorPos(ui::RectTransform* rect, const Vector2& end, float duration) {
  if (!Check(rect, "DoAnchorPos")) return {};
  Ref<ui::RectTransform> ref(rect);
  return To([ref] { return ref ? ref->anchoredPosition() : Vector2(0); },
            [ref](Vector2 p) {
              if (ref) ref->SetAnchoredPosition(p);
            },
            end, duration)
      .SetTarget(rect);
}

Tween DoAnchorPosX(ui::RectTransform* rect, float end, float duration) {
  if (!Check(rect, "DoAnchorPosX")) return {};
  Ref<ui::RectTransform> ref(rect);
  return To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
            [ref](float x) {
              // y is taken at the time of writing, so a tween of the other axis can run alongside;
              // a start-time copy would undo its movement.
              if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
            },
            end, duration)
      .SetTarget(rect);
}

Tween DoAnchorPosY(ui::RectTransform* rect, float end, float duration) {
  if (!Check(rect, "DoAnchorPosY")) return {};
  Ref<ui::RectTransform> ref(rect);
  return To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
            [ref](float y) {
              if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
            },
            end, duration)
      .SetTarget(rect);
}

}  // namespace engine::tween
