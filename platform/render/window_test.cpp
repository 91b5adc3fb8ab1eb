// A real window on an X display (run under Xvfb by the render.RealWindow
// test; skipped where there is no display or only the off-screen driver).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/window.h"
#include "platform/render/x11_size.h"
#include "platform/ui/screen.h"

namespace engine::render {
namespace {

// Full screen switched on and off: the window covers the screen and gets
// its own size back, with or without a window manager, and the picture is
// drawn at the size the window really has.
TEST(RealWindow, DrawsAtTheSizeTheWindowReallyHasInAndOutOfFullScreen) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display";
  if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && std::string(d) == "offscreen")
    GTEST_SKIP() << "only the off-screen driver in this process";
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  std::string error;
  auto window = Window::Open({.width = 1280, .height = 720, .vsync = false}, &error);
  if (!window) GTEST_SKIP() << error;
  int w = 0, h = 0;
  if (!RealX11Size(window->sdlWindow(), &w, &h)) GTEST_SKIP() << "not an X window";
  for (bool fullscreen : {true, false, true}) {
    window->SetFullscreen(fullscreen);
    for (int i = 0; i < 40; ++i) {  // let the server and any window manager answer
      window->PollEvents(engine);
      SDL_Delay(10);
    }
    ASSERT_TRUE(RealX11Size(window->sdlWindow(), &w, &h));
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    EXPECT_EQ(w, fullscreen ? screen.w : 1280);
    EXPECT_EQ(h, fullscreen ? screen.h : 720);
    EXPECT_EQ(window->pixelWidth(), w) << (fullscreen ? "full screen" : "windowed");
    EXPECT_EQ(window->pixelHeight(), h) << (fullscreen ? "full screen" : "windowed");
    EXPECT_EQ(ui::Screen::width(), w);
    EXPECT_EQ(ui::Screen::height(), h);
  }
  ui::Screen::Reset();
  // Left open until the program ends: closing unloads the X GL driver, whose
  // last allocations would then show as leaks of an unknown module under
  // the leak checker.
  static Window* keptOpen = nullptr;
  keptOpen = window.release();
}

}  // namespace
}  // namespace engine::render
