/*
 * Keeps the program's table of layer names and turns names into mask bits. Masks made in code and
 * masks read from scene data both look names up through NameToLayer, but FromNames skips an
 * unknown name with a warning while the codec fails on it. Names therefore have to be set before
 * either one runs.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/engine/log.h"

namespace engine::physics {
namespace {

std::array<std::string, kLayerCount>& Names() {
  // Built on the first call, so the table is ready whenever it is first asked for, with layer 0
  // already named.
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

const std::string& Empty() {
  // A lasting string, because LayerToName returns a reference.
  static const std::string empty;
  return empty;
}

}  // namespace

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warningf("Layer mask: no layer is named \"{}\"", n);
      continue;
    }
    mask = mask.With(layer);
  }
  return mask;
}

int NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return Empty();
  return Names()[static_cast<std::size_t>(layer)];
}

bool SetLayerName(int layer, const std::string& name) {
  if (layer < 1 || layer >= kLayerCount) {
    Log::Errorf("Layer {} cannot be named \"{}\": only layers 1 to 31 take names", layer, name);
    return false;
  }
  const int existing = NameToLayer(name);
  // Giving a layer the name it already has is allowed. An empty name is looked up as -1, so
  // several layers can be cleared.
  if (existing >= 0 && existing != layer) {
    Log::Errorf("Layer {} cannot be named \"{}\": layer {} already has that name", layer, name, existing);
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = name;
  return true;
}

}  // namespace engine::physics

namespace engine {

void FieldCodec<physics::LayerMask>::Read(physics::LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // Either the signed value or its unsigned 32-bit spelling (4294967295 = every layer).
    const long long n = j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>()) : j.get<long long>();
    if (n < static_cast<long long>(INT32_MIN) || n > static_cast<long long>(UINT32_MAX))
      ctx.Fail("layer mask out of the 32-bit range");
    // Both spellings end in the same 32 bits: 4294967295 becomes 0xFFFFFFFF, which is -1 as a
    // signed value.
    v = physics::LayerMask(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a layer mask (a number or a list of layer names), got " + detail::TypeLabel(j));
  // Collected apart from v, which is assigned only after every name has been found. An empty list
  // gives the empty mask.
  physics::LayerMask mask;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.Push("[" + std::to_string(i) + "]");
    const Json& e = j[i];
    if (!e.is_string()) ctx.Fail("expected a layer name, got " + detail::TypeLabel(e));
    const int layer = physics::NameToLayer(e.get<std::string>());
    if (layer < 0) ctx.Fail("no layer is named \"" + e.get<std::string>() + "\"");
    mask = mask.With(layer);
    ctx.Pop();
  }
  v = mask;
}

}  // namespace engine
