#pragma once
// The application's and a level's state machines: a table from state type to
// state object plus the current state. No transition table, no guards: the
// holder enters any state of the table by its type, optionally with a payload.
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace garrison::frame {

class IExitableState {
 public:
  virtual ~IExitableState() = default;
  virtual void Exit() = 0;
};

class IState : public virtual IExitableState {
 public:
  virtual void Enter() = 0;
};

template <class T>
class IPayloadState : public virtual IExitableState {
 public:
  virtual void Enter(T data) = 0;
};

// Insertion-ordered table of states keyed by their type.
class StateTable {
 public:
  template <class T>
  void Add(std::unique_ptr<T> state) {
    entries_.emplace_back(std::type_index(typeid(T)), std::move(state));
  }
  // The missing-key error when no state of that type was added.
  IExitableState& At(std::type_index type) const;
  std::size_t size() const { return entries_.size(); }
  std::type_index TypeAt(std::size_t i) const { return entries_[i].first; }

 private:
  std::vector<std::pair<std::type_index, std::unique_ptr<IExitableState>>> entries_;
};

class StateMachine {
 public:
  virtual ~StateMachine() = default;

  // Fills the table; must run once before the first Enter.
  virtual void Initialize() {}

  // Exits the current state (if any), makes TState current and enters it.
  // Entering the current state again exits and enters the same object.
  template <class TState>
  void Enter() {
    TState* state = ChangeState<TState>();
    state->Enter();
  }

  template <class TState, class TPayload>
  void Enter(TPayload payload) {
    TState* state = ChangeState<TState>();
    state->Enter(std::move(payload));
  }

  IExitableState* CurrentState() const { return _currentState; }

 protected:
  std::optional<StateTable> _states;  // absent until Initialize
  IExitableState* _currentState = nullptr;

 private:
  template <class TState>
  TState* ChangeState() {
    if (_currentState) _currentState->Exit();
    TState* state = GetState<TState>();
    _currentState = state;
    return state;
  }

  template <class TState>
  TState* GetState() const {
    if (!_states) throw std::logic_error("The state machine was entered before Initialize");
    auto* state = dynamic_cast<TState*>(&_states->At(std::type_index(typeid(TState))));
    if (!state) throw std::logic_error("The state table holds another class under this state's type");
    return state;
  }
};

}  // namespace garrison::frame
