#pragma once
// What the renderer draws of the scene: mesh renderers with a built-in
// shape and a material.
//
// A renderer's surface comes from, in this order: its own material instance
// (made by the first call of `material()`, a copy of what it showed until
// then), its shared material asset, or its inline `color` and
// `emissionColor` fields (so a scene can colour a box without an asset).
// A colour whose alpha is below 1 is drawn blended, after the solid ones.
#include <memory>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine::render {

class Renderer : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sharedMaterial", &Renderer::sharedMaterial_)
        .Field("color", &Renderer::color_)
        .Field("emissionColor", &Renderer::emissionColor_)
        .Field("castShadows", &Renderer::castShadows_)
        .Field("receiveShadows", &Renderer::receiveShadows_);
  }
  GARRISON_TYPE_NAME(Renderer)

  // The material in use: the instance when one was made, else the asset
  // (null when neither is set).
  const Material* sharedMaterial() const { return instance_ ? instance_.get() : sharedMaterial_.get(); }
  // Replaces the material for this renderer (drops its instance).
  void SetSharedMaterial(AssetRef<Material> material);
  // This renderer's own copy, made on first use; changes show only here.
  Material& material();

  // The colour and emission drawn (see the top of this file).
  Color color() const;
  Color emissionColor() const;
  void SetColor(const Color& c);  // on the inline colour, or the instance when there is one

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool v) { castShadows_ = v; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool v) { receiveShadows_ = v; }

  // World-space box around what is drawn.
  virtual Bounds worldBounds() const = 0;

 private:
  AssetRef<Material> sharedMaterial_;
  std::shared_ptr<Material> instance_;
  Color color_ = Color::White();
  Color emissionColor_ = Color::Black();
  bool castShadows_ = true;
  bool receiveShadows_ = true;
};

class MeshRenderer final : public Renderer {
 public:
  static void Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>().Field("mesh", &MeshRenderer::mesh_).Field("blendShapeWeights", &MeshRenderer::blendShapeWeights_);
  }
  GARRISON_TYPE_NAME(MeshRenderer)

  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType mesh) : mesh_(mesh) {}

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType m) { mesh_ = m; }
  Bounds worldBounds() const override;

  // Blend shapes: the mesh's shape keys, each with a weight (0..100 by
  // convention; any value is kept). The built-in shapes bring no keys of
  // their own: a scene lists a renderer's keys by their starting weights in
  // `blendShapeWeights`. The weights are state for code and tweens to drive;
  // the built-in shapes draw the same whatever they are. An index outside
  // the keys warns and reads 0.
  int blendShapeCount() const { return static_cast<int>(blendShapeWeights_.size()); }
  // Gives the renderer its keys, by their weights (as the scene field does).
  void SetBlendShapeWeights(std::vector<float> weights) { blendShapeWeights_ = std::move(weights); }
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

 private:
  bool BlendShapeIndexValid(int index) const;

  PrimitiveType mesh_ = PrimitiveType::Box;
  std::vector<float> blendShapeWeights_;
};

}  // namespace engine::render
