#include "platform/render/x11_size.h"

#include <SDL_syswm.h>

namespace engine::render {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Of(SDL_Window* window, Display** display, ::Window* xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return true;
}

// A window manager that follows the freedesktop hints announces itself on
// the root window; one that does not is treated as none.
bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}
#endif

}  // namespace

bool RealX11Size(SDL_Window* window, int* width, int* height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, &display, &xwindow)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, xwindow, &a)) return false;
  if (a.width <= 0 || a.height <= 0) return false;
  *width = a.width;
  *height = a.height;
  return true;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}

bool CoverWithoutWindowManager(SDL_Window* window, int x, int y, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, &display, &xwindow) || WindowManagerRuns(display)) return false;
  // The window may sit in a parent of SDL's that already covers the screen:
  // place it in screen coordinates through that parent.
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  int px = 0, py = 0;
  if (XQueryTree(display, xwindow, &root, &parent, &children, &count)) {
    if (children) XFree(children);
    ::Window child = 0;
    if (parent && parent != root) XTranslateCoordinates(display, parent, root, 0, 0, &px, &py, &child);
  }
  XMoveResizeWindow(display, xwindow, x - px, y - py, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display, False);
  return true;
#else
  (void)window, (void)x, (void)y, (void)width, (void)height;
  return false;
#endif
}

}  // namespace engine::render
