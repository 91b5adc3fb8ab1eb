#pragma once
// The screen the game runs on: size in pixels, DPI, orientation and the safe
// area (the part not covered by notches and rounded corners). Screen
// coordinates are pixels with the origin at the bottom left, y up.
//
// One screen per process. The app sets it from the window; headless runs and
// tests set whatever they need (Screen::Reset() restores the defaults).
namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(float px, float py) const { return px >= x && px <= xMax() && py >= y && py <= yMax(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static ScreenOrientation orientation();
  static Rect safeArea();

  // Sets the size; the orientation follows it (portrait when taller than
  // wide) and the safe area becomes the whole screen.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetOrientation(ScreenOrientation orientation);
  static void SetSafeArea(const Rect& area);
  // 1080 x 1920 portrait, 160 DPI, safe area = whole screen.
  static void Reset();
};

}  // namespace engine::ui
