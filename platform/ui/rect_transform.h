#pragma once
// The rectangle of an interface element, laid over the object's Transform.
//
// The rectangle hangs from anchors in its parent's rectangle (fractions of the
// parent's size); the pivot (a fraction of its own size) sits at
// `anchoredPosition` from the anchor reference point, which is the point of
// the anchor box at the pivot's fraction. Its size is the anchor box's size
// plus `sizeDelta`. The Transform's local x and y always hold the pivot's
// place in the parent's space; writing them directly (a local move tween)
// moves the anchored position with them.
//
// The rectangle of a root canvas in screen space is driven by its Canvas: it
// covers the screen (divided by the canvas scale), so world coordinates under
// such a canvas are screen pixels.
#include <array>

#include "platform/engine/reflect.h"
#include "platform/ui/screen.h"

namespace engine::ui {

class RectTransform final : public Component {
 public:
  static void Reflect(TypeBuilder<RectTransform>& t);
  GARRISON_TYPE_NAME(RectTransform)

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  enum class Axis { Horizontal, Vertical };
  // Changes sizeDelta so the rectangle gets this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> WorldCorners() const;
  // The nearest rectangle above this one, or null.
  RectTransform* parentRect() const;
  // Brings the Transform's local x/y up to date with the rectangle (and the
  // rectangles above it). Queries do this on their own.
  void Refresh() const;

 protected:
  void Awake() override { Refresh(); }

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 sizeDelta_{100, 100};

  // What the last refresh wrote, to notice direct writes of the Transform.
  mutable bool synced_ = false;
  mutable Vector2 lastReference_{0, 0};
  mutable Vector2 lastLocal_{0, 0};
};

}  // namespace engine::ui
