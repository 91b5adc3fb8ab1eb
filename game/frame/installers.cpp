/*
 * Fills three dependency containers: one for the whole application, one for the boot scene and one
 * for each level scene. Scene objects are bound as existing instances or as components on a given
 * object, while plain services are built by the container or by a factory that resolves what they
 * need. The save system feeds the three persistence controllers, and the progress controller
 * reaches back into the application state machine to load a scene. Level bindings depend on which
 * installer fields are set.
 */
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

// Binding order is creation order for the non-lazy services: the save
// system comes before the controllers that read it, and the scene loader last.
void ApplicationInstaller::InstallBindings(Context& c) {
  c.Bind<ApplicationStatesFactory>().AsSingle();
  c.BindInterfacesAndSelfTo<ApplicationStateMachine>().AsSingle();
  c.Bind<ui::MenuUI>().FromInstance(_menuUI).AsSingle().NonLazy();
  c.Bind<ui::CoinsAnimator>().FromInstance(_coinsAnimator).AsSingle();
  c.Bind<SceneFaderController>().FromInstance(sceneFaderController).AsSingle();
  // Bound under the interface, so the controllers below never name the concrete save class;
  // replacing the storage means changing this factory alone.
  c.Bind<ISaveLoadSystem>()
      .FromFactory([](Context&) {
        auto saves = std::make_unique<SaveLoadSystemBinaryFIle>();
        // Attached to the running engine before the container takes ownership, so whoever resolves
        // it gets a system that is already running.
        saves->RunWith(engine::Engine::Current());
        return saves;
      })
      .AsSingle()
      .NonLazy();
  c.Bind<GameResourcesController>()
      .FromFactory([](Context& ctx) { return std::make_unique<GameResourcesController>(ctx.Resolve<ISaveLoadSystem>()); })
      .AsSingle()
      .NonLazy();
  c.Bind<GameProgressController>()
      .FromFactory([](Context& ctx) {
        const int scenes = engine::Engine::Current().Service<engine::SceneManager>().sceneCountInBuildSettings();
        // The state machine is resolved when a scene is requested, not while this controller is
        // being built. The callback holds ctx by reference, so the context must outlive the
        // controller.
        return std::make_unique<GameProgressController>(ctx.Resolve<ISaveLoadSystem>(), scenes, [&ctx](int sceneIndex) {
          ctx.Resolve<ApplicationStateMachine>().Enter<LoadingSceneApplicationState, int>(sceneIndex);
        });
      })
      .AsSingle()
      .NonLazy();
  c.Bind<GameUnlocksController>()
      .FromFactory([](Context& ctx) { return std::make_unique<GameUnlocksController>(ctx.Resolve<ISaveLoadSystem>()); })
      .AsSingle()
      .NonLazy();
  c.Bind<SceneLoader>().AsSingle().NonLazy();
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
  // Bound under its own type alone, unlike ApplicationStateMachine, whose interfaces are bound as
  // well.
  c.Bind<GameplayStateMachine>().AsSingle();
}

void GameplayInstaller::InstallBindings(Context& c) {
  SetupGameplayStateMachine(c);
  c.BindInterfacesAndSelfTo<GameplayLoader, engine::di::Initializable>().AsSingle().NonLazy();
  // An unset field adds no binding at all, rather than a null instance, so code that serves every
  // level must treat this type as optional.
  if (bus) c.Bind<soldiers::Bus>().FromInstance(bus).AsSingle();
  if (truck) c.Bind<soldiers::MilitaryTruck>().FromInstance(truck).AsSingle();
  // Each element becomes an instance of the same bound type; an empty list leaves the type
  // unbound.
  if (!exits.empty()) c.Bind<soldiers::BaseExit>().FromInstances(exits).AsSingle();
  if (!queues.empty()) c.Bind<soldiers::WaitingQueue>().FromInstances(queues).AsSingle();
  if (!actionPlaces.empty()) c.Bind<soldiers::ActionPlace>().FromInstances(actionPlaces).AsSingle();
  // The field is a GameObject that shares its name with the component class, so the soldiers::
  // qualifier is needed to name the type here.
  if (ActionPlacesManager)
    c.Bind<soldiers::ActionPlacesManager>().FromComponentOn(ActionPlacesManager.get()).AsSingle().NonLazy();
  if (soldierSpawner)
    c.Bind<soldiers::SoldierSpawner>().FromComponentOn(soldierSpawner.get()).AsSingle().NonLazy();
  // Taken from the installer's own object, so it needs no field and is bound in every level.
  c.Bind<tutorial::HintManger>().FromComponentOn(gameObject()).AsSingle().NonLazy();
}

}  // namespace garrison::frame
