/*
 * Turns one SDL event at a time into input for the game, an application event, or an action for
 * the window's owner to carry out. Nothing is remembered between calls, so the pixel mapping
 * passed in has to fit the window's current size.
 */
#include "platform/render/desktop_input.h"

#include "platform/input/key.h"

namespace engine::render {

namespace {

// With a scale of 2 and 720 pixels of height, window point (100, 50) becomes (200, 620).
Vector2 MousePixel(int x, int y, const PixelMapping& m) {
  return {static_cast<float>(x) * m.scaleX, static_cast<float>(m.pixelHeight) - static_cast<float>(y) * m.scaleY};
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the drawable's
// size and not by the scale: (0.25, 0.25) of 1280 x 720 is (320, 540).
Vector2 FingerPixel(float x, float y, const PixelMapping& m) {
  return {x * static_cast<float>(m.pixelWidth), (1 - y) * static_cast<float>(m.pixelHeight)};
}

int FingerPointer(SDL_FingerID id) {
  // Pointer 0 is the mouse. Finger ids are small counters on the drivers
  // seen; whatever they are, they land in 1..1000000.
  return 1 + static_cast<int>(static_cast<unsigned long long>(id) % 1000000ULL);
}

}  // namespace

WindowAction HandleEvent(const SDL_Event& e, Engine& engine, input::InputSystem& input, const PixelMapping& m) {
  switch (e.type) {
    case SDL_QUIT: return WindowAction::Quit;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowAction::Resized;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SendApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SendApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.SendApplicationPause(false); break;
        case SDL_WINDOWEVENT_CLOSE: return WindowAction::Quit;
        default: break;
      }
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches. The finger's own event arrives too, so taking
      // both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return WindowAction::None;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.FeedPointerDown(input::kMousePointer, MousePixel(e.button.x, e.button.y, m));
      else
        input.FeedPointerUp(input::kMousePointer, MousePixel(e.button.x, e.button.y, m));
      return WindowAction::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
      input.FeedPointerMove(input::kMousePointer, MousePixel(e.motion.x, e.motion.y, m));
      return WindowAction::None;
    case SDL_FINGERDOWN:
      input.FeedPointerDown(FingerPointer(e.tfinger.fingerId), FingerPixel(e.tfinger.x, e.tfinger.y, m));
      return WindowAction::None;
    case SDL_FINGERMOTION:
      input.FeedPointerMove(FingerPointer(e.tfinger.fingerId), FingerPixel(e.tfinger.x, e.tfinger.y, m));
      return WindowAction::None;
    case SDL_FINGERUP:
      input.FeedPointerUp(FingerPointer(e.tfinger.fingerId), FingerPixel(e.tfinger.x, e.tfinger.y, m));
      return WindowAction::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Dropped before anything else, so holding F11 switches full screen once.
      if (e.key.repeat) return WindowAction::None;
      const bool down = e.type == SDL_KEYDOWN;
      // A key whose name the input system does not know is ignored.
      if (auto key = input::KeyFromName(SDL_GetKeyName(e.key.keysym.sym))) {
        input.FeedKey(*key, down);
        if (*key == input::Key::F11 && down) return WindowAction::ToggleFullscreen;
      }
      return WindowAction::None;
    }
    case SDL_TEXTINPUT: input.FeedText(e.text.text); return WindowAction::None;
    default: return WindowAction::None;
  }
}

}  // namespace engine::render
