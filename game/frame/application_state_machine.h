#pragma once
// The application's state machine: start-up, loading a level scene, playing
// it. It lives for the whole run in the application-wide container.
#include "game/frame/state_machine.h"
#include "platform/di/context.h"
#include "platform/engine/routine.h"

namespace garrison::persistence {
class GameProgressController;
}

namespace garrison::frame {

class SceneLoader;

class ApplicationStatesFactory {
 public:
  using Ctor = engine::di::Ctor<engine::di::Context&>;
  explicit ApplicationStatesFactory(engine::di::Context& container) : _container(container) {}
  // Start-up, loading-scene and game states, in that order, made by the container.
  StateTable CreateStates();

 private:
  engine::di::Context& _container;
};

class ApplicationStateMachine : public StateMachine {
 public:
  using Ctor = engine::di::Ctor<ApplicationStatesFactory&>;
  explicit ApplicationStateMachine(ApplicationStatesFactory& factory) : _applicationStatesFactory(factory) {}
  void Initialize() override { _states = _applicationStatesFactory.CreateStates(); }

 private:
  ApplicationStatesFactory& _applicationStatesFactory;
};

class StartupApplicationState : public IState {
 public:
  using Ctor = engine::di::Ctor<persistence::GameProgressController&>;
  explicit StartupApplicationState(persistence::GameProgressController& progress) : _progressController(progress) {}
  // Goes to the current level again (which saves and enters the loading state).
  void Enter() override;
  void Exit() override {}

 private:
  persistence::GameProgressController& _progressController;
};

class LoadingSceneApplicationState : public IPayloadState<int> {
 public:
  using Ctor = engine::di::Ctor<ApplicationStateMachine&, SceneLoader&>;
  LoadingSceneApplicationState(ApplicationStateMachine& machine, SceneLoader& loader)
      : _applicationStateMachine(machine), _sceneLoader(loader) {}
  // Starts the load and returns at once.
  void Enter(int sceneId) override;
  void Exit() override {}

  // Waits for the publisher manager, loads the scene behind the cover, then
  // enters the game state. A failure is logged with the index and the reason;
  // the cover stays up.
  engine::Task<> LoadScene(int sceneId);

 private:
  ApplicationStateMachine& _applicationStateMachine;
  SceneLoader& _sceneLoader;
};

class GameApplicationState : public IState {
 public:
  void Enter() override;
  void Exit() override {}
};

}  // namespace garrison::frame
