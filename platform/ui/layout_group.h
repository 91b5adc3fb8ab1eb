#pragma once
// Horizontal and vertical layout groups: they line up the active children
// that have a rectangle, in child order, inside their own rectangle less
// the padding, `spacing` apart, aligned by `childAlignment`. With
// `childControlWidth/Height` they size the children to their preferred
// size (images: the sprite's size; texts: see Text), and with
// `childForceExpandWidth/Height` they share out the free space as well.
//
// Children are placed by their top-left anchors. The layout is redone when
// the group is enabled, when Rebuild() is called, and in the late per-frame
// phase whenever the children or the sizes changed since the last time, so
// tweens that move a child in between are not fought every frame.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(TypeBuilder<Padding>& t) {
    t.Field("left", &Padding::left).Field("right", &Padding::right).Field("top", &Padding::top).Field("bottom", &Padding::bottom);
  }
};

class LayoutGroup : public Behaviour, public LayoutElement {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Rebuild();
  float preferredWidth() const override { return Preferred(0); }
  float preferredHeight() const override { return Preferred(1); }

 protected:
  explicit LayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
  template <class T>
  static void ReflectGroup(TypeBuilder<T>& t) {
    t.template Field<Padding>("padding", &LayoutGroup::padding)
        .template Field<float>("spacing", &LayoutGroup::spacing)
        .template Field<TextAnchor>("childAlignment", &LayoutGroup::childAlignment)
        .template Field<bool>("childControlWidth", &LayoutGroup::childControlWidth)
        .template Field<bool>("childControlHeight", &LayoutGroup::childControlHeight)
        .template Field<bool>("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .template Field<bool>("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
        .template Field<bool>("reverseArrangement", &LayoutGroup::reverseArrangement);
  }
  void OnEnable() override { Rebuild(); }
  void LateUpdate() override;

 private:
  std::vector<RectTransform*> Children() const;
  float ChildSize(RectTransform* child, int axis) const;
  float Preferred(int axis) const;
  std::vector<float> Signature() const;

  int mainAxis_;
  std::vector<float> lastSignature_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { ReflectGroup(t); }
  GARRISON_TYPE_NAME(HorizontalLayoutGroup)
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) { ReflectGroup(t); }
  GARRISON_TYPE_NAME(VerticalLayoutGroup)
};

}  // namespace engine::ui
