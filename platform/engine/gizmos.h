#pragma once
// Debug lines: what code draws to see where things are (paths, ranges, rays).
// Lines drawn during a frame are drawn by that frame's render over the scene
// and dropped when the next frame begins; headless runs only keep them for
// inspection. One list per engine.
//
//   engine::Gizmos::SetColor({1, 0, 0});
//   engine::Gizmos::DrawLine(from, to);
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace engine {

struct GizmoLine {
  Vector3 from{0, 0, 0};
  Vector3 to{0, 0, 0};
  Color color = Color::White();
};

class Gizmos {
 public:
  explicit Gizmos(Engine& engine);
  ~Gizmos();
  Gizmos(const Gizmos&) = delete;
  Gizmos& operator=(const Gizmos&) = delete;
  static Gizmos& Get() { return Engine::Current().Service<Gizmos>(); }

  // On the running engine's list. The colour holds for the lines drawn after
  // it is set (white at first).
  static void SetColor(const Color& color) { Get().color_ = color; }
  static void DrawLine(const Vector3& from, const Vector3& to) { Get().Add(from, to); }

  // The lines drawn since this frame began, in drawing order.
  const std::vector<GizmoLine>& lines() const { return lines_; }
  void Add(const Vector3& from, const Vector3& to) { lines_.push_back({from, to, color_}); }

 private:
  Engine& engine_;
  int hook_ = 0;
  Color color_ = Color::White();
  std::vector<GizmoLine> lines_;
};

}  // namespace engine
