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
  c.Bind<ISaveLoadSystem>()
      .FromFactory([](Context&) {
        auto saves = std::make_unique<SaveLoadSystemBinaryFIle>();
        saves->RunWith(engine::Engine::Current());
        return saves;
      })
      .AsSingle()
      .NonLazy();  // 11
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

void GameplayInstaller::SetupGameplayStateMachine(Context& c) {
  c.Bind<GameplayStatesFactory>().AsSingle();
  c.Bind<GameplayStateMachine>().AsSingle();
}

void GameplayInstaller::InstallBindings(Context& c) {
  SetupGameplayStateMachine(c);  // 1, 2
  c.BindInterfacesAndSelfTo<GameplayLoader, engine::di::Initializable>().AsSingle().NonLazy();  // 3
  // Rows 4-10 (bus, truck, exits, queues, places, their manager, spawner) come with the soldiers.
  c.Bind<tutorial::HintManger>().FromComponentOn(gameObject()).AsSingle().NonLazy();  // 11
}

}  // namespace garrison::frame
