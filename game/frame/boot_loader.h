#pragma once
// The start-up sequence (once per run) and a level's start (once per level scene).
#include "platform/di/context.h"

namespace garrison::persistence {
class GameProgressController;
class GameResourcesController;
class GameUnlocksController;
class ISaveLoadSystem;
}  // namespace garrison::persistence
namespace garrison::ui {
class MenuUI;
}

namespace garrison::frame {

class ApplicationStateMachine;
class GameplayStateMachine;

class BootLoader : public engine::di::Initializable {
 public:
  using Ctor = engine::di::Ctor<ApplicationStateMachine&, persistence::GameProgressController&,
                                persistence::GameUnlocksController&, persistence::ISaveLoadSystem&,
                                persistence::GameResourcesController&, ui::MenuUI&>;
  BootLoader(ApplicationStateMachine& machine, persistence::GameProgressController& progress,
             persistence::GameUnlocksController& unlocks, persistence::ISaveLoadSystem& sls,
             persistence::GameResourcesController& resources, ui::MenuUI& menu)
      : _applicationStateMachine(machine),
        _progressController(progress),
        _unlocksController(unlocks),
        _sls(sls),
        _resourcesController(resources),
        _menuUI(menu) {}

  // Frame rate, saves, controllers, state machine, menu, analytics, then the
  // start-up state (which goes on to load the current level).
  void Initialize() override;

 private:
  ApplicationStateMachine& _applicationStateMachine;
  persistence::GameProgressController& _progressController;
  persistence::GameUnlocksController& _unlocksController;
  persistence::ISaveLoadSystem& _sls;
  persistence::GameResourcesController& _resourcesController;
  ui::MenuUI& _menuUI;
};

class GameplayLoader : public engine::di::Initializable, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& c) override;
  // Builds the level's states and enters the game state.
  void Initialize() override;

 private:
  GameplayStateMachine* _gameplayStateMachine = nullptr;
};

}  // namespace garrison::frame
