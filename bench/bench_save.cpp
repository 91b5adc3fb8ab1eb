// One save of a game file with 40 unlock nodes, start to end (SaveGame, then
// Flush: serialised, handed to the writer thread, written and synced there,
// waited for), against the floor: the same bytes written to a temporary
// file, synced and renamed over the target on the same disk. The goal is a
// serialisation overhead under 10% of the floor. (In play the main thread
// pays only the serialisation, once a frame; bench_payment measures that.)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "game/persistence/save_format.h"
#include "game/persistence/save_load_system.h"
#include "platform/storage/temp_folder.h"

namespace {

using garrison::persistence::SaveFormat;
using garrison::persistence::SaveLoadSystemBinaryFIle;
using garrison::persistence::UnlockNode;

constexpr int kNodes = 40;

void Fill(garrison::persistence::SaveData& data) {
  data.Resources = {152340, 12, 40, 3};
  data.Progress = {1, 38, -1};
  for (int i = 0; i < kNodes; ++i) {
    auto node = std::make_shared<UnlockNode>(i * 75);
    node->IsUnlocked.SetValue(i < 30);
    // Pads are keyed by unique id strings, 36 characters each.
    char id[40];
    std::snprintf(id, sizeof id, "3f2a9c1e-7b4d-4e60-9a1f-%012d", i);
    data.Unlocks.Nodes.Add(id, node);
  }
}

// The bare cost of replacing a file durably: no serialisation, no checks
// beyond what the system calls need.
void FloorWrite(const std::string& folder, const std::vector<std::uint8_t>& bytes) {
  const std::string path = folder + "/Floor.dat", temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
    std::abort();
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

struct Setup {
  engine::storage::TempFolder folder;
  SaveLoadSystemBinaryFIle system{folder.path()};
  std::vector<std::uint8_t> bytes;
  Setup() {
    system.Initialize();
    Fill(system.Data());
    bytes = SaveFormat::Default().Write(system.Data());
  }
};

void BM_SaveGame(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.system.SaveGame();
    s.system.Flush();
  }
  state.counters["file_bytes"] = static_cast<double>(s.bytes.size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_FloorWriteSyncRename(benchmark::State& state) {
  Setup s;
  for (auto _ : state) FloorWrite(s.folder.path(), s.bytes);
}
BENCHMARK(BM_FloorWriteSyncRename)->Unit(benchmark::kMicrosecond);

void BM_SerialiseOnly(benchmark::State& state) {
  Setup s;
  for (auto _ : state) benchmark::DoNotOptimize(SaveFormat::Default().Write(s.system.Data()));
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMicrosecond);

// Both, interleaved (taking turns at going first) so that drifts of the
// disk hit them alike; reports the mean of each and their ratio, and the
// serialisation alone as a share of the floor (the steadier figure: the
// disk's own spread is a few percent).
void BM_SaveGameAgainstFloor(benchmark::State& state) {
  Setup s;
  using Clock = std::chrono::steady_clock;
  Clock::duration save{}, floor{}, serialise{};
  bool saveFirst = true;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      auto t0 = Clock::now();
      if (saveFirst == (turn == 0)) {
        s.system.SaveGame();
        s.system.Flush();
        save += Clock::now() - t0;
      } else {
        FloorWrite(s.folder.path(), s.bytes);
        floor += Clock::now() - t0;
      }
    }
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(SaveFormat::Default().Write(s.system.Data()));
    serialise += Clock::now() - t0;
    saveFirst = !saveFirst;
  }
  auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  const double saveUs = us(save), floorUs = us(floor), serialiseUs = us(serialise);
  state.counters["save_us"] = saveUs;
  state.counters["floor_us"] = floorUs;
  state.counters["ratio"] = saveUs / floorUs;
  state.counters["serialise_pct_of_floor"] = serialiseUs / floorUs * 100.0;
  std::printf(
      "SaveGame %.1f us, floor %.1f us, ratio %.3f; serialisation %.1f us = %.1f%% of the floor (goal: under 10%%)\n",
      saveUs, floorUs, saveUs / floorUs, serialiseUs, serialiseUs / floorUs * 100.0);
}
BENCHMARK(BM_SaveGameAgainstFloor)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
