#pragma once
// Materials: a colour, an emission colour ("_EmissionColor") and any other
// named colours a shader reads (a sky material's "_TopColor",
// "_HorizonColor" and "_BottomColor"). Loaded as data assets
// ("materials/grass" -> assets/materials/grass.json):
//   {"type": "Material", "fields": {"color": [0.4, 0.7, 0.3, 1],
//    "emissionColor": [0, 0, 0, 1], "colors": [{"name": "_TopColor", "color": [...]}]}}
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace engine::render {

inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kEmissionProperty = "_EmissionColor";

struct NamedColor {
  std::string name;
  Color color = Color::White();
  static void Reflect(TypeBuilder<NamedColor>& t) { t.Field("name", &NamedColor::name).Field("color", &NamedColor::color); }
};

class Material final : public Asset {
 public:
  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color).Field("emissionColor", &Material::emissionColor).Field("colors", &Material::colors);
  }
  GARRISON_TYPE_NAME(Material)

  Material() = default;
  explicit Material(Color c, Color emission = Color::Black()) : color(c), emissionColor(emission) {}

  // "_Color" (also "_BaseColor") and "_EmissionColor" are the two fields;
  // other names live in `colors`. An unknown name reads white.
  void SetColor(const std::string& name, const Color& value);
  Color GetColor(const std::string& name) const;
  bool HasColor(const std::string& name) const;

  Color color = Color::White();
  Color emissionColor = Color::Black();
  std::vector<NamedColor> colors;
};

}  // namespace engine::render
