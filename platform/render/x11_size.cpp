#include "platform/render/x11_size.h"

#include <SDL_syswm.h>

namespace engine::render {

bool RealX11Size(SDL_Window* window, int* width, int* height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  if (a.width <= 0 || a.height <= 0) return false;
  *width = a.width;
  *height = a.height;
  return true;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}

}  // namespace engine::render
