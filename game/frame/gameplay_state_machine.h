#pragma once
// A level's state machine: play, win and lose. One per loaded level scene,
// made by the level's container.
#include "game/frame/state_machine.h"
#include "platform/di/context.h"

namespace garrison::ui {
class MenuUI;
}

namespace garrison::frame {

class GameplayStatesFactory {
 public:
  using Ctor = engine::di::Ctor<engine::di::Context&>;
  explicit GameplayStatesFactory(engine::di::Context& container) : _container(container) {}
  // Game, win and lose states, in that order, made by the level's container.
  StateTable CreateStates();

 private:
  engine::di::Context& _container;
};

class GameplayStateMachine : public StateMachine {
 public:
  using Ctor = engine::di::Ctor<GameplayStatesFactory&>;
  explicit GameplayStateMachine(GameplayStatesFactory& factory) : _gameplayStatesFactory(factory) {}
  void Initialize() override { _states = _gameplayStatesFactory.CreateStates(); }

 private:
  GameplayStatesFactory& _gameplayStatesFactory;
};

class GameState : public IState {
 public:
  void Enter() override;
  void Exit() override {}
};

class WinGameState : public IState {
 public:
  using Ctor = engine::di::Ctor<ui::MenuUI&>;
  explicit WinGameState(ui::MenuUI& menu) : _menuUI(menu) {}
  // Reports the completion, then shows the win screen.
  void Enter() override;
  void Exit() override {}

 private:
  ui::MenuUI& _menuUI;
};

class LoseGameState : public IState {
 public:
  using Ctor = engine::di::Ctor<ui::MenuUI&>;
  explicit LoseGameState(ui::MenuUI& menu) : _menuUI(menu) {}
  void Enter() override;
  void Exit() override {}

 private:
  ui::MenuUI& _menuUI;
};

}  // namespace garrison::frame
