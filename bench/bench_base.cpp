// Level 1 with every place built and a crowd of recruits, headless and
// without rendering, for 60 s of game time. Each frame is timed and split
// into: updates and routines (Update, routines, LateUpdate), tweens and
// animators, physics (the steps and their trigger events), navigation (the
// crowd step) and the rest. The counters give the median and the 99th
// percentile of each, in milliseconds.
//
// Goal: the median frame without the crowd step (`without_crowd_median_ms`)
// at most 2% of a 16.7 ms frame, 0.33 ms; the crowd step's goal is that of
// BM_SoldiersCrowdStep (bench_soldiers), compared in the same run.
//
// The recruits are let through the documents desk and the uniform table as
// they reach them, and the barracks bell rings every few seconds, so the
// crowd keeps moving between the places.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "game/soldiers/action_places.h"
#include "game/world/level_run_testing.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using garrison::testing::LevelRun;

enum Part { kUpdates, kTweens, kPhysics, kNavigation, kOther, kFrame, kPartCount };
constexpr std::array<const char*, kPartCount> kPartNames = {"updates", "tweens", "physics",
                                                            "navigation", "other", "frame"};

// Marks the frame's phases. Hooks run in the order they were added, so the
// starts are hooked before the game boots (ahead of every service) and the
// ends once the level runs (after them).
class FrameSplit {
 public:
  void HookStarts(engine::Engine& e) {
    e.AddPhaseHook(engine::Phase::SceneActivation, [this] { Begin(); });
    e.AddPhaseHook(engine::Phase::AfterPhysicsStep, [this] { physicsStart_ = Clock::now(); });
    e.AddPhaseHook(engine::Phase::Navigation, [this] {
      navigationStart_ = Clock::now();
      Add(kUpdates, updatesStart_, navigationStart_);
    });
    e.AddPhaseHook(engine::Phase::Tweens, [this] { tweensStart_ = Clock::now(); });
    e.AddPhaseHook(engine::Phase::Cameras, [this] { Add(kUpdates, lateStart_, Clock::now()); });
  }
  void HookEnds(engine::Engine& e) {
    e.AddPhaseHook(engine::Phase::AfterPhysicsStep, [this] { Add(kPhysics, physicsStart_, Clock::now()); });
    e.AddPhaseHook(engine::Phase::Input, [this] { updatesStart_ = Clock::now(); });
    e.AddPhaseHook(engine::Phase::Navigation, [this] { Add(kNavigation, navigationStart_, Clock::now()); });
    e.AddPhaseHook(engine::Phase::Tweens, [this] {
      lateStart_ = Clock::now();
      Add(kTweens, tweensStart_, lateStart_);
    });
    e.AddPhaseHook(engine::Phase::Saves, [this] { End(); });
    recording_ = true;
  }

  // Per part, the median and the 99th percentile of the recorded frames, ms.
  double Percentile(Part part, double q) {
    std::vector<double> v = samples_[part];
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
  }
  std::vector<double> WithoutCrowd() const {
    std::vector<double> v;
    for (std::size_t i = 0; i < samples_[kFrame].size(); ++i) v.push_back(samples_[kFrame][i] - samples_[kNavigation][i]);
    return v;
  }
  std::size_t Frames() const { return samples_[kFrame].size(); }

 private:
  void Begin() {
    frameStart_ = Clock::now();
    current_.fill(0);
  }
  void Add(Part part, Clock::time_point from, Clock::time_point to) {
    current_[part] += std::chrono::duration<double, std::milli>(to - from).count();
  }
  void End() {
    if (!recording_) return;
    current_[kFrame] = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    current_[kOther] = current_[kFrame] - current_[kUpdates] - current_[kTweens] - current_[kPhysics] - current_[kNavigation];
    for (int p = 0; p < kPartCount; ++p) samples_[p].push_back(current_[p]);
  }

  bool recording_ = false;
  Clock::time_point frameStart_, physicsStart_, updatesStart_, navigationStart_, tweensStart_, lateStart_;
  std::array<double, kPartCount> current_{};
  std::array<std::vector<double>, kPartCount> samples_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_BaseAtWork(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const int crowd = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::storage::TempFolder data;
    garrison::testing::WriteSave(data.path(), garrison::testing::EverythingBuilt());
    FrameSplit split;
    LevelRun run(data.path(), 1, [&split](engine::Engine& e) { split.HookStarts(e); });
    run.RunPhase({.name = "the level loads and its buildings come up", .timeout = 10, .done = [](LevelRun& r) {
                    return r.Manager() && r.Manager()->GetActivityPointCapacity() > 0;
                  }});
    garrison::soldiers::SoldierSpawner* spawner = run.Spawner();
    const int capacity = run.Manager()->GetActivityPointCapacity();
    spawner->_spawnCoefForEmptyPlace = static_cast<float>(crowd) / static_cast<float>(std::max(capacity, 1)) + 0.01f;
    spawner->_spawnAmount = 10;
    spawner->_spawnDelay = 1;
    for (auto* place : run.engine.FindObjectsOfType<garrison::soldiers::RunningActionPlace>()) {
      place->exerciszeDuration = 2;
      place->yiellExerciszeDuration = 1;
    }
    for (auto* place : run.engine.FindObjectsOfType<garrison::soldiers::ShootingActionPlace>()) {
      place->exerciszeDuration = 2;
      place->yiellExerciszeDuration = 1;
    }
    for (auto* place : run.engine.FindObjectsOfType<garrison::soldiers::DinningRoomActionPlace>()) {
      place->exerciszeDuration = 2;
      place->yiellExerciszeDuration = 1;
    }
    for (auto* place : run.engine.FindObjectsOfType<garrison::soldiers::TraningActionPlace>()) {
      place->exerciszeDuration = 2;
      place->yiellExerciszeDuration = 1;
    }
    auto keepMoving = [](LevelRun& r) {
      r.PassDocuments();
      r.PassUniforms();
      if (r.engine.time().frameCount % 180 == 0)
        for (auto* barracks : r.engine.FindObjectsOfType<garrison::soldiers::BarracksActionPlace>()) barracks->RingBell();
    };
    run.RunPhase({.name = "the crowd arrives",
                  .timeout = 300,
                  .everyFrame = keepMoving,
                  .done = [crowd](LevelRun& r) { return r.Recruits() >= crowd; }});
    split.HookEnds(run.engine);
    run.RunPhase({.name = "the base at work", .timeout = 60, .everyFrame = keepMoving});

    state.counters["soldiers"] = run.Recruits();
    state.counters["frames"] = static_cast<double>(split.Frames());
    for (int p = 0; p < kPartCount; ++p) {
      state.counters[std::string(kPartNames[p]) + "_median_ms"] = split.Percentile(static_cast<Part>(p), 0.5);
      state.counters[std::string(kPartNames[p]) + "_p99_ms"] = split.Percentile(static_cast<Part>(p), 0.99);
    }
    state.counters["without_crowd_median_ms"] = Median(split.WithoutCrowd());
    // The median without the crowd step as a share of its 0.33 ms goal: at most 1.
    state.counters["of_goal"] = Median(split.WithoutCrowd()) / 0.33;
  }
}
BENCHMARK(BM_BaseAtWork)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
