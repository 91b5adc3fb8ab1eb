/*
 * Applies the run's options to an engine, installs the container and boots. The folders and the
 * seed are set first, so whatever the boot loads already works with them.
 */
#include "game/frame/bootstrap.h"

#include "platform/di/scene_context.h"
#include "platform/engine/random.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/data_folder.h"

namespace garrison::frame {

void PrepareGame(engine::Engine& engine, const GameOptions& options) {
  if (!options.assetsDir.empty()) engine.Service<engine::AssetDatabase>().SetRoot(options.assetsDir);
  if (!options.dataDir.empty()) engine::storage::SetPersistentDataPath(options.dataDir);
  // Seeding on every call gives runs with equal seeds the same starting state.
  engine::Random::InitState(options.seed);
  engine::di::ContextRegistry::Install(engine, "prefabs/ProjectContext");
}

void StartGame(engine::Engine& engine, const GameOptions& options) {
  PrepareGame(engine, options);
  engine::Boot(engine);
}

}  // namespace garrison::frame
