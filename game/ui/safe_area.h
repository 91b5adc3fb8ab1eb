#pragma once
// The screen's safe area, less a strip at the bottom kept free for a banner,
// as the normalised anchors of an interface rectangle.
//
// SafeArea::Refresh runs once at start-up, before the first scene loads, and
// afterwards only when something calls it again (the visualizer does, every
// frame). A SafeAreaLayout reads the anchors only when it is created.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/screen.h"

namespace engine::ui {
class RectTransform;
}

namespace garrison::ui {

class SafeArea {
 public:
  SafeArea() = delete;

  // Recalculates the anchors when the safe area, the screen size or the
  // orientation changed since the last calculation. A calculation that
  // would give a negative anchor keeps the old anchors.
  static void Refresh();

  // Screen fractions, both (0, 0) until a calculation succeeds.
  static engine::Vector2 AnchorMin();
  static engine::Vector2 AnchorMax();

  // What the last calculation was made for.
  static engine::ui::Rect LastSafeArea();
  static glm::ivec2 LastScreenSize();
  static engine::ui::ScreenOrientation LastOrientation();

  // The banner strip in pixels for a screen height and DPI: 32, 64, 72 or 96
  // times the DPI scale (DPI / 160, rounded half to even) by height bands.
  static int BannerHeight(int screenHeight, float dpi);

  // Back to the state before any calculation (tests, a new run).
  static void Reset();
};

// Puts its own rectangle on the safe-area anchors once, when created.
class SafeAreaLayout : public engine::Behaviour {
 public:
  void ApplySafeArea();

  GARRISON_TYPE_NAME(SafeAreaLayout)

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ui::RectTransform> safeContent;
};

// Shows the safe area and the strips above and below it while a layout is
// being designed; refreshes the safe area every frame.
class SafeAreaVisualizer : public engine::Behaviour {
 public:
  void ApplySafeArea();

  static void Reflect(engine::TypeBuilder<SafeAreaVisualizer>& t) {
    t.Field("safeAreaPanel", &SafeAreaVisualizer::safeAreaPanel).Required()
        .Field("topPanel", &SafeAreaVisualizer::topPanel).Required()
        .Field("bottomPanel", &SafeAreaVisualizer::bottomPanel).Required();
  }
  GARRISON_TYPE_NAME(SafeAreaVisualizer)

  engine::Ref<engine::ui::RectTransform> safeAreaPanel;
  engine::Ref<engine::ui::RectTransform> topPanel;
  engine::Ref<engine::ui::RectTransform> bottomPanel;

 protected:
  void Awake() override;
  void Update() override { ApplySafeArea(); }
};

}  // namespace garrison::ui
