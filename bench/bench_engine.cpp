// Frame-loop overhead: one frame with 10,000 active behaviours, and starting
// and resuming 10,000 routines. Goal: the loop's own cost with 10,000
// behaviours under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace {

struct Ticker : engine::Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 10000; ++i) e.CreateObject("b")->AddComponent<Ticker>();
  e.Frame();  // Start hooks
  for (auto _ : state) e.Frame();
  state.counters["behaviours"] = 10000;
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMillisecond);

void BM_Start10kRoutines(benchmark::State& state) {
  engine::Engine e;
  auto* host = e.CreateObject("host")->AddComponent<Ticker>();
  auto body = []() -> engine::Routine { co_await engine::NextFrame(); };
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) host->StartRoutine(body());
    e.Frame();  // resumes and finishes all of them
  }
}
BENCHMARK(BM_Start10kRoutines)->Unit(benchmark::kMillisecond);

void BM_Resume10kWaitingRoutines(benchmark::State& state) {
  engine::Engine e;
  auto* host = e.CreateObject("host")->AddComponent<Ticker>();
  auto loop = []() -> engine::Routine {
    for (;;) co_await engine::NextFrame();
  };
  for (int i = 0; i < 10000; ++i) host->StartRoutine(loop());
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_Resume10kWaitingRoutines)->Unit(benchmark::kMillisecond);

}  // namespace
