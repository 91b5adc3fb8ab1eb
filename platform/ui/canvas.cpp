/*
 * Works out canvas scale and sorting, and what canvas groups impose on an object, by walking up
 * the hierarchy on each call. Nothing is cached, so a changed parent or setting takes effect at
 * the next query. The three group queries share one walk and differ only in how they combine what
 * it visits.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen.h"

namespace engine::ui {

GARRISON_REGISTER_COMPONENT(Canvas);
GARRISON_REGISTER_COMPONENT(CanvasGroup);

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

float Canvas::scaleFactor() const {
  // Zero or negative sizes have no usable logarithm, so they fall back to a scale of 1.
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    return 1;
  if (Screen::width() <= 0 || Screen::height() <= 0) return 1;
  const float lw = std::log2(Screen::width() / referenceResolution_.x);
  const float lh = std::log2(Screen::height() / referenceResolution_.y);
  // For a reference of 800x600 on a 1600x600 screen, lw is 1 and lh is 0: match 0 gives 2, match 1
  // gives 1, and 0.5 gives about 1.41, the geometric mean.
  return std::exp2(lw + (lh - lw) * std::clamp(matchWidthOrHeight_, 0.0f, 1.0f));
}

Canvas* Canvas::parentCanvas() const {
  // Starts at the parent object, as a search from this one would find this canvas itself.
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* c = this;
  // Stops at the first canvas that overrides, or at the root, whose order counts either way.
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return c->sortingOrder_;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

// Clamped because an ease that overshoots may pass values outside 0 to 1.
void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
  // A null object visits no groups, so the queries answer true, or an alpha of 1.
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // A disabled group neither applies nor stops the walk.
      if (!g->enabled()) continue;
      f(*g);
      // Only noted here, so the other groups on the same object still apply before the walk ends.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts_; });
  return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable_; });
  return ok;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
  float a = 1;
  // Two nested groups at 0.5 give 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

}  // namespace engine::ui
