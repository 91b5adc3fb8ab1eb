/*
 * Checks which position each layout gives the slot after the items already stacked, and how many
 * items it counts as one top layer. A case carries a factory for its layout, the heights of the
 * items below the slot and the expected results. The parameterized test turns those heights into
 * fake items and asks the layout through its base class, so a column and a grid run through the
 * same steps. A plain test below compares the problem texts of grids directly.
 */
#include "game/items/stack_mode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/items/stack_item.h"
#include "game/items/items_testing.h"

namespace garrison::items {
namespace {

// Layouts only read heights.
struct FakeItem final : IStackItem {
  explicit FakeItem(float h) : height(h) {}
  const ItemSO* ReferenceType() const override { return nullptr; }
  engine::Transform* Transform() const override { return nullptr; }
  float Height() const override { return height; }
  int GetPrice() const override { return 0; }
  void SetPrice(int) override {}
  void Rotate(bool) override {}
  void Despawn() override {}
  void ChangeTriggerState(bool) override {}
  float height;
};

struct LayoutCase {
  const char* name;
  // A factory rather than a layout, so nothing is built while the cases are registered and each
  // run gets its own instance.
  std::function<std::shared_ptr<StackModeSO>()> mode;
  std::vector<float> heights;  // one entry per item below the slot
  engine::Vector3 expected;
  int lastRowCount;
};

// The default height of 0.3 differs on purpose from the 0.5 steps of the cases: three items in a
// fixed column must give 1.5, where a layout that summed heights would give 0.9.
std::vector<float> Items(int n, float h = 0.3f) { return std::vector<float>(static_cast<std::size_t>(n), h); }
auto Column(float step) {
  return [step] { return std::make_shared<Stack1DModeSO>(step); };
}
auto PlayerColumn() {
  return [] { return std::make_shared<Stack1DPlayerModeSO>(); };
}
auto Grid(int x = 3, int y = 3, engine::Vector3 spaces = {0.5f, 0.5f, 0.5f}) {
  return [=] { return std::make_shared<Stack2DModeSO>(x, y, spaces); };
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, SlotPositionAndTopLayer) {
  const LayoutCase& c = GetParam();
  std::vector<FakeItem> fakes;
  for (float h : c.heights) fakes.emplace_back(h);
  // Pointers are collected only after the last emplace_back, because growing the vector moves its
  // elements and would leave earlier pointers dangling.
  std::vector<IStackItem*> items;
  for (auto& f : fakes) items.push_back(&f);
  auto mode = c.mode();
  testing::ExpectNear(mode->GetPosition(items), c.expected);
  EXPECT_EQ(mode->LastRowCount(), c.lastRowCount);
}

// Worked example for Grid2x4At7: a layer holds 2 × 4 = 8 items, so index 7 is still in layer 0; 7
// / 2 gives row 3 (x = 3 * 1) and 7 % 2 gives place 1 (z = 1 * 3), hence {3, 0, 3}.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{"ColumnEmpty", Column(0.5f), {}, {0, 0, 0}, 1},
        LayoutCase{"ColumnThree", Column(0.5f), Items(3), {0, 1.5f, 0}, 1},
        LayoutCase{"PlayerColumnEmpty", PlayerColumn(), {}, {0, 0, 0}, 1},
        LayoutCase{"PlayerColumnMixedHeights", PlayerColumn(), {0.25f, 1.0f, 0.5f}, {0, 1.75f, 0}, 1},
        // The default 3 × 3 grid: along z, then x, then up a layer.
        LayoutCase{"Grid0", Grid(), Items(0), {0, 0, 0}, 9},
        LayoutCase{"Grid1", Grid(), Items(1), {0, 0, 0.5f}, 9},
        LayoutCase{"Grid2EndOfRow", Grid(), Items(2), {0, 0, 1}, 9},
        LayoutCase{"Grid3NextRow", Grid(), Items(3), {0.5f, 0, 0}, 9},
        LayoutCase{"Grid8LastOfLayer", Grid(), Items(8), {1, 0, 1}, 9},
        LayoutCase{"Grid9NextLayer", Grid(), Items(9), {0, 0.5f, 0}, 9},
        LayoutCase{"Grid10", Grid(), Items(10), {0, 0.5f, 0.5f}, 9},
        LayoutCase{"Grid17LastOfSecondLayer", Grid(), Items(17), {1, 0.5f, 1}, 9},
        LayoutCase{"Grid18ThirdLayer", Grid(), Items(18), {0, 1, 0}, 9},
        // X and Y differ: X runs along z.
        LayoutCase{"Grid2x4At1", Grid(2, 4, {1, 2, 3}), Items(1), {0, 0, 3}, 8},
        LayoutCase{"Grid2x4At2", Grid(2, 4, {1, 2, 3}), Items(2), {1, 0, 0}, 8},
        LayoutCase{"Grid2x4At7", Grid(2, 4, {1, 2, 3}), Items(7), {3, 0, 3}, 8},
        LayoutCase{"Grid2x4At8", Grid(2, 4, {1, 2, 3}), Items(8), {0, 2, 0}, 8},
        LayoutCase{"Grid1x1IsAColumn", Grid(1, 1), Items(3), {0, 1.5f, 0}, 1},
        // Bad data lays items as a side of 1 instead of dividing by zero.
        LayoutCase{"GridZeroXLaysAsOne", Grid(0, 3), Items(2), {1, 0, 0}, 3},
        LayoutCase{"GridZeroYLaysAsOne", Grid(3, 0), Items(4), {0, 0.5f, 0.5f}, 3}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The whole text is compared, so the field name and the rejected value are both part of the
// contract; a usable grid must give an empty string.
TEST(LayoutProblem, GridSidesBelowOneAreReported) {
  EXPECT_EQ(Stack2DModeSO(3, 3, {0.5f, 0.5f, 0.5f}).Problem(), "");
  EXPECT_EQ(Stack2DModeSO(0, 3, {0.5f, 0.5f, 0.5f}).Problem(), "_capacityMatrix.X must be at least 1, got 0");
  EXPECT_EQ(Stack2DModeSO(3, -1, {0.5f, 0.5f, 0.5f}).Problem(), "_capacityMatrix.Y must be at least 1, got -1");
}

}  // namespace
}  // namespace garrison::items
