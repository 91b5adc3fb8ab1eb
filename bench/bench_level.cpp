// A frame of a busy level: 20 stations and 20 carriers walking in circles
// with 30 stacked items each (600 items moving), as a share of the 16.7 ms
// budget of a 60 fps frame. Goal: under 2%.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/items/item_stack.h"
#include "game/items/stack_item.h"
#include "game/items/stack_mode.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace {

// Walks a circle of radius 8 around the origin at one radian per second of game time, so a lap
// takes about 6.28 s.
struct Walker : engine::Behaviour {
  float phase = 0;
  void Update() override {
    phase += engine::Time::deltaTime();
    transform()->SetPosition({std::cos(phase) * 8, 0, std::sin(phase) * 8});
  }
};

void BM_BusyLevelFrame(benchmark::State& state) {
  engine::Engine e;
  auto& assets = e.Service<engine::AssetDatabase>();
  assets.SetRoot(GARRISON_ASSETS_DIR);
  auto* storage = assets.LoadPrefab("prefabs/stations/storage");
  auto* stackTemplate = assets.LoadPrefab("prefabs/items/uniform");
  const auto stackMode = assets.Load<garrison::items::StackModeSO>("items/stacks/player_column");
  const auto jump = assets.Load<garrison::items::StackAnimationSO>("items/stacks/quick_jump");
  // Lays the stations out in 5 columns and 4 rows, 6 units apart: station 7 stands at x = 12, z =
  // 6.
  for (int i = 0; i < 20; ++i)
    engine::Instantiate(storage, engine::Vector3(static_cast<float>(i % 5) * 6, 0, static_cast<float>(i / 5) * 6),
                        engine::IdentityQuaternion());
  for (int c = 0; c < 20; ++c) {
    auto* carrier = e.CreateObject("Carrier");
    carrier->AddComponent<engine::KinematicBody>();
    auto* walker = carrier->AddComponent<Walker>();
    // A different starting angle, in radians, spreads the carriers around the circle instead of
    // stacking them on one spot.
    walker->phase = static_cast<float>(c);
    // Set up before it wakes, with the player's stack data, as the prefab gives it.
    auto* stackObject = e.CreateObject("Stack");
    // Switched off before the component is added, and on again only once mode, animation and
    // capacity are set.
    stackObject->SetActive(false);
    stackObject->transform()->SetParent(carrier->transform(), false);
    auto* stack = stackObject->AddComponent<garrison::items::ItemStack>();
    stack->SetStackMode(stackMode);
    stack->SetStackAnimationPreset(jump);
    // Matches the 30 pushes below; change both together.
    stack->SetCapacity(30);
    stackObject->SetActive(true);
    for (int i = 0; i < 30; ++i) {
      auto* item = engine::pool::ObjectPool::Get().Spawn(stackTemplate, engine::Vector3(0), engine::IdentityQuaternion());
      if (auto* si = item->GetComponent<garrison::items::IStackItem>()) stack->SimplePush(si);
    }
  }
  // Lets start-up work of the new objects run before timing begins.
  e.RunFrames(10);
  for (auto _ : state) e.Frame();
  // The rate flag divides by the time per frame and the invert flag turns that over, which leaves
  // seconds per frame x 6000. A full 1/60 s frame reads 100, and one of 0.333 ms reads 2, the
  // goal's limit.
  state.counters["share_of_60fps_budget_%"] = benchmark::Counter(
      1.0 / 6000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
