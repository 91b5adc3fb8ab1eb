#include "game/publisher/halvoxa_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace garrison::publisher {
namespace {

// Before the first scene loads: the publisher configuration. Until the
// publisher services exist this only reports the manager ready.
engine::StartupHook g_configure(engine::StartupStage::BeforeSceneLoad, [] {
  HalvoxaManager::initialized = true;
  engine::Log::Info("HalvoxaManager initialized");
}, "publisher configuration");

}  // namespace
}  // namespace garrison::publisher
