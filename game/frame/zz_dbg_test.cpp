/*
 * Starts the game on a temporary data folder with a fixed seed and prints, at every tenth frame,
 * the use count of the scene fader's anchor, over 200 frames from the start and 200 more after
 * ToCurrentLevel.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "game/frame/bootstrap.h"
#include "game/frame/scene_fader.h"
#include "game/persistence/game_progress_controller.h"
#include "platform/di/scene_context.h"
#include "platform/storage/temp_folder.h"
namespace garrison::frame {
TEST(Dbg, Count) {
  // Declared before the engine and so destroyed after it: the data folder outlives the engine's
  // shutdown.
  engine::storage::TempFolder data;
  engine::Engine engine;
  StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
  auto& app = engine.Service<engine::di::ContextRegistry>().Project();
  auto& f = app.Resolve<SceneFaderController>();
  for (int i = 0; i < 200; ++i) { engine.Frame(); if (i % 10 == 0) std::fprintf(stderr, "frame %d count %ld\n", i, f.anchor().use_count()); }
  app.Resolve<persistence::GameProgressController>().ToCurrentLevel();
  for (int i = 0; i < 200; ++i) { engine.Frame(); if (i % 10 == 0) std::fprintf(stderr, "after frame %d count %ld\n", i, f.anchor().use_count()); }
}
}
