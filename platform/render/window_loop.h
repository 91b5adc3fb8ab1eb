#pragma once
// Running an engine in a window: the desktop play loop, and the one-frame
// capture behind `garrison --screenshot`.
#include <cstdint>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/render/image.h"

namespace engine::render {

class Window;

struct PlayLimits {
  std::optional<std::int64_t> frames;    // stop after this many frames
  std::optional<double> seconds;  // or this much game time
};

// Plays until the window closes (its close button sends the application's
// quit), the game asks to quit, or a limit is reached: events in, one
// frame (drawn in its render phase), the picture shown, then a wait that
// holds the frame rate to Time::targetFrameRate() when vsync does not
// already (no wait when it is -1). Ends with Engine::SendApplicationQuit.
void PlayInWindow(Engine& engine, Window& window, const PlayLimits& limits = {});

// Runs `frames` frames (at least one), drawing only the last, and returns
// its picture. The window stays attached to nothing afterwards.
Image CaptureFrame(Engine& engine, Window& window, std::int64_t frames);

}  // namespace engine::render
