#include "game/soldiers/soldier.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/items/items_testing.h"

namespace garrison::soldiers {
namespace {

using items::BaseItem;
using items::testing::StackFixture;

struct UniformFixture : StackFixture {
  static constexpr float kWear = 0.5f;

  Soldier* soldier = [this] {
    engine::GameObject* go = engine.CreateObject("Recruit");
    go->SetActive(false);
    auto* s = go->AddComponent<Soldier>();
    s->_wearingTime = kWear;
    go->SetActive(true);
    return s;
  }();
  BaseItem* uniform = Spawn();

  bool Out(const BaseItem* item) const {
    return engine::pool::ObjectPool::Get().IsSpawned(item->Transform()->gameObject());
  }
};

// What happens to the soldier or the item while the uniform goes on, and
// whether the item is still out of the pool once the change is over.
struct UniformCase {
  std::string name;
  std::function<void(UniformFixture&)> before;     // before WearUniform
  std::function<void(UniformFixture&)> meanwhile;  // halfway through
  bool outAfterwards;
};
std::ostream& operator<<(std::ostream& o, const UniformCase& c) { return o << c.name; }

struct WearUniform : UniformFixture, ::testing::WithParamInterface<UniformCase> {};

TEST_P(WearUniform, TheUniformIsUsedUpOnceAndOnlyItsOwnSpawn) {
  const UniformCase& c = GetParam();
  if (c.before) c.before(*this);
  EXPECT_FLOAT_EQ(soldier->WearUniform(uniform), kWear);
  engine.RunSeconds(kWear / 2);
  EXPECT_TRUE(Out(uniform));
  if (c.meanwhile) c.meanwhile(*this);
  engine.RunSeconds(kWear);
  EXPECT_EQ(Out(uniform), c.outAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WearUniform,
    ::testing::Values(
        UniformCase{"Plain", nullptr, nullptr, false},
        UniformCase{"SoldierInactiveWhenItStarts",
                    [](UniformFixture& f) { f.soldier->gameObject()->SetActive(false); }, nullptr, false},
        UniformCase{"SoldierSwitchedOffHalfway", nullptr,
                    [](UniformFixture& f) { f.soldier->gameObject()->SetActive(false); }, false},
        // Back to the pool and out again for another user: that user keeps it.
        UniformCase{"ItemReusedHalfway", nullptr,
                    [](UniformFixture& f) {
                      f.uniform->Despawn();
                      ASSERT_EQ(f.Spawn(), f.uniform);
                    },
                    true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace garrison::soldiers
