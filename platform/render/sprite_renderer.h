#pragma once
// A sprite in the 3D scene: a flat quad of `size` (local units) in the
// object's XY plane, centred on the object, in the shape the sprite's name
// has in the asset "render/sprites" (ui_geometry.h; a name without an entry
// is a plain rectangle) and in the renderer's colour times the sprite's own.
// An empty sprite name draws nothing. Seen from either side; it turns with
// its object (a label that should face the camera is kept turned by a
// component of the game).
#include <string>

#include "platform/render/mesh_renderer.h"

namespace engine::render {

class SpriteRenderer final : public Renderer {
 public:
  static void Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>().Field("sprite", &SpriteRenderer::sprite_).Field("size", &SpriteRenderer::size_);
  }
  GARRISON_TYPE_NAME(SpriteRenderer)

  // Empty: no sprite.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  // The quad's box (a point at the object when there is no sprite).
  Bounds worldBounds() const override;

 private:
  std::string sprite_;
  Vector2 size_{1, 1};
};

}  // namespace engine::render
