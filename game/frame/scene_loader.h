#pragma once
// Loads level scenes behind the cover: covers the screen, announces the
// load, replaces the scene, announces the end and uncovers the screen.
#include "game/frame/scene_fader.h"
#include "platform/di/context.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace garrison::frame {

class SceneLoader : public engine::di::Injectable {
 public:
  // Raised once the cover is up, before the load starts.
  engine::Event<> OnLevelStartLoading;
  // Raised once the new scene has loaded, before the cover starts to go.
  engine::Event<> OnLevelLoaded;

  // Build index of the last loaded scene; 0 until the first load completes.
  int CurrentScene() const { return currentScene_; }

  // Completes right after the uncovering has started. A build index that
  // does not exist fails the task (the cover stays up).
  engine::Task<> LoadScene(int sceneId);

  void Inject(engine::di::Context& c) override { _sceneFaderController = &c.Resolve<SceneFaderController>(); }

 private:
  int currentScene_ = 0;
  engine::Ref<SceneFaderController> _sceneFaderController;
};

}  // namespace garrison::frame
