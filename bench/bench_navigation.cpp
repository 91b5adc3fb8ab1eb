// The crowd step for 100 agents walking a base (goal: at most 0.3 ms a step),
// and the bake of that base. The base is a 40 m square with 12 buildings; the
// agents walk to random free points, half of them into five tight "queues"
// (20 spots each, 0.7 m apart) where they stand, the rest on through the base,
// taking a new goal whenever they arrive. The bake benchmark prints its time
// (the surface also reports it as `lastBakeMilliseconds`).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics.h"

namespace {

using engine::Vector3;
using engine::navigation::NavMeshAgent;
using engine::navigation::NavMeshSurface;

constexpr float kHalf = 20;

void Buildings(engine::Engine& e) {
  for (int i = 0; i < 12; ++i) {
    auto* g = e.CreateObject("building");
    const float x = -15.0f + 10.0f * static_cast<float>(i % 4);
    const float z = -10.0f + 10.0f * static_cast<float>(i / 4);
    g->transform()->SetPosition({x, 1.5f, z});
    g->AddComponent<engine::BoxCollider>()->SetSize({4, 3, 3});
  }
}

NavMeshSurface* Surface(engine::Engine& e) {
  auto* g = e.CreateObject("surface");
  g->SetActive(false);
  auto* s = g->AddComponent<NavMeshSurface>();
  s->SetSize({2 * kHalf, 4, 2 * kHalf});
  s->SetAgentRadius(0.3f);
  g->SetActive(true);
  return s;
}

void BM_BakeBase(benchmark::State& state) {
  engine::Engine e;
  Buildings(e);
  NavMeshSurface* s = Surface(e);
  for (auto _ : state) benchmark::DoNotOptimize(s->BuildNavMesh());
  state.counters["bake_ms"] = s->lastBakeMilliseconds();
  state.counters["polygons"] = s->polygonCount();
}
BENCHMARK(BM_BakeBase)->Unit(benchmark::kMillisecond);

void BM_CrowdStep100Agents(benchmark::State& state) {
  engine::Engine e;
  engine::Random::InitState(7);
  Buildings(e);
  Surface(e);
  auto& world = e.Service<engine::navigation::NavMeshWorld>();
  auto randomPoint = [] {
    return Vector3(engine::Random::Range(-kHalf + 1, kHalf - 1), 0, engine::Random::Range(-kHalf + 1, kHalf - 1));
  };
  std::vector<NavMeshAgent*> walkers;
  for (int i = 0; i < 100; ++i) {
    auto* g = e.CreateObject("agent");
    g->transform()->SetPosition(randomPoint());
    auto* a = g->AddComponent<NavMeshAgent>();
    a->SetRadius(0.3f);
    a->SetAvoidancePriority(50 + i % 20);
    if (i < 50) {
      // Queues of 10 here (20 spots each, the rest of them free) in front of
      // the buildings' south sides.
      const int queue = i % 5;
      const int place = i / 5;
      a->SetDestination({-15.0f + 7.5f * static_cast<float>(queue), 0, -13.0f - 0.7f * static_cast<float>(place)});
    } else {
      a->SetDestination(randomPoint());
      walkers.push_back(a);
    }
  }
  const float dt = 1.0f / 60.0f;
  auto retarget = [&] {
    for (NavMeshAgent* a : walkers)
      if (a->remainingDistance() == 0) a->SetDestination(randomPoint());
  };
  for (int i = 0; i < 120; ++i) {  // let the crowd spread out
    world.Step(dt);
    retarget();
  }
  for (auto _ : state) {
    world.Step(dt);
    state.PauseTiming();
    retarget();
    state.ResumeTiming();
  }
  int walking = 0;
  for (NavMeshAgent* a : e.FindObjectsOfType<NavMeshAgent>()) walking += a->remainingDistance() > 0;
  state.counters["agents"] = static_cast<double>(world.agentCount());
  state.counters["walking"] = walking;
  // The step's time as a share of its 0.3 ms goal: at most 1.
  state.counters["of_goal"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.3e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep100Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
