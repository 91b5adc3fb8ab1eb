// A full payment of a 500-coin unlock pad, with the real save system in a
// temporary folder on the disk. Every landed note marks the game file twice
// (the pad's paid amount, then the coins); the frame's save step serialises
// it once and the writer thread syncs it to disk. Reported: the main
// thread's save cost per note (the marks and the save steps) and the
// longest frame while paying, in wall time and in the main thread's CPU time
// (on a loaded machine the wall time also holds the waits for a core).
// Goals: at most 0.1 ms a note and 4 ms a frame (the 60 fps budget is
// 16.7 ms).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "game/persistence/game_resources_controller.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_load_system.h"
#include "game/world/counter_zone.h"
#include "game/world/money_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using garrison::persistence::SaveLoadSystemBinaryFIle;
using garrison::world::CounterZone;

constexpr int kPrice = 500;
constexpr int kFrameLimit = 60 * 600;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of the calling thread: a frame's own work, without the time the
// thread waited for a core on a busy machine.
double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The real save system in the frame, timing what it costs the main thread:
// its game saves and its save step.
class TimedSaves : public garrison::persistence::ISaveLoadSystem {
 public:
  TimedSaves(engine::Engine& engine, const std::string& folder) : engine_(engine), inner_(folder) {
    hooks_[0] = engine.AddPhaseHook(engine::Phase::Saves, [this] { stepStart_ = Clock::now(); });
    inner_.RunWith(engine);
    hooks_[1] = engine.AddPhaseHook(engine::Phase::Saves, [this] { seconds += Seconds(Clock::now() - stepStart_); });
  }
  ~TimedSaves() override {
    for (int id : hooks_) engine_.RemovePhaseHook(id);
  }
  garrison::persistence::SaveData& Data() override { return inner_.Data(); }
  garrison::persistence::SettingsData& SettingsData() override { return inner_.SettingsData(); }
  void Initialize() override { inner_.Initialize(); }
  void SaveGame() override {
    const auto start = Clock::now();
    inner_.SaveGame();
    seconds += Seconds(Clock::now() - start);
    ++saves;
  }
  void SaveSettings() override { inner_.SaveSettings(); }

  double seconds = 0;
  int saves = 0;

 private:
  engine::Engine& engine_;
  SaveLoadSystemBinaryFIle inner_;
  int hooks_[2] = {0, 0};
  Clock::time_point stepStart_;
};

// One level with one pad, its saved node, and a player next to it.
struct Level {
  Level() {
    saves.Initialize();
    saves.Data().Resources.Coins = kPrice;
    node = std::make_shared<garrison::persistence::UnlockNode>(0);
    saves.Data().Unlocks.Nodes.Add("pad-0001", node);
    resources.Initialize();

    engine.Service<engine::physics::PhysicsWorld>();
    engine::GameObject* templates = garrison::world::testing::MakeTemplates(engine);
    engine::GameObject* note = garrison::world::testing::MakeTemplate(engine, templates, "Note");
    player = garrison::world::testing::MakePlayer(engine, mover, {20, 0, 0});

    engine::GameObject* go = engine.CreateObject("UnlockerZone_Barracks");
    go->SetActive(false);
    garrison::world::testing::AddTriggerBox(go, {3, 1, 3});
    pad = go->AddComponent<CounterZone>();
    pad->_fillDelay = 0.1f;
    pad->_maxCountPerIteration = 10;
    pad->_moneyPrefab = note;
    pad->_animationTime = 0.4f;
    pad->_stunDelay = 0.05f;
    pad->_smallScale = {0.2f, 0.2f, 0.2f};
    go->SetActive(true);
    pad->Construct(resources);
    pad->Initialize(kPrice, 0);
    // What the pad's owner does with every new paid amount.
    pad->OnChanged.Subscribe([this](int paid) {
      node->Money.SetValue(paid);
      saves.SaveGame();
    });
    pad->OnFilled.Subscribe([this] { filled = true; });
    engine.RunFrames(2);
    saves.seconds = 0;
    saves.saves = 0;
  }

  engine::storage::TempFolder folder;
  engine::LogCapture log;
  engine::Engine engine;  // outlives the save system hooked into it
  TimedSaves saves{engine, folder.path()};
  garrison::persistence::GameResourcesController resources{saves};
  std::shared_ptr<garrison::persistence::UnlockNode> node;
  garrison::world::testing::FakeMover mover;
  garrison::player::Player* player = nullptr;
  CounterZone* pad = nullptr;
  bool filled = false;
};

void BM_PayA500CoinPad(benchmark::State& state) {
  double saveSeconds = 0, longestFrame = 0, longestFrameCpu = 0;
  int notes = 0, saveCount = 0;
  bool saveFailed = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>();
    state.ResumeTiming();

    level->player->transform()->SetPosition(level->pad->transform()->position());
    int previousPaid = 0;
    level->pad->OnChanged.Subscribe([&](int paid) {
      if (paid > previousPaid) ++notes;
      previousPaid = paid;
    });
    for (int frame = 0; frame < kFrameLimit && !level->filled; ++frame) {
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuSeconds();
      level->engine.Frame();
      longestFrame = std::max(longestFrame, Seconds(Clock::now() - start));
      longestFrameCpu = std::max(longestFrameCpu, ThreadCpuSeconds() - cpuStart);
    }
    if (!level->filled) state.SkipWithError("the pad was not paid in full");

    state.PauseTiming();
    saveFailed = saveFailed || level->log.Contains("Save exception");
    saveSeconds += level->saves.seconds;
    saveCount += level->saves.saves;
    level.reset();
    state.ResumeTiming();
  }
  if (saveFailed) state.SkipWithError("a save failed");
  const double perNote = notes > 0 ? saveSeconds / notes : 0;
  state.counters["notes"] = benchmark::Counter(notes, benchmark::Counter::kAvgIterations);
  state.counters["saves_per_note"] = notes > 0 ? static_cast<double>(saveCount) / notes : 0;
  state.counters["save_ms_per_note"] = perNote * 1e3;
  state.counters["longest_frame_ms"] = longestFrame * 1e3;
  state.counters["longest_frame_cpu_ms"] = longestFrameCpu * 1e3;
  std::printf(
      "paying: longest frame %.2f ms of wall time, %.2f ms of CPU time (goal: at most 4); main-thread save cost %.4f ms a "
      "note (goal: at most 0.1)\n",
      longestFrame * 1e3, longestFrameCpu * 1e3, perNote * 1e3);
}
BENCHMARK(BM_PayA500CoinPad)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
