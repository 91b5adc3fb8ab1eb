/*
 * Turns the screen's safe area into normalised anchors and applies them to interface rectangles.
 * Refresh compares the screen with the last one seen and, on a difference, has Calculate work out
 * new anchors in one state shared by the whole process. The layout copies those anchors once on
 * waking, without refreshing, so it relies on the start-up hook having run; the visualizer
 * refreshes before each use.
 */
#include "game/ui/safe_area.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(SafeAreaLayout);
GARRISON_REGISTER_COMPONENT(SafeAreaVisualizer);

namespace {

using engine::ui::Screen;

// The zero screen size differs from any real screen, so the first Refresh always calculates.
struct SafeAreaState {
  engine::ui::Rect LastSafeArea;
  glm::ivec2 LastScreenSize{0, 0};
  engine::ui::ScreenOrientation LastOrientation = engine::ui::ScreenOrientation::Portrait;
  engine::Vector2 AnchorMin{0, 0};
  engine::Vector2 AnchorMax{0, 0};
};

// Built on first use, so it exists however early a caller comes.
SafeAreaState& State() {
  static SafeAreaState state;
  return state;
}

void Calculate(const engine::ui::Rect& r) {
  SafeAreaState& s = State();
  // Remembered before the checks below, so a rejected area is not tried again until something
  // changes.
  s.LastSafeArea = r;
  const int w = Screen::width();
  const int h = Screen::height();
  if (w < 1 || h < 1) return;
  // The banner lifts only the bottom edge. At 1080 by 2340 and 420 DPI, an area from y 60 with
  // height 2200 gets a strip of 216: the bottom anchor is 276/2340, the top one 2260/2340.
  const float b = static_cast<float>(SafeArea::BannerHeight(h, Screen::dpi()));
  const engine::Vector2 min(r.x / static_cast<float>(w), (r.y + b) / static_cast<float>(h));
  const engine::Vector2 max((r.x + r.width) / static_cast<float>(w), (r.y + r.height) / static_cast<float>(h));
  if (min.x < 0 || min.y < 0 || max.x < 0 || max.y < 0) return;
  // Both are written only after the check, so the pair always comes from one calculation.
  s.AnchorMin = min;
  s.AnchorMax = max;
}

// The safe area is known before any scene asks for it.
[[maybe_unused]] const engine::StartupHook kRefreshAtStart(engine::StartupStage::BeforeSceneLoad,
                                                           [] { SafeArea::Refresh(); }, "SafeArea.Refresh");

}  // namespace

void SafeArea::Refresh() {
  SafeAreaState& s = State();
  const engine::ui::Rect r = Screen::safeArea();
  const glm::ivec2 size(Screen::width(), Screen::height());
  const auto orientation = Screen::orientation();
  if (r == s.LastSafeArea && size == s.LastScreenSize && orientation == s.LastOrientation) return;
  s.LastScreenSize = size;
  s.LastOrientation = orientation;
  Calculate(r);
}

engine::Vector2 SafeArea::AnchorMin() { return State().AnchorMin; }
engine::Vector2 SafeArea::AnchorMax() { return State().AnchorMax; }
engine::ui::Rect SafeArea::LastSafeArea() { return State().LastSafeArea; }
glm::ivec2 SafeArea::LastScreenSize() { return State().LastScreenSize; }
engine::ui::ScreenOrientation SafeArea::LastOrientation() { return State().LastOrientation; }

int SafeArea::BannerHeight(int screenHeight, float dpi) {
  // 420 DPI gives 2.625 and so 3; the limits below become 1200, 2160 and 2688, and a height of
  // 2340 gets 72 * 3 = 216. A DPI of 0 gives scale 0 and no strip.
  const int s = static_cast<int>(engine::RoundHalfToEven(static_cast<double>(dpi) / 160.0));
  if (screenHeight <= 400 * s) return 32 * s;
  if (screenHeight <= 720 * s) return 64 * s;
  if (screenHeight <= 896 * s) return 72 * s;
  return 96 * s;
}

// Forgetting the last screen also makes the next Refresh calculate again for the same one.
void SafeArea::Reset() { State() = SafeAreaState{}; }

// ---------------------------------------------------------------- layout

void SafeAreaLayout::Awake() {
  safeContent = GetComponent<engine::ui::RectTransform>();
  if (!safeContent) {
    engine::Log::Errorf("{}: safeContent: the object has no RectTransform", name());
    SetEnabled(false);
    return;
  }
  ApplySafeArea();
}

void SafeAreaLayout::ApplySafeArea() {
  if (safeContent) safeContent->SetAnchors(SafeArea::AnchorMin(), SafeArea::AnchorMax());
}

// ---------------------------------------------------------------- visualizer

void SafeAreaVisualizer::Awake() {
  // Data without its panels is reported and never wakes; one built by code
  // without them stays off.
  if (!FieldsValid()) SetEnabled(false);
}

void SafeAreaVisualizer::ApplySafeArea() {
  // Each panel is needed, so with one missing none of them moves.
  if (!safeAreaPanel || !topPanel || !bottomPanel) return;
  SafeArea::Refresh();
  const engine::Vector2 min = SafeArea::AnchorMin();
  const engine::Vector2 max = SafeArea::AnchorMax();
  // The outer strips span the full width, and the bottom one includes the banner's share.
  topPanel->SetAnchors({0, max.y}, {1, 1});
  safeAreaPanel->SetAnchors(min, max);
  bottomPanel->SetAnchors({0, 0}, {1, min.y});
}

}  // namespace garrison::ui
