#pragma once
// The installers: what the application-wide context, the boot scene's
// context and each level scene's context bind, in binding order.
#include "platform/di/scene_context.h"
#include "platform/engine/reflect.h"

namespace garrison::ui {
class MenuUI;
class CoinsAnimator;
}

namespace garrison::soldiers {
class ActionPlace;
class BaseExit;
class Bus;
class MilitaryTruck;
class WaitingQueue;
}  // namespace garrison::soldiers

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

// A level scene's context: its gameplay state machine and loader, the
// level's vehicles, exits, queues, action places, their manager, the soldier
// spawner and the hints. A level without recruits leaves the soldiers'
// fields empty and binds none of them.
class GameplayInstaller : public engine::di::MonoInstaller {
 public:
  static void Reflect(engine::TypeBuilder<GameplayInstaller>& t);
  GARRISON_TYPE_NAME(GameplayInstaller)
  void InstallBindings(engine::di::Context& c) override;

  engine::Ref<soldiers::Bus> bus;
  engine::Ref<soldiers::MilitaryTruck> truck;
  std::vector<engine::Ref<soldiers::BaseExit>> exits;
  std::vector<engine::Ref<soldiers::WaitingQueue>> queues;
  std::vector<engine::Ref<soldiers::ActionPlace>> actionPlaces;
  engine::Ref<engine::GameObject> ActionPlacesManager;
  engine::Ref<engine::GameObject> soldierSpawner;

 private:
  void SetupGameplayStateMachine(engine::di::Context& c);
};

}  // namespace garrison::frame
