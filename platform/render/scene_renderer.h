#pragma once
// The GPU side: turns a DrawList into OpenGL 3.3 draw calls.
//
// A frame: the sun's shadow map (when the quality level and the light have
// shadows), then the 3D scene into an off-screen buffer at the quality
// level's resolution scale and anti-aliasing (sky, solid shapes, blended
// shapes back to front, particles as camera-facing sprites, world-space
// canvases), scaled up into the current framebuffer, and the screen-space
// canvases over it at full resolution.
//
// Needs a current OpenGL 3.3 core context for its whole life (the Window
// makes one). Colours are used as given, without gamma conversion.
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/quality.h"

namespace engine::render {

struct FrameStats {
  int drawCalls = 0;
  int shapes = 0;
  int particles = 0;
  int uiTriangles = 0;
  int sprites = 0;
  bool shadows = false;
  int sceneWidth = 0, sceneHeight = 0;  // the 3D buffer, after the resolution scale
};

class SceneRenderer {
 public:
  // Throws std::runtime_error when a shader does not build.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the framebuffer bound as 0, `width` x `height` pixels.
  void Render(const DrawList& draw, const QualityLevel& quality, int width, int height);
  // The framebuffer's pixels (after Render, before the buffers are swapped).
  Image ReadPixels(int width, int height) const;
  const FrameStats& stats() const { return stats_; }

  // The font the renderer has uploaded (what GatherScene needs).
  const GlyphSource* font() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace engine::render
