/*
 * Drives an engine through a window, either in a paced play loop or for a single captured picture.
 * Both functions attach the window to the render system first, so that Engine::Frame draws into
 * it, and detach it at the end.
 */
#include "platform/render/window_loop.h"

#include <chrono>
#include <thread>

#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace engine::render {

void PlayInWindow(Engine& engine, Window& window, const PlayLimits& limits) {
  auto& rs = engine.Service<RenderSystem>();
  rs.Attach(&window);
  rs.SetDrawing(true);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  const double start = engine.time().time;
  std::int64_t frames = 0;
  // The frame limit is tested first, so a limit of 0 plays no frame and polls no events.
  while (!(limits.frames && frames >= *limits.frames) && window.PollEvents(engine)) {
    engine.Frame();
    window.Present();
    ++frames;
    if (engine.quitRequested()) break;
    // The small margin absorbs rounding, as when 60 steps of 1/60 add up to just under 1.
    if (limits.seconds && engine.time().time - start + 1e-9 >= *limits.seconds) break;
    const int fps = engine.time().targetFrameRate;
    // A 60 Hz display with vsync needs no wait for a target of 60, but a 144 Hz one does.
    if (fps > 0 && !(window.vsync() && window.refreshRate() <= fps)) {
      // Stepping from the last deadline rather than from now keeps small oversleeps from adding
      // up.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      const auto now = Clock::now();
      if (next < now) next = now;  // late: start again from here rather than rush
      std::this_thread::sleep_until(next);
    }
  }
  rs.Attach(nullptr);
  engine.SendApplicationQuit();
}

Image CaptureFrame(Engine& engine, Window& window, std::int64_t frames) {
  auto& rs = engine.Service<RenderSystem>();
  rs.Attach(&window);
  rs.SetDrawing(false);
  // Starts at 1 because the drawn frame below is the last one: 5 frames run 4 here, and 1 or fewer
  // run none.
  for (std::int64_t i = 1; i < frames && !engine.quitRequested(); ++i) engine.Frame();
  rs.SetDrawing(true);
  engine.Frame();
  // Read before the swap, after which the back buffer's content is undefined.
  Image picture = window.Capture();
  window.Present();
  rs.Attach(nullptr);
  return picture;
}

}  // namespace engine::render
