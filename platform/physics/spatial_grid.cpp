/*
 * Files boxes into vertical columns over x and z, ignoring y. Add only collects; Build sets the
 * oversized boxes aside, picks a column size and packs the rest into one array with a run per
 * column. Added boxes are not in the columns until Build has run.
 */
#include "platform/physics/spatial_grid.h"

#include <algorithm>
#include <limits>

namespace engine::physics {

// Both end cells count: with cell size 4, x from -1 to 5 covers cells -1, 0 and 1, so w is 3.
bool SpatialGrid::Oversized(const Bounds& b, float cellSize) {
  const float inv = 1.0f / cellSize;
  const std::int64_t w = FloorClamped(b.max.x * inv) - FloorClamped(b.min.x * inv) + 1;
  const std::int64_t h = FloorClamped(b.max.z * inv) - FloorClamped(b.min.z * inv) + 1;
  return w * h > kMaxCells;
}

void SpatialGrid::Clear() {
  items_.clear();
  large_.clear();
  entries_.clear();
  width_ = height_ = 0;
}

void SpatialGrid::Add(const Bounds& b, std::uint32_t id, bool flag) {
  items_.push_back({b.min.x, b.min.z, b.max.x, b.max.z, id, flag});
}

void SpatialGrid::Build(float cellSize, std::size_t maxColumns) {
  entries_.clear();
  width_ = height_ = 0;
  // Items too large for the nominal columns are visited by every query.
  std::erase_if(items_, [&](const Item& it) {
    if (!Oversized({{it.x0, 0, it.z0}, {it.x1, 0, it.z1}}, cellSize)) return false;
    large_.push_back(it);
    return true;
  });
  if (items_.empty()) return;

  float minX = std::numeric_limits<float>::infinity(), minZ = minX, maxX = -minX, maxZ = -minX;
  for (const Item& it : items_) {
    minX = std::min(minX, it.x0);
    minZ = std::min(minZ, it.z0);
    maxX = std::max(maxX, it.x1);
    maxZ = std::max(maxZ, it.z1);
  }
  // Items far apart cost coarser columns, not memory: with a limit of 1024, 100 by 100 columns go
  // to about 50 by 50, then 25 by 25.
  for (float size = cellSize;; size *= 2) {
    inverse_ = 1.0f / size;
    originX_ = Cell(minX);
    originZ_ = Cell(minZ);
    width_ = Cell(maxX) - originX_ + 1;
    height_ = Cell(maxZ) - originZ_ + 1;
    if (static_cast<double>(width_) * static_cast<double>(height_) <= static_cast<double>(maxColumns)) break;
  }

  // Count per column, then place every item in its columns' runs.
  const std::size_t columns = static_cast<std::size_t>(width_ * height_);
  start_.assign(columns + 1, 0);
  auto forColumns = [&](const Item& it, auto&& f) {
    const std::int64_t x0 = Cell(it.x0) - originX_, x1 = Cell(it.x1) - originX_;
    const std::int64_t z0 = Cell(it.z0) - originZ_, z1 = Cell(it.z1) - originZ_;
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t z = z0; z <= z1; ++z) f(static_cast<std::size_t>(x * height_ + z));
  };
  // Counting one place up turns the sums into start offsets: counts 2, 0, 3 give 0, 2, 2, 5, and
  // column c runs from start_[c] to start_[c + 1].
  for (const Item& it : items_) forColumns(it, [&](std::size_t c) { ++start_[c + 1]; });
  for (std::size_t c = 0; c < columns; ++c) start_[c + 1] += start_[c];
  entries_.resize(start_[columns]);
  cursor_.assign(start_.begin(), start_.end() - 1);
  // An item is copied into every column it touches; cursor_ moves on while start_ keeps where the
  // runs begin.
  for (const Item& it : items_) forColumns(it, [&](std::size_t c) { entries_[cursor_[c]++] = it; });
}

}  // namespace engine::physics
