#pragma once
// A uniform grid of square columns over the ground plane (x and z; height is
// not divided, the level being one storey) for the trigger step's pair
// search, rebuilt from scratch every step.
//
// Items are collected with Add, then Build files each one under every column
// its bounds touch, in one contiguous list per column, over the rectangle of
// columns the items cover. When that rectangle would hold more than
// `maxColumns` columns (items spread far apart) the columns are made coarser
// until it fits: still correct, only less selective. Items spanning more than
// kMaxCells columns of the nominal size are kept aside and visited by every
// query.
#include <cstdint>
#include <vector>

#include "platform/physics/geometry.h"

namespace engine::physics {

class SpatialGrid {
 public:
  static constexpr std::int64_t kMaxCells = 64;

  // True when `bounds` spans more than kMaxCells columns of `cellSize`.
  static bool Oversized(const Bounds& bounds, float cellSize);

  void Clear();
  // `flag` travels with the item for Query's filter (the trigger flag).
  void Add(const Bounds& bounds, std::uint32_t id, bool flag);
  void Build(float cellSize, std::size_t maxColumns);
  bool empty() const { return entries_.empty() && large_.empty(); }
  std::size_t size() const { return items_.size() + large_.size(); }

  // Calls visit(id) for every item kept aside and for every filed item whose
  // bounds meet `bounds` in the ground plane, only flagged items when
  // `flaggedOnly`. An id may be visited more than once.
  template <class F>
  void Query(const Bounds& bounds, bool flaggedOnly, F&& visit) const {
    for (const Item& it : large_)
      if (!flaggedOnly || it.flag) visit(it.id);
    if (width_ == 0) return;
    const std::int64_t x0 = std::max<std::int64_t>(Cell(bounds.min.x) - originX_, 0);
    const std::int64_t x1 = std::min<std::int64_t>(Cell(bounds.max.x) - originX_, width_ - 1);
    const std::int64_t z0 = std::max<std::int64_t>(Cell(bounds.min.z) - originZ_, 0);
    const std::int64_t z1 = std::min<std::int64_t>(Cell(bounds.max.z) - originZ_, height_ - 1);
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t z = z0; z <= z1; ++z) {
        const std::size_t column = static_cast<std::size_t>(x * height_ + z);
        for (std::uint32_t e = start_[column], end = start_[column + 1]; e < end; ++e) {
          const Item& it = entries_[e];
          if ((!flaggedOnly || it.flag) && it.x0 <= bounds.max.x && bounds.min.x <= it.x1 && it.z0 <= bounds.max.z &&
              bounds.min.z <= it.z1)
            visit(it.id);
        }
      }
  }

 private:
  struct Item {
    float x0, z0, x1, z1;  // bounds in the ground plane
    std::uint32_t id;
    bool flag;
  };

  std::int64_t Cell(float v) const { return FloorClamped(v * inverse_); }
  // floor(v) clamped to +-2^30, without a library call (NaN gives 0).
  static std::int64_t FloorClamped(float v) {
    constexpr float kLimit = 1 << 30;
    v = v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v);
    if (!(v == v)) return 0;
    const auto t = static_cast<std::int64_t>(v);
    return t - (static_cast<float>(t) > v ? 1 : 0);
  }

  std::vector<Item> items_;  // added since Clear
  std::vector<Item> large_;
  std::vector<std::uint32_t> start_;  // per column: first entry; one more at the end
  std::vector<std::uint32_t> cursor_;
  std::vector<Item> entries_;
  float inverse_ = 0.25f;
  std::int64_t originX_ = 0, originZ_ = 0, width_ = 0, height_ = 0;
};

}  // namespace engine::physics
