#pragma once
// Canvases (the roots of interface trees) and canvas groups.
//
// A screen-space canvas lies over the whole screen and above every
// world-space canvas; among canvases of the same kind the higher sort order
// is on top, and at equal order the one later in the hierarchy. A nested
// canvas draws with its root canvas unless it overrides the sorting.
//
// A canvas group applies to its object and everything below it: its alpha
// multiplies the alpha of the graphics, `interactable` off makes the
// selectables below inert, and `blocksRaycasts` off lets the pointer pass
// through the graphics below to whatever lies under them. A group with
// `ignoreParentGroups` stops the walk up to the groups above it.
#include "platform/engine/reflect.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Canvas>& t);
  GARRISON_TYPE_NAME(Canvas)

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }

  // Screen-space scaling: with a reference resolution set (both parts > 0)
  // the canvas scales so that the reference fits the screen, matching width
  // (0), height (1) or a blend on a logarithmic scale; otherwise 1.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
  float scaleFactor() const;

  // The canvas above this one (enabled or not), or null for a root.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas() const;
  // Its own order when it is a root or overrides, else its parent's.
  int effectiveSortingOrder() const;
  bool isScreenSpace() const { return rootCanvas()->renderMode_ == RenderMode::ScreenSpaceOverlay; }
  // True when this canvas sizes its own rectangle to the screen.
  bool DrivesRootRect() const { return renderMode_ == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vector2 referenceResolution_{0, 0};
  float matchWidthOrHeight_ = 0;
};

class CanvasGroup final : public Behaviour {
 public:
  static void Reflect(TypeBuilder<CanvasGroup>& t);
  GARRISON_TYPE_NAME(CanvasGroup)

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // What the enabled groups at and above an object allow.
  static bool AllowsRaycasts(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static float CombinedAlpha(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui

GARRISON_ENUM_NAMES(engine::ui::RenderMode, {"ScreenSpaceOverlay", engine::ui::RenderMode::ScreenSpaceOverlay},
                    {"WorldSpace", engine::ui::RenderMode::WorldSpace});
