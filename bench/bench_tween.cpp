// 5,000 running tweens per frame; the goal is under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/manager.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr int kTweens = 5000;
constexpr float kFrame = 1.0f / 60;

// The kinds of tween the game runs most: moves, scales, turns, jumps and
// plain values, each on its own object and looping so that all keep running.
struct Scene {
  Engine engine;
  std::vector<float> values = std::vector<float>(kTweens / 5, 0.0f);

  Scene() {
    for (int i = 0; i < kTweens; ++i) {
      Transform* t = engine.CreateObject("item")->transform();
      const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
      Tween tw;
      switch (i % 5) {
        case 0: tw = DoLocalMove(t, {1, 2, 3}, d); break;
        case 1: tw = DoScale(t, 2.0f, d).SetEase(Ease::OutBack); break;
        case 2: tw = DoLocalRotate(t, {0, 270, 0}, d); break;
        case 3: tw = DoLocalJump(t, {0, 0, 4}, 1, 1, d).SetEase(Ease::Linear); break;
        case 4: {
          float& v = values[static_cast<std::size_t>(i / 5)];
          tw = To([&v] { return v; }, [&v](float x) { v = x; }, 1, d).SetEase(Ease::InOutCubic);
          break;
        }
      }
      tw.SetLoops(-1, LoopType::Yoyo);
    }
    engine.Frame();  // every tween has started
  }
};

void BM_TweenPhase5000(benchmark::State& state) {
  Scene scene;
  TweenManager& manager = scene.engine.Service<TweenManager>();
  for (auto _ : state) manager.Advance(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(kTweens) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TweenPhase5000)->Unit(benchmark::kMicrosecond);

// The same tweens grouped as 1,000 sequences of five parts each.
void BM_Sequences1000x5(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> items;
  for (int i = 0; i < kTweens; ++i) items.push_back(engine.CreateObject("item")->transform());
  for (int i = 0; i < kTweens; i += 5) {
    Sequence s = NewSequence();
    s.AppendCallback([] {})
        .Append(DoLocalJump(items[i], {0, 0, 4}, 1, 1, 0.5f))
        .Join(DoLocalRotate(items[i + 1], {0, 90, 0}, 0.5f))
        .Join(DoScale(items[i + 2], 1.5f, 0.5f))
        .Append(DoLocalMove(items[i + 3], {1, 0, 0}, 0.5f))
        .Join(DoLocalMoveY(items[i + 4], 2, 0.5f))
        .SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& manager = engine.Service<TweenManager>();
  engine.Frame();
  for (auto _ : state) manager.Advance(kFrame, kFrame);
  state.counters["sequences"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_Sequences1000x5)->Unit(benchmark::kMicrosecond);

// A whole frame of the engine with those 5,000 tweens (the frame loop's own
// cost included).
void BM_EngineFrameWith5000Tweens(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.Frame();
}
BENCHMARK(BM_EngineFrameWith5000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
