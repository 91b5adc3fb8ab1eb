#include "game/frame/installers.h"

#include "game/frame/application_state_machine.h"
#include "game/frame/boot_loader.h"
#include "game/frame/gameplay_state_machine.h"
#include "game/frame/scene_fader.h"
#include "game/frame/scene_loader.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_resources_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/persistence/save_load_system.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/waiting_queue.h"
#include "game/tutorial/hint_manger.h"
#include "game/ui/coins_animator.h"
#include "game/ui/menu_ui.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"

namespace garrison::frame {

GARRISON_REGISTER_COMPONENT(ApplicationInstaller);
GARRISON_REGISTER_COMPONENT(BootInstaller);
GARRISON_REGISTER_COMPONENT(GameplayInstaller);

using engine::di::Context;
using namespace garrison::persistence;

void ApplicationInstaller::InstallBindings(Context& c) {
  c.Bind<ApplicationStatesFactory>().AsSingle();                    // 1
  c.BindInterfacesAndSelfTo<ApplicationStateMachine>().AsSingle();  // 2
  c.Bind<ui::MenuUI>().FromInstance(_menuUI).AsSingle().NonLazy();  // 4
  c.Bind<ui::CoinsAnimator>().FromInstance(_coinsAnimator).AsSingle();  // 8
  c.Bind<SceneFaderController>().FromInstance(sceneFaderController).AsSingle();  // 10
  c.Bind<ISaveLoadSystem>().To<SaveLoadSystemBinaryFIle>().AsSingle().NonLazy();  // 11
  c.Bind<GameResourcesController>()
      .FromFactory([](Context& ctx) { return std::make_unique<GameResourcesController>(ctx.Resolve<ISaveLoadSystem>()); })
      .AsSingle()
      .NonLazy();  // 12
  c.Bind<GameProgressController>()
      .FromFactory([](Context& ctx) {
        const int scenes = engine::Engine::Current().Service<engine::SceneManager>().sceneCountInBuildSettings();
        return std::make_unique<GameProgressController>(ctx.Resolve<ISaveLoadSystem>(), scenes, [&ctx](int sceneIndex) {
          ctx.Resolve<ApplicationStateMachine>().Enter<LoadingSceneApplicationState, int>(sceneIndex);
        });
      })
      .AsSingle()
      .NonLazy();  // 13
  c.Bind<GameUnlocksController>()
      .FromFactory([](Context& ctx) { return std::make_unique<GameUnlocksController>(ctx.Resolve<ISaveLoadSystem>()); })
      .AsSingle()
      .NonLazy();  // 14
  c.Bind<SceneLoader>().AsSingle().NonLazy();  // 15
}

void BootInstaller::InstallBindings(Context& c) {
  c.BindInterfacesAndSelfTo<BootLoader, engine::di::Initializable>().AsSingle().NonLazy();
}

void GameplayInstaller::Reflect(engine::TypeBuilder<GameplayInstaller>& t) {
  t.Field("bus", &GameplayInstaller::bus)
      .Field("truck", &GameplayInstaller::truck)
      .Field("exits", &GameplayInstaller::exits)
      .Field("queues", &GameplayInstaller::queues)
      .Field("actionPlaces", &GameplayInstaller::actionPlaces)
      .Field("ActionPlacesManager", &GameplayInstaller::ActionPlacesManager)
      .Field("soldierSpawner", &GameplayInstaller::soldierSpawner);
}

void GameplayInstaller::SetupGameplayStateMachine(Context& c) {
  c.Bind<GameplayStatesFactory>().AsSingle();
  c.Bind<GameplayStateMachine>().AsSingle();
}

void GameplayInstaller::InstallBindings(Context& c) {
  SetupGameplayStateMachine(c);  // 1, 2
  c.BindInterfacesAndSelfTo<GameplayLoader, engine::di::Initializable>().AsSingle().NonLazy();  // 3
  if (bus) c.Bind<soldiers::Bus>().FromInstance(bus).AsSingle();                      // 4
  if (truck) c.Bind<soldiers::MilitaryTruck>().FromInstance(truck).AsSingle();        // 5
  if (!exits.empty()) c.Bind<soldiers::BaseExit>().FromInstances(exits).AsSingle();   // 6
  if (!queues.empty()) c.Bind<soldiers::WaitingQueue>().FromInstances(queues).AsSingle();  // 7
  if (!actionPlaces.empty()) c.Bind<soldiers::ActionPlace>().FromInstances(actionPlaces).AsSingle();  // 8
  if (ActionPlacesManager)
    c.Bind<soldiers::ActionPlacesManager>().FromComponentOn(ActionPlacesManager.get()).AsSingle().NonLazy();  // 9
  if (soldierSpawner)
    c.Bind<soldiers::SoldierSpawner>().FromComponentOn(soldierSpawner.get()).AsSingle().NonLazy();  // 10
  c.Bind<tutorial::HintManger>().FromComponentOn(gameObject()).AsSingle().NonLazy();  // 11
}

}  // namespace garrison::frame
