#pragma once
// What one frame draws, gathered from the scene graph on the CPU: the view,
// the sun, the sky and fog, the shapes (mesh renderers and posed figures),
// particles and the canvases in the order they are drawn. The GPU side
// (scene_renderer.h) only turns this into draw calls.
//
// Gathering walks the loaded scenes (the persistent one last) depth-first
// through active objects, taking enabled components only.
//   - Shapes: every MeshRenderer, except one on an object with an Animator
//     (it colours the figure instead); every Animator as a figure.
//   - Sprites: every SpriteRenderer with a sprite, as a quad of its shape
//     (drawn blended in the 3D scene, before the world-space canvases).
//   - Debug lines: the running frame's engine::Gizmos lines.
//   - Canvases: each root canvas, and each nested canvas that overrides the
//     sorting, is one batch holding its graphics in hierarchy order (a nested
//     canvas that does not override draws within its parent's batch).
//     Graphics with no visible alpha are left out. Screen-space batches are
//     drawn over everything, lowest sort order first, at equal order in
//     hierarchy order (so the later one is on top); world-space batches are
//     drawn in the 3D scene in the same order.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/render/ui_geometry.h"

namespace engine::cameras {
class Camera;
}

namespace engine::render {

// Camera matrices for OpenGL (clip depth -w..w), from a camera.
struct View {
  Matrix4 view{1};        // world to camera space (+z forward)
  Matrix4 projection{1};  // camera space to GL clip space
  Matrix4 viewProjection{1};
  Vector3 position{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  bool orthographic = false;
  float fieldOfView = 60, aspect = 1, nearClip = 0.3f, farClip = 1000;
};
View ViewOf(const cameras::Camera& camera);
// The camera's projection (depth 0..w) as OpenGL's (depth -w..w).
Matrix4 ToGlClip(const Matrix4& projection);

// An orthographic view from the sun that holds what `view` sees up to
// `distance` (and casters up to `reach` towards the sun), snapped to whole
// texels of a `resolution`-sided map so shadows do not crawl as the camera
// moves.
Matrix4 ShadowViewProjection(const View& view, Vector3 lightDirection, float distance, float reach, int resolution);

struct MeshDraw {
  PrimitiveType mesh = PrimitiveType::Box;
  Matrix4 model{1};
  Color color = Color::White();
  Color emission = Color::Black();
  bool castShadows = true;
  bool receiveShadows = true;
};

struct ParticleDraw {
  Vector3 position{0, 0, 0};
  float size = 1;
  Color color = Color::White();
};

struct CanvasDraw {
  bool worldSpace = false;
  int sortingOrder = 0;
  std::vector<UiVertex> vertices;  // three per triangle
};

struct LightDraw {
  Vector3 direction{0, -1, 0};  // the way the light travels
  Color color = Color::White();
  float intensity = 1;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 0;
};

struct DrawList {
  bool hasCamera = false;
  View view;
  LightDraw light;
  Environment environment;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
  std::vector<UiVertex> sprites;           // three per triangle, in world space
  std::vector<CanvasDraw> worldCanvases;   // in drawing order
  std::vector<CanvasDraw> screenCanvases;  // in drawing order
  // The frame's debug lines (engine::Gizmos), two points each, in world
  // space: drawn over the scene when there is a camera.
  std::vector<UiVertex> lines;
};

struct GatherOptions {
  const GlyphSource* font = nullptr;
  const SpriteShapes* sprites = nullptr;
};

// Everything the running engine's loaded scenes show, seen from the main
// camera (no camera: only the screen-space canvases and the sky's defaults).
DrawList GatherScene(Engine& engine, const GatherOptions& options);

}  // namespace engine::render
