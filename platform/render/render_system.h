#pragma once
// The renderer's place in the frame (an engine service): in the render
// phase it has its window draw the loaded scenes. Nothing is drawn until a
// window is attached, nor while drawing is switched off (a screenshot run
// draws only the frame it keeps).
#include <memory>

#include "platform/engine/engine.h"
#include "platform/render/ui_geometry.h"

namespace engine::render {

class Window;

class RenderSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Null detaches. The window must outlive its attachment.
  void Attach(Window* window) { window_ = window; }
  Window* window() const { return window_; }
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  std::int64_t framesDrawn() const { return framesDrawn_; }

  // The sprite shapes of this engine's assets (read on first use).
  const SpriteShapes& sprites();

 private:
  void Run();

  Engine& engine_;
  int hook_ = 0;
  Window* window_ = nullptr;
  bool drawing_ = true;
  std::int64_t framesDrawn_ = 0;
  std::shared_ptr<const SpriteShapes> sprites_;
};

}  // namespace engine::render
