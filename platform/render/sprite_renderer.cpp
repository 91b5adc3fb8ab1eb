/*
 * Registers the sprite component and works out its world box from the quad's transformed corners.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/engine/transform.h"

namespace engine::render {

GARRISON_REGISTER_COMPONENT(SpriteRenderer);

Bounds SpriteRenderer::worldBounds() const {
  const Matrix4 m = transform()->localToWorldMatrix();
  const Vector3 centre(m * Vector4(0, 0, 0, 1));
  Bounds out{centre, centre};
  if (sprite_.empty()) return out;
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the side in x, bit 1 in y: i = 2 gives (-0.5, 0.5) times the size.
    const Vector4 corner((i & 1 ? 0.5f : -0.5f) * size_.x, (i & 2 ? 0.5f : -0.5f) * size_.y, 0, 1);
    const Vector3 w(m * corner);
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

}  // namespace engine::render
