#pragma once
// Desktop events into the game: what the window loop does with each SDL
// event. The mouse is pointer 0 and fingers are pointers from 1 up, at
// pixel positions with y flipped (the input system's origin is the bottom
// left); keys go in by name (key repeats are dropped); typed text as UTF-8.
// The window's size goes to ui::Screen. Focus and minimising become the
// application's focus and pause events. Escape is passed on like any key:
// it is kept for the settings panel, nothing else acts on it.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"

namespace engine::render {

enum class WindowAction { None, Quit, ToggleFullscreen, Resized };

struct PixelMapping {
  float scaleX = 1, scaleY = 1;  // drawable pixels per window unit
  int pixelHeight = 0;           // of the drawable
  int pixelWidth = 0;
};

// Feeds `event` to `input` (and the engine's application events); returns
// what the window itself has to do (close, full screen on F11, new size).
WindowAction HandleEvent(const SDL_Event& event, Engine& engine, input::InputSystem& input, const PixelMapping& pixels);

}  // namespace engine::render
