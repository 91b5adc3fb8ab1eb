#pragma once
// The installers: what the application-wide context, the boot scene's
// context and each level scene's context bind, in binding order.
#include "platform/di/scene_context.h"
#include "platform/engine/reflect.h"

namespace garrison::ui {
class MenuUI;
class CoinsAnimator;
}

namespace garrison::frame {

class SceneFaderController;

// The application-wide context. Its fields are the application objects of
// the project-context prefab (they survive scene loads).
class ApplicationInstaller : public engine::di::MonoInstaller {
 public:
  static void Reflect(engine::TypeBuilder<ApplicationInstaller>& t) {
    t.Field("_menuUI", &ApplicationInstaller::_menuUI)
        .Field("sceneFaderController", &ApplicationInstaller::sceneFaderController)
        .Field("_coinsAnimator", &ApplicationInstaller::_coinsAnimator);
  }
  GARRISON_TYPE_NAME(ApplicationInstaller)
  void InstallBindings(engine::di::Context& c) override;

  engine::Ref<ui::MenuUI> _menuUI;
  engine::Ref<SceneFaderController> sceneFaderController;
  engine::Ref<ui::CoinsAnimator> _coinsAnimator;
};

// The boot scene's context: the boot loader.
class BootInstaller : public engine::di::MonoInstaller {
 public:
  GARRISON_TYPE_NAME(BootInstaller)
  void InstallBindings(engine::di::Context& c) override;
};

// A level scene's context: its gameplay state machine and loader (and, as
// they are built, the level's vehicles, queues, places, spawner and hints).
class GameplayInstaller : public engine::di::MonoInstaller {
 public:
  GARRISON_TYPE_NAME(GameplayInstaller)
  void InstallBindings(engine::di::Context& c) override;

 private:
  void SetupGameplayStateMachine(engine::di::Context& c);
};

}  // namespace garrison::frame
