/*
 * Looks colours up by name: the main and emission names lead to fixed fields, other names to a
 * linear search of `colors`. Setting, getting and testing share this split, so a name reaches the
 * same storage in each.
 */
#include "platform/render/material.h"

namespace engine::render {

GARRISON_REGISTER_ASSET(Material);

namespace {
bool IsMainColor(const std::string& name) { return name == kColorProperty || name == "_BaseColor"; }
}  // namespace

void Material::SetColor(const std::string& name, const Color& value) {
  if (IsMainColor(name)) {
    color = value;
  } else if (name == kEmissionProperty) {
    emissionColor = value;
  } else {
    for (auto& c : colors)
      if (c.name == name) {
        c.color = value;
        return;
      }
    // Reached only when no entry has the name, so SetColor adds no duplicates.
    colors.push_back({name, value});
  }
}

Color Material::GetColor(const std::string& name) const {
  if (IsMainColor(name)) return color;
  if (name == kEmissionProperty) return emissionColor;
  for (const auto& c : colors)
    if (c.name == name) return c.color;
  return Color::White();
}

bool Material::HasColor(const std::string& name) const {
  if (IsMainColor(name) || name == kEmissionProperty) return true;
  for (const auto& c : colors)
    if (c.name == name) return true;
  return false;
}

}  // namespace engine::render
