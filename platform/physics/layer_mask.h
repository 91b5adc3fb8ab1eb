#pragma once
// Physics layers and layer masks.
//
// Every object has a layer 0..31 (GameObject::layer). A mask holds one bit per
// layer. Layer names form one table for the whole program; "Default" is layer
// 0 and the game names the others at start-up (SetLayerName).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/reflect.h"

namespace engine::physics {

inline constexpr int kLayerCount = 32;

// True when bit `layer` of `mask` is set. The shift count is taken modulo 32,
// as a 32-bit shift is (layer 32 reads bit 0, layer -1 reads bit 31).
constexpr bool LayerInMask(std::int32_t mask, int layer) {
  return ((static_cast<std::uint32_t>(mask) >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) != 0;
}

struct LayerMask {
  std::int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::int32_t v) : value(v) {}

  static constexpr LayerMask Nothing() { return LayerMask(0); }
  static constexpr LayerMask Everything() { return LayerMask(-1); }
  // The mask of one layer (modulo 32, like LayerInMask).
  static constexpr LayerMask Of(int layer) {
    return LayerMask(static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(layer) & 31u)));
  }
  // The mask of the named layers. Unknown names are left out with a warning.
  static LayerMask FromNames(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return LayerInMask(value, layer); }
  constexpr LayerMask With(int layer) const { return LayerMask(value | Of(layer).value); }
  constexpr LayerMask Without(int layer) const { return LayerMask(value & ~Of(layer).value); }
  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

// The layer of a name, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// The name of a layer; empty for an unnamed layer or one outside 0..31.
const std::string& LayerToName(int layer);
// Names a layer (an empty name clears it). Layer 0 keeps the name "Default".
// Returns false (and logs) for a layer outside 1..31 or a name already used by
// another layer.
bool SetLayerName(int layer, const std::string& name);

}  // namespace engine::physics

// Scene data: a mask is a number (the bit value) or a list of layer names,
// e.g. "interactionLayer": ["Player"]. It is written back as the number.
template <>
struct engine::FieldCodec<engine::physics::LayerMask> {
  static const char* Kind() { return "layer mask"; }
  static void Read(engine::physics::LayerMask& v, const engine::Json& j, engine::LoadContext& ctx);
  static engine::Json Write(const engine::physics::LayerMask& v) { return v.value; }
  static void Copy(const engine::physics::LayerMask& from, engine::physics::LayerMask& to, const engine::RefRemap&) {
    to = from;
  }
};
