#pragma once
// The size a window really has on an X server. SDL keeps the size it asked
// for, which a window manager may refuse and which, with no window manager
// at all, full screen never gets (SDL then leaves the window as it was,
// centred on a black screen). Kept apart from the window code: Xlib's
// headers define macros (None, Bool, ...) that clash with ordinary names.
#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace engine::render {

// The window's size in X pixels; false where it is not an X window.
bool RealX11Size(SDL_Window* window, int* width, int* height);

// With no window manager on the X server, moves and resizes the window to
// cover (x, y, width, height) of the screen itself, as a window manager
// would for full screen, and waits for the server. False (nothing done)
// where a window manager runs or the window is not an X window.
bool CoverWithoutWindowManager(SDL_Window* window, int x, int y, int width, int height);

}  // namespace engine::render
