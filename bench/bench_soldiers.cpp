// 100 soldiers walking and queueing on a baked base: five places of 20 spots
// each, every spot taken, 20 soldiers queued at each place; every 10 frames
// one head leaves its line and joins the back of another, so soldiers are
// always walking up their lines. Goal: the game's own logic per frame (the
// whole frame less the crowd step, which BM_SoldiersCrowdStep measures alone
// in the same scene) at most 2% of a 16.7 ms frame, about 0.33 ms; compare
// the two benchmarks' times of one run. The crowd step's goal is 0.3 ms for
// the 100 agents; `of_goal` is its time as a share of that (at most 1). The
// bake time is printed as a counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/soldiers/action_places.h"
#include "game/soldiers/soldier_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/navigation/navigation_world.h"

namespace {

using namespace garrison::soldiers;

struct Base : testing::SoldiersFixture {
  std::vector<BarracksActionPlace*> places;
  std::vector<Soldier*> soldiers;
  engine::navigation::NavMeshSurface* ground = nullptr;
  int frame = 0;

  Base() {
    engine::Log::SetConsoleEnabled(false);
    engine::Random::InitState(3);
    ground = Ground(60);
    for (int p = 0; p < 5; ++p) {
      const float x = -20.0f + 10.0f * static_cast<float>(p);
      WaitingQueue* line = MakeQueue("Line " + std::to_string(p), {x, 0, 0}, [](WaitingQueue& q) {
        q._step = 0.8f;
        q._maxInRow = 10;
      });
      places.push_back(MakePlace<BarracksActionPlace>("Place " + std::to_string(p), {x - 4, 0, -20}, 20, true,
                                                      [line](BarracksActionPlace& b) { b._waitingQueue = line; }));
      for (const auto& spot : places.back()->StayPoints()) spot->IsBusy = true;  // all taken: everyone queues
    }
    for (int i = 0; i < 100; ++i) {
      Soldier* s = MakeSoldier("Soldier " + std::to_string(i),
                               {-20.0f + 0.5f * static_cast<float>(i % 80), 0, 15.0f + static_cast<float>(i / 80)});
      soldiers.push_back(s);
      s->SetCurrentState(places[static_cast<std::size_t>(i % 5)]->GetActionPointInterestState(s));
    }
    engine.RunSeconds(10);  // everyone in line
  }

  // One head goes to the back of the next line.
  void Shuffle() {
    if (++frame % 10 != 0) return;
    const int from = (frame / 10) % 5;
    WaitingQueue* line = places[static_cast<std::size_t>(from)]->GetQueue();
    if (line->Count() == 0) return;
    Soldier* s = line->Peek().Soldier.get();
    BarracksActionPlace* to = places[static_cast<std::size_t>((from + 1) % 5)];
    s->SetCurrentState(to->GetActionPointInterestState(s));
    line->Pop(true);
  }
};

void BM_SoldiersFrame(benchmark::State& state) {
  Base base;
  for (auto _ : state) {
    base.Shuffle();
    base.engine.Frame();
  }
  state.counters["soldiers"] = 100;
  state.counters["bake_ms"] = base.ground->lastBakeMilliseconds();
}
BENCHMARK(BM_SoldiersFrame)->Unit(benchmark::kMillisecond);

void BM_SoldiersCrowdStep(benchmark::State& state) {
  Base base;
  auto& world = engine::navigation::NavMeshWorld::Current();
  for (auto _ : state) {
    base.Shuffle();
    world.Step(1.0f / 60.0f);
  }
  state.counters["agents"] = 100;
  // The step's time as a share of its 0.3 ms goal: at most 1.
  state.counters["of_goal"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.3e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoldiersCrowdStep)->Unit(benchmark::kMillisecond);

}  // namespace
