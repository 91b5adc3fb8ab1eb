/*
 * Resolves the colours a renderer shows and computes the world box of its built-in shape. The
 * colour getters go through sharedMaterial(), so a private instance wins over the shared asset,
 * and the inline fields count only when neither exists.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace engine::render {

GARRISON_REGISTER_COMPONENT(Renderer);
GARRISON_REGISTER_COMPONENT(MeshRenderer);

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
  sharedMaterial_ = std::move(material);
  // An instance left in place would still win in sharedMaterial(). References handed out earlier
  // by material() can dangle after this.
  instance_.reset();
}

Material& Renderer::material() {
  if (!instance_) {
    // Later edits to the shared asset or the inline colours do not reach this copy.
    instance_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                : std::make_shared<Material>(color_, emissionColor_);
  }
  return *instance_;
}

Color Renderer::color() const {
  if (const Material* m = sharedMaterial()) return m->color;
  return color_;
}

Color Renderer::emissionColor() const {
  if (const Material* m = sharedMaterial()) return m->emissionColor;
  return emissionColor_;
}

void Renderer::SetColor(const Color& c) {
  if (instance_)
    instance_->color = c;
  else
    color_ = c;
}

bool MeshRenderer::BlendShapeIndexValid(int index) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Log::Warningf("MeshRenderer on '{}': blend shape index {} is outside its {} shapes", gameObject()->name(), index,
                blendShapeCount());
  return false;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  return BlendShapeIndexValid(index) ? blendShapeWeights_[static_cast<std::size_t>(index)] : 0.0f;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (BlendShapeIndexValid(index)) blendShapeWeights_[static_cast<std::size_t>(index)] = weight;
}

Bounds MeshRenderer::worldBounds() const {
  // Indexed by the enum value, so the rows must follow the order of PrimitiveType and match the
  // sizes BuildPrimitive makes.
  static const Bounds unit[kPrimitiveCount] = {
      {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},        {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {{-5, 0, -5}, {5, 0, 5}},                     {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}};
  const Bounds& b = unit[static_cast<int>(mesh_)];
  const Matrix4 m = transform()->localToWorldMatrix();
  Bounds out{Vector3(m * Vector4(b.min, 1)), Vector3(m * Vector4(b.min, 1))};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks min or max on one axis: i = 5 takes max x, min y, max z. Rotation can
    // make any corner the outermost: a unit box turned 45 degrees about y reaches 0.707 in x.
    const Vector3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    const Vector3 w(m * Vector4(corner, 1));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

}  // namespace engine::render
