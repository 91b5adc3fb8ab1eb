/*
 * Computes where the next item of a stack goes from the items passed in, as an offset from the
 * stack's origin. An empty span gives zero.
 */
#include "game/items/stack_mode.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/items/stack_item.h"

namespace garrison::items {

engine::Vector3 Stack1DModeSO::GetPosition(std::span<IStackItem* const> items) const {
  return engine::vec::up * (_height * static_cast<float>(items.size()));
}

// Sums the real heights, so mixed items touch without gaps: after heights 0.25 and 0.4 the next
// one sits at 0.65.
engine::Vector3 Stack1DPlayerModeSO::GetPosition(std::span<IStackItem* const> items) const {
  float height = 0;
  for (const IStackItem* item : items) height += item->Height();
  return engine::vec::up * height;
}

// Fills a row along z, then further rows along x, then a new layer. With a 3 by 3 matrix and 13
// items, inLayer is 4, giving row 1, place 1 on layer 1.
engine::Vector3 Stack2DModeSO::GetPosition(std::span<IStackItem* const> items) const {
  // Clamping to 1 keeps the divisions below from dividing by zero when the matrix is unset;
  // Problem still reports the raw value.
  const int x = std::max(1, _capacityMatrix.X);
  const int layer = x * std::max(1, _capacityMatrix.Y);
  const int n = static_cast<int>(items.size());
  const int inLayer = n % layer;
  return {_spaces.x * static_cast<float>(inLayer / x), _spaces.y * static_cast<float>(n / layer),
          _spaces.z * static_cast<float>(inLayer % x)};
}

int Stack2DModeSO::LastRowCount() const { return std::max(1, _capacityMatrix.X) * std::max(1, _capacityMatrix.Y); }

std::string Stack2DModeSO::Problem() const {
  if (_capacityMatrix.X < 1) return fmt::format("_capacityMatrix.X must be at least 1, got {}", _capacityMatrix.X);
  if (_capacityMatrix.Y < 1) return fmt::format("_capacityMatrix.Y must be at least 1, got {}", _capacityMatrix.Y);
  return {};
}

GARRISON_REGISTER_ASSET(StackModeSO);
GARRISON_REGISTER_ASSET(Stack1DModeSO);
GARRISON_REGISTER_ASSET(Stack1DPlayerModeSO);
GARRISON_REGISTER_ASSET(Stack2DModeSO);
GARRISON_REGISTER_ASSET(StackAnimationSO);

}  // namespace garrison::items
