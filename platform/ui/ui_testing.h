#pragma once
// Builders for interface trees in tests.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui::testing {

inline GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return go;
}

// An element anchored at its parent's bottom-left corner, its pivot at its
// own bottom-left, so `position` is its place in the parent.
inline GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

inline GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* go = MakeRect(name, parent, position, size);
  go->AddComponent<Image>();
  return go;
}

}  // namespace engine::ui::testing
