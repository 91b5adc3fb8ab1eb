#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, with
// a full-screen toggle (F11) and vsync where the display has it; or, for
// headless rendering (CI screenshots), the same renderer drawing into an
// off-screen surface of SDL's offscreen driver (EGL, no display needed).
//
// While open, the window is the render target of its engine: every frame's
// render phase gathers the scene and draws it (see RenderSystem), and
// Present() shows it.
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/desktop_input.h"
#include "platform/render/image.h"
#include "platform/render/scene_renderer.h"

namespace engine::render {

struct WindowOptions {
  std::string title = "Garrison";
  int width = 1280;
  int height = 720;
  bool headless = false;  // off-screen, through SDL's offscreen driver
  bool vsync = true;
};

// True when a desktop session is there to open a window on (X11 or Wayland).
bool DisplayAvailable();

class Window;

// Tells the player in a small modal dialog (over `parent` when given) and
// waits until it is closed; false when no dialog could be shown (no display).
bool ShowErrorDialog(const std::string& title, const std::string& message, Window* parent = nullptr);

class Window {
 public:
  // Opens the window and makes its context current; null with `error` set
  // (one line) when there is no display or no OpenGL 3.3 context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool headless() const { return headless_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  bool vsync() const { return vsync_; }
  // Refresh rate of the display in hertz (60 when unknown or headless).
  int refreshRate() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // The window's size in pixels and whether it fills the screen.
  void SetResolution(int width, int height, bool fullscreen);

  // Feeds every waiting event to the engine's input; false once the window
  // was asked to close.
  bool PollEvents(Engine& engine);
  // Gathers the engine's scene and draws it at the window's size with the
  // quality level in force.
  void Draw(Engine& engine);
  // Shows what was drawn (waits for the display's refresh with vsync).
  void Present();
  // What the last Draw produced.
  Image Capture() const;

  SceneRenderer& renderer() { return *renderer_; }
  SDL_Window* sdlWindow() const { return window_; }
  // Brings the pixel size (and ui::Screen) up to date with the window.
  void UpdateSize();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<SceneRenderer> renderer_;
  bool headless_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  SDL_Rect windowed_{0, 0, 0, 0};  // place and size before full screen
};

}  // namespace engine::render
