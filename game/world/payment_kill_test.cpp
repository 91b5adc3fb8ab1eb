// A game killed at any moment of a payment: every note is counted once.
// Each run pays a 500-coin pad on the real save system (one file, written
// by the writer thread after each frame) and is killed at a random moment;
// the next start then finds a whole game file in which the coins and the
// paid amount still add up to what the player had.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_load_system.h"
#include "game/world/counter_zone.h"
#include "game/world/money_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/temp_folder.h"

namespace garrison::world {
namespace {

using persistence::SaveLoadSystemBinaryFIle;
using persistence::UnlockNode;

constexpr int kPrice = 500;
constexpr const char* kPad = "pad-0001";

// The game as the level runs it, cut down to one pad: the save system, the
// coin and unlock controllers, the pad's counter and its owner storing each
// paid amount in the pad's node. Runs until the pad is paid, then quits.
[[noreturn]] void PlayThePayment(const std::string& folder, int readyFd) {
  engine::LogCapture log;
  engine::Engine engine;
  {
    SaveLoadSystemBinaryFIle saves(folder);
    saves.RunWith(engine);
    saves.Initialize();
    persistence::GameResourcesController resources(saves);
    persistence::GameUnlocksController unlocks(saves);
    resources.Initialize();
    unlocks.Initialize();
    std::shared_ptr<UnlockNode> node = unlocks.Nodes()[kPad];

    engine.Service<engine::physics::PhysicsWorld>();
    testing::FakeMover mover;
    engine::GameObject* templates = testing::MakeTemplates(engine);
    engine::GameObject* note = testing::MakeTemplate(engine, templates, "Note");
    player::Player* player = testing::MakePlayer(engine, mover, {0, 0, 0});
    engine::GameObject* go = engine.CreateObject("UnlockerZone_Barracks");
    go->SetActive(false);
    testing::AddTriggerBox(go, {3, 1, 3});
    auto* pad = go->AddComponent<CounterZone>();
    pad->_fillDelay = 0.1f;
    pad->_maxCountPerIteration = 10;
    pad->_moneyPrefab = note;
    pad->_animationTime = 0.4f;
    pad->_stunDelay = 0.05f;
    go->SetActive(true);
    pad->Construct(resources);
    pad->Initialize(kPrice, node->Money.Value());
    pad->OnChanged.Subscribe([&](int paid) {
      node->Money.SetValue(paid);
      unlocks.OnUnlockChanged.Invoke();
    });
    bool filled = pad->CheckFillingComplete();
    pad->OnFilled.Subscribe([&] { filled = true; });
    player->transform()->SetPosition(go->transform()->position());

    char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(3);
    for (int frame = 0; frame < 60 * 60 && !filled; ++frame) engine.Frame();
    engine.SendApplicationQuit();
    if (!filled) ::_exit(4);
  }
  ::_exit(log.Contains("Save exception") ? 5 : 0);
}

struct Outcome {
  bool killed = false;
  std::chrono::microseconds lasted{0};
};

// Runs a payment in a child, killing it `after` the payment began (never
// when `after` is empty).
Outcome RunPayment(const std::string& folder, std::optional<std::chrono::microseconds> after) {
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    PlayThePayment(folder, ready[1]);
  }
  ::close(ready[1]);
  char go = 0;
  EXPECT_EQ(::read(ready[0], &go, 1), 1) << "the child did not start";
  ::close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  if (after) {
    std::this_thread::sleep_for(*after);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  Outcome outcome;
  outcome.lasted = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  outcome.killed = WIFSIGNALED(status);
  if (!outcome.killed) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return outcome;
}

// A player with the pad's price in coins and a pad not paid at all.
void WriteTheStartSave(const std::string& folder) {
  std::filesystem::remove_all(folder);
  SaveLoadSystemBinaryFIle saves(folder);
  saves.Initialize();
  saves.Data().Resources.Coins = kPrice;
  saves.Data().Unlocks.Nodes.Add(kPad, std::make_shared<UnlockNode>(0));
  saves.SaveGame();
  ASSERT_TRUE(saves.Flush());
}

TEST(PaymentKill, AKillAtAnyMomentOfAPaymentCountsEveryNoteOnce) {
  engine::storage::TempFolder dir;
  const std::string folder = dir.File("data");

  // How long a whole payment takes here, so the kills spread over all of it.
  WriteTheStartSave(folder);
  const Outcome whole = RunPayment(folder, std::nullopt);
  ASSERT_FALSE(whole.killed);
  const long window = std::max<long>(1000, static_cast<long>(whole.lasted.count()));

  std::mt19937 rng(20261229);
  int unpaid = 0, partly = 0, paid = 0;
  constexpr int kRuns = 100;
  for (int run = 0; run < kRuns; ++run) {
    WriteTheStartSave(folder);
    RunPayment(folder, std::chrono::microseconds(std::uniform_int_distribution<long>(0, window)(rng)));

    engine::LogCapture log;
    SaveLoadSystemBinaryFIle next(folder);
    next.Initialize();
    ASSERT_EQ(log.Count(engine::LogKind::Error), 0u) << "run " << run << ": the game file did not load";
    ASSERT_FALSE(std::filesystem::exists(folder + "/GameSave.dat.tmp"));
    std::shared_ptr<UnlockNode> node;
    ASSERT_TRUE(next.Data().Unlocks.Nodes.TryGetValue(kPad, node) && node) << "run " << run;
    const int coins = next.Data().Resources.Coins, money = node->Money.Value();
    ASSERT_EQ(coins + money, kPrice) << "run " << run << ": " << coins << " coins, " << money << " paid";
    (money == 0 ? unpaid : money == kPrice ? paid : partly)++;
  }
  std::printf("payment kill test: %d runs, unpaid %d, partly paid %d, paid %d\n", kRuns, unpaid, partly, paid);
  EXPECT_GT(partly, kRuns / 4) << "most kills should fall inside the payment";
}

}  // namespace
}  // namespace garrison::world
