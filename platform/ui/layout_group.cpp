/*
 * Measures the active children of a layout group and places them one after another along the main
 * axis, 0 for horizontal and 1 for vertical. Rebuild() works in distances from the top left and
 * converts them to anchored positions only when it writes each child. It then stores a signature
 * of the sizes and children, which LateUpdate() compares with a fresh one to decide whether to
 * place them again.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

namespace engine::ui {

GARRISON_REGISTER_COMPONENT(HorizontalLayoutGroup);
GARRISON_REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {

// Fraction of the free space before the children: x from the left, y from the top.
float AlignFraction(TextAnchor a, int axis) {
  // Relies on the anchors being numbered row by row from the top, three to a row: value 4 gives
  // 0.5 on both axes, value 8 gives 1 on both.
  const int i = static_cast<int>(a);
  return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

// Takes the largest wish among the object's layout elements, or 0 if it has none. A nested layout
// group is itself such an element, so its content is measured recursively.
float PreferredOf(const GameObject& g, int axis) {
  float best = 0;
  for (auto& c : g.components())
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get()))
      best = std::max(best, axis == 0 ? e->preferredWidth() : e->preferredHeight());
  return best;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children())
    if (t->gameObject()->activeInHierarchy())
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

float LayoutGroup::ChildSize(RectTransform* child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  if (control) return PreferredOf(*child->gameObject(), axis);
  const Rect r = child->rect();
  return axis == 0 ? r.width : r.height;
}

float LayoutGroup::Preferred(int axis) const {
  auto kids = Children();
  float total = 0;
  for (auto* c : kids) {
    const float s = ChildSize(c, axis);
    // Sizes add up along the main axis; across it the largest child decides.
    total = axis == mainAxis_ ? total + s : std::max(total, s);
  }
  if (axis == mainAxis_ && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
  return total + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

std::vector<float> LayoutGroup::Signature() const {
  std::vector<float> s;
  if (auto* own = GetComponent<RectTransform>()) {
    const Rect r = own->rect();
    s = {r.width, r.height};
  }
  // Ids are listed in layout order, so adding, removing, hiding or reordering children changes the
  // signature. Positions are left out.
  for (auto* c : Children()) {
    s.push_back(static_cast<float>(c->InstanceId()));
    s.push_back(ChildSize(c, 0));
    s.push_back(ChildSize(c, 1));
  }
  return s;
}

void LayoutGroup::LateUpdate() {
  if (Signature() != lastSignature_) Rebuild();
}

void LayoutGroup::Rebuild() {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  const Rect r = own->rect();
  auto kids = Children();
  const int main = mainAxis_, cross = 1 - mainAxis_;
  const float inner[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const float lead[2] = {padding.left, padding.top};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

  std::vector<float> sizes;
  float total = 0;
  for (auto* c : kids) {
    sizes.push_back(ChildSize(c, main));
    total += sizes.back();
  }
  if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
  const float free = inner[main] - total;
  // Only positive free space is shared. In a row with 380 inside and children of 50 and 70 spaced
  // by 20, 240 is free, so each slot grows by 120.
  const float share = (expand[main] && free > 0 && !kids.empty()) ? free / static_cast<float>(kids.size()) : 0;
  // Shared slots use up the free space, so they start right at the padding. Content that is too
  // long also starts there.
  float cursor = lead[main] + (share > 0 ? 0 : std::max(0.0f, free) * AlignFraction(childAlignment, main));

  for (std::size_t i = 0; i < kids.size(); ++i) {
    RectTransform* c = kids[i];
    float size[2];
    float pos[2];
    // Main axis: the slot is the size plus its share of the free space.
    const float slot = sizes[i] + share;
    size[main] = control[main] ? slot : sizes[i];
    // A child whose size is not controlled keeps it and is aligned within its wider slot.
    pos[main] = cursor + (slot - size[main]) * AlignFraction(childAlignment, main);
    cursor += slot + spacing;
    // Cross axis.
    size[cross] = (control[cross] && expand[cross]) ? inner[cross] : ChildSize(c, cross);
    pos[cross] = lead[cross] + (inner[cross] - size[cross]) * AlignFraction(childAlignment, cross);

    const Vector2 pivot = c->pivot();
    // With both anchors on one point the anchor box is empty, so sizeDelta is the size itself.
    c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeDelta({size[0], size[1]});
    // Flips from y down to y up and moves to the pivot: top 35, height 30 and pivot y 0 give -65.
    c->SetAnchoredPosition({pos[0] + pivot.x * size[0], -(pos[1] + (1 - pivot.y) * size[1])});
  }
  lastSignature_ = Signature();
}

}  // namespace engine::ui
