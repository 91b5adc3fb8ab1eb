#pragma once
// Routines (resumable functions on a host behaviour) and tasks (resumable
// functions tied to no object), written as C++20 coroutines.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(0.5f);
//     ...
//   }
//   auto handle = StartRoutine(Blink());
//
// Rules (platform/README.md): starting runs the body at once up to its first
// wait. Seconds, frame and condition waits resume in the frame-update phase of
// a later frame, never in the frame the wait began; N <= 0 seconds waits one
// frame. Physics-step waits resume after the next physics step. Awaiting
// another routine resumes when it ends (stopping the waiter leaves it
// running). Deactivating or destroying the host ends its routines without
// resuming them. An exception ends that routine only and is logged.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

// A flag that a producer raises once; awaiting it resumes in the frame-update
// phase of the frame it was raised in (or the next one).
struct Signal {
  bool done = false;
  void Raise() { done = true; }
};

namespace detail {

struct WaitNone {};
struct WaitFrame {};
struct WaitGameTime {
  double until;
};
struct WaitRealTime {
  double until;
};
struct WaitFixed {
  std::int64_t step;
};
struct WaitPredicate {
  std::function<bool()> pred;
};
struct WaitSignal {
  std::shared_ptr<Signal> signal;
};
struct WaitOther {};  // woken by the awaited routine's end

using Wait = std::variant<WaitNone, WaitFrame, WaitGameTime, WaitRealTime, WaitFixed, WaitPredicate, WaitSignal,
                          WaitOther>;

struct RoutineState {
  std::coroutine_handle<> handle;
  Ref<Behaviour> host;
  bool hasHost = false;
  Wait wait;
  std::int64_t waitFrame = 0;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  bool started = false;
  bool awaited = false;  // someone co_awaits this (exceptions go to them)
  std::exception_ptr error;
  std::vector<std::shared_ptr<RoutineState>> waiters;
  std::string name;
};

struct PromiseBase {
  std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
  void unhandled_exception() { state->error = std::current_exception(); }
};

// Final suspension: the scheduler destroys the frame and wakes waiters.
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() noexcept {}
  std::shared_ptr<RoutineState> state;
};

// Suspends the current routine with the given wait.
template <class W>
struct WaitAwaiter {
  W wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
std::int64_t CurrentFixedStep();
RoutineScheduler& Scheduler();

template <class W>
template <class P>
void WaitAwaiter<W>::await_suspend(std::coroutine_handle<P> h) {
  auto& st = *h.promise().state;
  st.wait = wait;
  st.waitFrame = CurrentFrame();
  st.running = false;
}

}  // namespace detail

// The return type of routine functions.
class Routine {
 public:
  struct promise_type : detail::PromiseBase {
    Routine get_return_object() {
      state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Routine(state);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {state}; }
    void return_void() {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : state_(std::exchange(o.state_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();  // a routine never started is destroyed with its object

  // Awaiting a routine from another routine starts it on the same host and
  // waits for its end.
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h);
  void await_resume() const {}

  std::shared_ptr<detail::RoutineState> Release() { return std::exchange(state_, nullptr); }
  bool valid() const { return state_ != nullptr; }

 private:
  explicit Routine(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::RoutineState> state_;
};

// Handle to a started routine (or task). Empty handles are fine to stop.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(s) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
  }
  bool empty() const { return state_.expired(); }
  void Stop() const;
  std::shared_ptr<detail::RoutineState> lock() const { return state_.lock(); }

  // Awaiting a handle waits until that routine ends; an ended one does not wait.
  bool await_ready() const noexcept { return !IsRunning(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return a.state_.lock() == b.state_.lock();
  }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

// Waits.
inline auto WaitForSeconds(float seconds) {
  return detail::WaitAwaiter<detail::WaitGameTime>{{detail::CurrentGameTime() + seconds}};
}
inline auto WaitForSecondsRealtime(float seconds) {
  return detail::WaitAwaiter<detail::WaitRealTime>{{detail::CurrentRealTime() + seconds}};
}
inline auto NextFrame() { return detail::WaitAwaiter<detail::WaitFrame>{}; }
inline auto WaitForFixedUpdate() { return detail::WaitAwaiter<detail::WaitFixed>{{detail::CurrentFixedStep()}}; }
// The condition is first tested in the frame-update phase of the next frame.
inline auto WaitUntil(std::function<bool()> pred) {
  return detail::WaitAwaiter<detail::WaitPredicate>{{std::move(pred)}};
}
inline auto WaitWhile(std::function<bool()> pred) {
  return detail::WaitAwaiter<detail::WaitPredicate>{{[p = std::move(pred)] { return !p(); }}};
}
inline auto WaitForSignal(std::shared_ptr<Signal> signal) {
  return detail::WaitAwaiter<detail::WaitSignal>{{std::move(signal)}};
}

// Tasks: start at once when called (running up to the first wait), belong to
// no object and survive scene loads. Continuations run in the frame-update
// phase. An exception ends the task; it reaches whoever awaits the task, or
// the log when nobody does.
template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskResult {
  std::optional<T> value;
  void set(T v) { value = std::move(v); }
};
template <>
struct TaskResult<void> {};

template <class T>
struct TaskPromiseBase : PromiseBase {
  std::shared_ptr<TaskResult<T>> result = std::make_shared<TaskResult<T>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {state}; }
};
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  void return_value(T v) { this->result->set(std::move(v)); }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() {}
};
void RegisterTask(const std::shared_ptr<RoutineState>& state);
}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  Task() = default;
  Task(std::shared_ptr<detail::RoutineState> s, std::shared_ptr<detail::TaskResult<T>> r)
      : state_(std::move(s)), result_(std::move(r)) {}

  bool IsDone() const { return !state_ || state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  RoutineHandle handle() const { return RoutineHandle(state_); }
  void Stop() const { handle().Stop(); }

  bool await_ready() const noexcept { return IsDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    state_->awaited = true;
    RoutineHandle(state_).await_suspend(h);
  }
  T await_resume() const {
    if (state_ && state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*result_->value);
  }

 private:
  std::shared_ptr<detail::RoutineState> state_;
  std::shared_ptr<detail::TaskResult<T>> result_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
  this->state->handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
  this->state->started = true;
  this->state->running = true;
  RegisterTask(this->state);
  return Task<T>(this->state, this->result);
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
  this->state->handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
  this->state->started = true;
  this->state->running = true;
  RegisterTask(this->state);
  return Task<void>(this->state, this->result);
}

// Runs the routines and tasks of one engine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* host, Routine routine);
  void Stop(const std::shared_ptr<detail::RoutineState>& state);
  void StopHost(const Behaviour* host);
  void StopAll();

  // Frame phases.
  void RunFixedStep(std::int64_t step);
  void RunFrameUpdate(std::int64_t frame, double gameTime, double realTime);

  std::size_t ActiveCount() const;

  // Plumbing for awaiters.
  void Register(const std::shared_ptr<detail::RoutineState>& state);
  void OnFinalSuspend(const std::shared_ptr<detail::RoutineState>& state);
  void AfterTaskStart(const std::shared_ptr<detail::RoutineState>& state);
  void AddWaiter(const std::shared_ptr<detail::RoutineState>& awaited,
                 const std::shared_ptr<detail::RoutineState>& waiter);

 private:
  void Resume(const std::shared_ptr<detail::RoutineState>& state);
  void Finish(const std::shared_ptr<detail::RoutineState>& state);
  void Drain();
  bool Ready(const detail::RoutineState& s, std::int64_t frame, double gameTime, double realTime) const;
  void Compact();

  std::vector<std::shared_ptr<detail::RoutineState>> active_;
  std::vector<std::shared_ptr<detail::RoutineState>> finished_;
  bool draining_ = false;
  std::int64_t fixedStep_ = 0;
};

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> h) {
  auto parent = h.promise().state;
  auto child = state_;
  if (!child) return false;
  state_.reset();
  Behaviour* host = parent->hasHost ? parent->host.get() : nullptr;
  auto& sched = detail::Scheduler();
  sched.Start(host, Routine(child));
  // Stopped by the child: stay suspended, whoever resumed us cleans up.
  if (parent->stopRequested || parent->done) {
    parent->running = false;
    return true;
  }
  if (child->done) return false;  // finished at once: carry on without waiting
  parent->wait = detail::WaitOther{};
  parent->waitFrame = detail::CurrentFrame();
  sched.AddWaiter(child, parent);
  parent->running = false;
  return true;
}

template <class P>
void RoutineHandle::await_suspend(std::coroutine_handle<P> h) {
  auto waiter = h.promise().state;
  waiter->waitFrame = detail::CurrentFrame();
  auto awaited = state_.lock();
  if (awaited && !awaited->done) {
    waiter->wait = detail::WaitOther{};
    detail::Scheduler().AddWaiter(awaited, waiter);
  } else {
    waiter->wait = detail::WaitFrame{};
  }
  waiter->running = false;
}

}  // namespace engine
