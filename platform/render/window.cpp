/*
 * Opens an SDL window with an OpenGL context, on screen or off, and connects it to the engine's
 * input and scene. Open builds the video subsystem, window, context and renderer in that order,
 * and the destructor takes them down in reverse. UpdateSize keeps the pixel size that event
 * mapping, drawing and capturing share. For each frame, events are polled first, then Draw renders
 * into the back buffer and Present swaps it to the front.
 */
#include "platform/render/window.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/gl.h"
#include "platform/render/quality.h"
#include "platform/render/render_system.h"
#include "platform/render/x11_size.h"
#include "platform/ui/screen.h"

namespace engine::render {

bool DisplayAvailable() {
  // A variable that is set but empty counts as not set.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

bool ShowErrorDialog(const std::string& title, const std::string& message, Window* parent) {
  // A headless window has nothing on screen to hold a dialog, so the dialog then gets no owner.
  SDL_Window* owner = parent && !parent->headless() ? parent->sdlWindow() : nullptr;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), owner) == 0) return true;
  Log::Warning(std::string("cannot show a dialog: ") + SDL_GetError());
  return false;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (options.headless) {
    // SDL chooses its driver when video starts, so this must come first. The 1 overwrites a value
    // already there, and the setting stays in the process's environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else if (!DisplayAvailable()) {
    return fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
  }
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());

  // From here a failed return destroys `w`, whose destructor frees whatever was made so far and
  // balances SDL_InitSubSystem. That is why `w` is made only after SDL has started.
  std::unique_ptr<Window> w(new Window());
  w->headless_ = options.headless;
  // Attributes apply to what is created afterwards, so they must be set before the window and its
  // context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D scene has its own buffers
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 3.2 gives 32 and is refused, while 4.1 gives 41 and passes.
  if (major * 10 + minor < 33) return fail("the OpenGL context is older than 3.3");
  // vsync_ records whether SDL accepted the interval, not what was asked for; the play loop relies
  // on it to decide whether to wait by itself.
  if (!options.headless && options.vsync)
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  else
    SDL_GL_SetSwapInterval(0);
  try {
    // Needs the context made current above. An exception becomes the error text, so a caller sees
    // one kind of failure.
    w->renderer_ = std::make_unique<SceneRenderer>();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  w->UpdateSize();
  return w;
}

Window::~Window() {
  // The renderer is released with the context it was built in made current, and before that
  // context is deleted.
  if (context_ && window_) SDL_GL_MakeCurrent(window_, context_);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // SDL gives a negative index on failure, which is taken as display 0. A rate of 0 means unknown
  // and falls through to 60.
  if (!headless_ && SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
      mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void Window::SetFullscreen(bool on) {
  // Returning when nothing changes also protects windowed_: a second call with true would store
  // the full-screen size as the one to go back to.
  if (headless_ || on == fullscreen_) return;
  // Place and size are saved before the switch, since afterwards they are the screen's.
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    if (!RealX11Size(window_, &windowed_.w, &windowed_.h)) SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  // SDL returns 0 on success; after a failure fullscreen_ keeps its old value.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
    // With no window manager SDL leaves the window as it was (centred on a
    // black screen) and then restores whatever it believes: give the window
    // the screen, and its own place back, ourselves.
    SDL_Rect screen;
    if (on && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) == 0)
      CoverWithoutWindowManager(window_, screen.x, screen.y, screen.w, screen.h);
    else if (!on && windowed_.w > 0)
      CoverWithoutWindowManager(window_, windowed_.x, windowed_.y, windowed_.w, windowed_.h);
  } else {
    Log::Warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
  }
  UpdateSize();
}

void Window::SetResolution(int width, int height, bool fullscreen) {
  // Full screen is left before resizing, so the size goes to the ordinary window. When a window
  // goes full screen, the size is set first, so SetFullscreen saves it as the one to restore.
  if (!fullscreen) SetFullscreen(false);
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  SetFullscreen(fullscreen);
  UpdateSize();
}

void Window::UpdateSize() {
  int w = 0, h = 0;
  // On X the drawable is the window, one pixel per window unit.
  if (headless_ || !RealX11Size(window_, &w, &h)) SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimised: keep the last size
  pixelWidth_ = w;
  pixelHeight_ = h;
  ui::Screen::SetSize(w, h);
}

bool Window::PollEvents(Engine& engine) {
  auto& input = engine.Service<input::InputSystem>();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    int ww = 0, wh = 0;
    // Worked out anew for each event, because a resize or a full-screen switch earlier in the
    // queue changes the mapping. A window 1280 units wide with 2560 pixels gives a scale of 2.
    if (headless_ || !RealX11Size(window_, &ww, &wh)) SDL_GetWindowSize(window_, &ww, &wh);
    PixelMapping m;
    m.scaleX = ww > 0 ? static_cast<float>(pixelWidth_) / ww : 1;
    m.scaleY = wh > 0 ? static_cast<float>(pixelHeight_) / wh : 1;
    m.pixelWidth = pixelWidth_;
    m.pixelHeight = pixelHeight_;
    switch (HandleEvent(e, engine, input, m)) {
      // The loop goes on after a quit, so the events still waiting are handled too.
      case WindowAction::Quit: open = false; break;
      case WindowAction::ToggleFullscreen: ToggleFullscreen(); break;
      case WindowAction::Resized: UpdateSize(); break;
      case WindowAction::None: break;
    }
  }
  return open;
}

void Window::Draw(Engine& engine) {
  SDL_GL_MakeCurrent(window_, context_);
  GatherOptions o;
  // The font is handed to the gathering step because texts are laid out into glyph quads with it.
  o.font = renderer_->font();
  o.sprites = &engine.Service<RenderSystem>().sprites();
  renderer_->Render(GatherScene(engine, o), QualitySettings::current(), pixelWidth_, pixelHeight_);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

Image Window::Capture() const { return renderer_->ReadPixels(pixelWidth_, pixelHeight_); }

}  // namespace engine::render
