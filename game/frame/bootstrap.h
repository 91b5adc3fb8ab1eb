#pragma once
// Sets up an engine to run the game: where assets and saves live, the random
// seed, and the container's hooks into scene loading. Then boots build index 0.
#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace garrison::frame {

struct GameOptions {
  std::string assetsDir;  // empty: the default asset folder
  std::string dataDir;    // empty: the default persistent data folder
  std::uint32_t seed = 1;
};

// Everything but the boot itself (tests call this, then engine::Boot).
void PrepareGame(engine::Engine& engine, const GameOptions& options);
// PrepareGame, then the start-up hooks and the boot scene.
void StartGame(engine::Engine& engine, const GameOptions& options);

}  // namespace garrison::frame
