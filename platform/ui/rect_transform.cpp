/*
 * Keeps a rectangle given by anchors, pivot and offset in step with the object's Transform.
 * Refresh() is the centre of it: it takes over direct moves of the Transform, then writes the
 * place that follows from the parent's rectangle. Asking for that rectangle refreshes the parent
 * first, so updates run from the top of the chain down. Setters refresh both before and after
 * their change.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace engine::ui {

GARRISON_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

// Looks at the direct parent only; a parent without a rectangle gives null.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform() ? transform()->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* p = parentRect()) return p->rect();
  // With an empty rectangle the anchors fall on the parent's origin, and the size is sizeDelta
  // alone.
  return Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 pmin{parent.x, parent.y};
  const Vector2 psize{parent.width, parent.height};
  const Vector2 amin = pmin + anchorMin_ * psize;
  const Vector2 amax = pmin + anchorMax_ * psize;
  // In an 800 x 600 parent with a centred pivot, anchors at {1, 1} give {400, 300}.
  return amin + (amax - amin) * pivot_;
}

void RectTransform::Refresh() const {
  Transform* t = transform();
  if (!t) return;
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->DrivesRootRect()) {
    // The screen-space root: covers the screen, scaled by the canvas scale.
    const float scale = canvas->scaleFactor();
    // The anchors are not mutable, unlike the other values written here.
    auto* self = const_cast<RectTransform*>(this);
    self->anchorMin_ = self->anchorMax_ = Vector2{0, 0};
    // Size times scale must give the screen: 800 pixels at scale 2 make a width of 400.
    sizeDelta_ = Vector2{Screen::width() / scale, Screen::height() / scale};
    const Vector2 centre = Vector2{Screen::width(), Screen::height()} * pivot_;
    anchoredPosition_ = centre;
    t->SetLocalPosition({centre.x, centre.y, 0});
    t->SetLocalScale({scale, scale, scale});
    synced_ = true;
    lastReference_ = {0, 0};
    lastLocal_ = centre;
    return;
  }
  const Vector2 reference = AnchorReference(ParentRect());
  Vector3 local = t->localPosition();
  const Vector2 current{local.x, local.y};
  // The old reference is subtracted, not the new one, so a parent's resize is not mistaken for
  // part of the move. With the reference at -400, a local x of -380 gives 20. Before the first
  // sync the Transform's x and y are overwritten instead.
  if (synced_ && current != lastLocal_) anchoredPosition_ = current - lastReference_;  // moved directly
  const Vector2 wanted = reference + anchoredPosition_;
  if (wanted != current) {
    local.x = wanted.x;
    local.y = wanted.y;
    t->SetLocalPosition(local);
  }
  synced_ = true;
  lastReference_ = reference;
  lastLocal_ = wanted;
}

Vector2 RectTransform::anchoredPosition() const {
  Refresh();
  return anchoredPosition_;
}

Vector2 RectTransform::sizeDelta() const {
  Refresh();
  return sizeDelta_;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Takes in a pending direct move while the old anchors still hold; the second call then moves
  // the Transform to its new place.
  Refresh();
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}

void RectTransform::SetPivot(Vector2 v) {
  Refresh();
  // The anchored position stays, so the rectangle shifts around it: 100 wide on point anchors,
  // going from pivot x 0.5 to 0 moves it 50 to the right.
  pivot_ = v;
  Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Refresh();
  anchoredPosition_ = v;
  Refresh();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Refresh();
  sizeDelta_ = v;
  Refresh();
}

Rect RectTransform::rect() const {
  Refresh();
  const Rect parent = ParentRect();
  const Vector2 box = (anchorMax_ - anchorMin_) * Vector2{parent.width, parent.height};
  const Vector2 size = box + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  Vector2 d = sizeDelta();
  if (axis == Axis::Horizontal)
    d.x = size - (anchorMax_.x - anchorMin_.x) * parent.width;
  else
    d.y = size - (anchorMax_.y - anchorMin_.y) * parent.height;
  SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  // Must come before the matrix is read, because rect() refreshes the local positions it is built
  // from.
  const Rect r = rect();
  const Matrix4 m = transform()->localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

}  // namespace engine::ui
