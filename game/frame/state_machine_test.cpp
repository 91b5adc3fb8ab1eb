/*
 * Checks the order in which a state machine exits, looks up and enters states, and what remains
 * when a lookup fails. The states write to the shared g_log, which each test clears first and then
 * reads to see that order. The last test runs the application's start-up state on in-memory saves,
 * where entering one state leads to the next.
 */
#include "game/frame/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/application_state_machine.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/memory_save_load_system.h"

namespace garrison::frame {
namespace {

std::vector<std::string> g_log;

struct Alpha : IState {
  void Enter() override { g_log.push_back("Alpha.Enter"); }
  void Exit() override { g_log.push_back("Alpha.Exit"); }
};
struct Beta : IPayloadState<int> {
  void Enter(int n) override { g_log.push_back("Beta.Enter " + std::to_string(n)); }
  void Exit() override { g_log.push_back("Beta.Exit"); }
};
// Left out of TestMachine's table, so that entering it fails.
struct Unlisted : IState {
  void Enter() override {}
  void Exit() override {}
};

struct TestMachine : StateMachine {
  void Initialize() override {
    StateTable t;
    t.Add(std::make_unique<Alpha>());
    t.Add(std::make_unique<Beta>());
    // Moved in, since the table's unique_ptr entries cannot be copied.
    _states = std::move(t);
  }
};

TEST(StateMachineTest, EnteringTheCurrentStateAgainExitsAndEntersTheSameObject) {
  g_log.clear();
  TestMachine m;
  m.Initialize();
  m.Enter<Alpha>();
  auto* first = m.CurrentState();
  m.Enter<Alpha>();
  EXPECT_EQ(m.CurrentState(), first);
  m.Enter<Beta, int>(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Alpha.Enter", "Alpha.Exit", "Alpha.Enter", "Alpha.Exit", "Beta.Enter 3"}));
}

TEST(StateMachineTest, AMissingStateFailsAfterTheCurrentExitAndKeepsTheOldState) {
  g_log.clear();
  TestMachine m;
  EXPECT_THROW(m.Enter<Alpha>(), std::logic_error) << "before Initialize";
  m.Initialize();
  m.Enter<Alpha>();
  auto* current = m.CurrentState();
  // ChangeState exits Alpha before it looks up the new type, so the throw comes when Alpha has
  // been exited but is still the current state.
  EXPECT_THROW(m.Enter<Unlisted>(), std::out_of_range);
  EXPECT_EQ(g_log.back(), "Alpha.Exit");
  EXPECT_EQ(m.CurrentState(), current);
}


// The start-up and loading states with their exits and entries noted.
struct NotedStartup : StartupApplicationState {
  using StartupApplicationState::StartupApplicationState;
  void Enter() override {
    // Noted before the base call, because that call goes on to exit this state and enter the
    // loading one before it returns.
    g_log.push_back("start-up entered");
    StartupApplicationState::Enter();
  }
  void Exit() override { g_log.push_back("start-up exited"); }
};
struct NotedLoading : IPayloadState<int> {
  StateMachine* machine = nullptr;
  void Enter(int scene) override {
    // ChangeState sets the current state before Enter runs, so this should already be the current
    // one.
    g_log.push_back(std::string("loading current: ") + (machine->CurrentState() == this ? "yes" : "no"));
    g_log.push_back("task started for scene " + std::to_string(scene));
  }
  void Exit() override {}
};

TEST(StartupOrderTest, LevelSetAndSavedThenStartupExitedThenLoadingEntered) {
  g_log.clear();
  persistence::MemorySaveLoadSystem saves;
  saves.onSaveGame = [&] { g_log.push_back("saved level " + std::to_string(saves.data.Progress.SceneLevel)); };
  struct Machine : StateMachine {
    persistence::GameProgressController* progress = nullptr;
    void Initialize() override {
      StateTable t;
      // Stored under the base type: Add keys the entry by its template argument, and under
      // NotedStartup the lookup for StartupApplicationState would miss it.
      t.Add<StartupApplicationState>(std::make_unique<NotedStartup>(*progress));
      auto loading = std::make_unique<NotedLoading>();
      loading->machine = this;
      t.Add<NotedLoading>(std::move(loading));
      _states = std::move(t);
    }
  } machine;
  persistence::GameProgressController progress(saves, 2, [&](int scene) { machine.Enter<NotedLoading, int>(scene); });
  progress.Initialize();
  // The two need each other: the controller's callback enters a state of the machine, and the
  // start-up state takes the controller. The pointer must therefore be set before Initialize,
  // which dereferences it.
  machine.progress = &progress;
  machine.Initialize();
  machine.Enter<StartupApplicationState>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"start-up entered", "saved level 0", "start-up exited", "loading current: yes",
                                             "task started for scene 1"}));
}

}  // namespace
}  // namespace garrison::frame
