/*
 * Holds the screen's values in one process-wide state that the static functions read and write.
 * SetSize() also overwrites the orientation and the safe area, so set those after it.
 */
#include "platform/ui/screen.h"

#include <algorithm>

namespace engine::ui {
namespace {

struct State {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  Rect safeArea{0, 0, 1080, 1920};
};

State& S() {
  // Built on first use, so code that runs during static initialization can already call it.
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
Rect Screen::safeArea() { return S().safeArea; }

void Screen::SetSize(int width, int height) {
  auto& s = S();
  // Negative sizes become 0.
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  // A square screen counts as portrait.
  s.orientation = s.height >= s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  s.safeArea = Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetDpi(float dpi) { S().dpi = std::max(0.0f, dpi); }
void Screen::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }
void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }
// Assigning a fresh State restores the defaults in one step.
void Screen::Reset() { S() = State{}; }

}  // namespace engine::ui
