// A full payment of a 500-coin unlock pad, with the real save system in a
// temporary folder. Every landed note writes the game file twice on the
// main thread (the pad's paid amount, then the coins), each write synced
// to disk. Reported: the save cost per note and the longest frame while
// paying (the 60 fps budget is 16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The real save system, timing its game saves.
class TimedSaves : public garrison::persistence::ISaveLoadSystem {
 public:
  explicit TimedSaves(const std::string& folder) : inner_(folder) {}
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
  SaveLoadSystemBinaryFIle inner_;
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
  TimedSaves saves{folder.path()};
  garrison::persistence::GameResourcesController resources{saves};
  std::shared_ptr<garrison::persistence::UnlockNode> node;
  garrison::world::testing::FakeMover mover;
  engine::LogCapture log;
  engine::Engine engine;
  garrison::player::Player* player = nullptr;
  CounterZone* pad = nullptr;
  bool filled = false;
};

void BM_PayA500CoinPad(benchmark::State& state) {
  double saveSeconds = 0, longestFrame = 0;
  int notes = 0, saveCount = 0;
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
      level->engine.Frame();
      longestFrame = std::max(longestFrame, Seconds(Clock::now() - start));
    }
    if (!level->filled) state.SkipWithError("the pad was not paid in full");

    state.PauseTiming();
    saveSeconds += level->saves.seconds;
    saveCount += level->saves.saves;
    level.reset();
    state.ResumeTiming();
  }
  const double perNote = notes > 0 ? saveSeconds / notes : 0;
  state.counters["notes"] = benchmark::Counter(notes, benchmark::Counter::kAvgIterations);
  state.counters["saves_per_note"] = notes > 0 ? static_cast<double>(saveCount) / notes : 0;
  state.counters["save_ms_per_note"] = perNote * 1e3;
  state.counters["longest_frame_ms"] = longestFrame * 1e3;
}
BENCHMARK(BM_PayA500CoinPad)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
