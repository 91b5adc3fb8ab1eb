/*
 * Runs a level load as one coroutine, which waits for the cover and then for the scene.
 */
#include "game/frame/scene_loader.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/scene/scene_manager.h"

namespace garrison::frame {

engine::Task<> SceneLoader::LoadScene(int sceneId) {
  engine::Ref<SceneFaderController> fader = _sceneFaderController;
  if (!fader) throw std::logic_error("SceneLoader has no SceneFaderController");
  fader->Show();
  co_await engine::WaitUntil([fader] { return fader && fader->Shown(); });
  engine::Log::Info("OnLevelStartLoading");
  OnLevelStartLoading.Invoke();
  auto& scenes = engine::Engine::Current().Service<engine::SceneManager>();
  co_await scenes.LoadSceneAsync(sceneId);
  // Set before OnLevelLoaded, so listeners read the new index; a failed load leaves the old one.
  currentScene_ = sceneId;
  engine::Log::Info("OnLevelLoaded");
  OnLevelLoaded.Invoke();
  // Tested again, since the fader may have gone during the load.
  if (fader) fader->Hide();
}

}  // namespace garrison::frame
