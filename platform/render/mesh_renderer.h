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
  static void Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>().Field("mesh", &MeshRenderer::mesh_); }
  GARRISON_TYPE_NAME(MeshRenderer)

  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType mesh) : mesh_(mesh) {}

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType m) { mesh_ = m; }
  Bounds worldBounds() const override;

 private:
  PrimitiveType mesh_ = PrimitiveType::Box;
};

}  // namespace engine::render
