/*
 * Drives coroutines through shared RoutineState records: Start or RegisterTask puts one in
 * active_, Resume runs its body to the next wait, and the frame and fixed-step passes resume those
 * whose wait is over. Ended bodies go from the final suspension through finished_ and Drain to
 * Finish, which frees the frame and wakes the waiters. Stop takes the same exit through Finish.
 * Done entries stay in active_ until Compact runs at the end of a frame update.
 */
#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace detail {

std::int64_t CurrentFrame() { return Engine::Current().time().frameCount; }
double CurrentGameTime() { return Engine::Current().time().time; }
double CurrentRealTime() { return Engine::Current().time().unscaledTime; }
std::int64_t CurrentFixedStep() { return Engine::Current().fixedStepCount(); }
RoutineScheduler& Scheduler() { return Engine::Current().routines(); }

void FinalAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  // The awaiter lives in the frame that OnFinalSuspend may destroy, so both flags are set first
  // and nothing is touched after the call.
  state->done = true;
  state->running = false;
  Scheduler().OnFinalSuspend(state);
}

// Called before the body starts and with running already set, so a Stop made during the task's
// first stretch is only noted.
void RegisterTask(const std::shared_ptr<RoutineState>& state) {
  state->name = "task";
  Scheduler().Register(state);
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    this->~Routine();
    state_ = std::exchange(o.state_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  // Once started, the scheduler owns the frame; destroying it here as well would free it twice.
  if (state_ && !state_->started && state_->handle) {
    state_->handle.destroy();
    state_->handle = nullptr;
    state_->done = true;
  }
}

void RoutineHandle::Stop() const {
  if (auto s = state_.lock()) detail::Scheduler().Stop(s);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::Register(const std::shared_ptr<detail::RoutineState>& state) { active_.push_back(state); }

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
  auto state = routine.Release();
  if (!state || state->started) return {};
  state->started = true;
  state->hasHost = host != nullptr;
  state->host = Ref<Behaviour>(host);
  state->wait = detail::WaitNone{};
  Register(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& state) {
  if (state->done || !state->handle) return;
  if (state->hasHost && !state->host) {
    Finish(state);
    return;
  }
  state->running = true;
  // Reset before resuming, because the body stores its next wait while resume() runs; a reset
  // afterwards would wipe it.
  state->wait = detail::WaitNone{};
  state->handle.resume();  // may finish (and free) the frame
  state->running = false;
  if (!state->done && state->stopRequested) Finish(state);
}

void RoutineScheduler::OnFinalSuspend(const std::shared_ptr<detail::RoutineState>& state) {
  finished_.push_back(state);
  // A body that ends inside Drain is only queued; the loop there picks it up, so long chains of
  // waiters do not nest.
  if (!draining_) Drain();
}

void RoutineScheduler::Drain() {
  draining_ = true;
  while (!finished_.empty()) {
    auto s = finished_.front();
    finished_.erase(finished_.begin());
    Finish(s);
  }
  draining_ = false;
}

void RoutineScheduler::Finish(const std::shared_ptr<detail::RoutineState>& state) {
  if (state->handle) {
    // Cleared before destroy(), so a local's destructor that leads back here finds no frame to
    // destroy twice.
    auto h = std::exchange(state->handle, nullptr);
    h.destroy();
  }
  state->done = true;
  state->running = false;
  // Only Task's await sets awaited, so a Routine's exception is logged even when another routine
  // waits for it.
  if (state->error && !state->awaited) {
    Log::Exception(state->error);
  }
  // Wake those waiting on this one, in the order they began to wait.
  auto waiters = std::move(state->waiters);
  state->waiters.clear();
  for (auto& w : waiters) {
    if (w->done || !std::holds_alternative<detail::WaitOther>(w->wait)) continue;
    Resume(w);
  }
}

void RoutineScheduler::AddWaiter(const std::shared_ptr<detail::RoutineState>& awaited,
                                 const std::shared_ptr<detail::RoutineState>& waiter) {
  awaited->waiters.push_back(waiter);
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& state) {
  if (!state || state->done || !state->started) return;
  // A frame cannot be destroyed while its body executes, so the request is left for Resume or the
  // next frame update.
  if (state->running) {
    state->stopRequested = true;
    return;
  }
  Finish(state);
}

void RoutineScheduler::StopHost(const Behaviour* host) {
  if (!host) return;
  // Copy: stopping runs destructors of the routines' locals.
  auto snapshot = active_;
  for (auto& s : snapshot)
    if (s->hasHost && !s->done && s->host.get() == host) Stop(s);
}

void RoutineScheduler::StopAll() {
  auto snapshot = active_;
  for (auto& s : snapshot) {
    s->running = false;
    Stop(s);
  }
  active_.clear();
}

bool RoutineScheduler::Ready(const detail::RoutineState& s, std::int64_t frame, double gameTime,
                             double realTime) const {
  // Covers rounding: 0.1f widens to about 0.1000000015, just above the 0.1 s reached after six
  // 1/60 s frames, so an exact test would wait for a seventh.
  constexpr double kSlack = 1e-6;
  return std::visit(
      [&](const auto& w) -> bool {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, detail::WaitFrame>) {
          return frame > s.waitFrame;
        } else if constexpr (std::is_same_v<W, detail::WaitGameTime>) {
          return frame > s.waitFrame && gameTime + kSlack >= w.until;
        } else if constexpr (std::is_same_v<W, detail::WaitRealTime>) {
          return frame > s.waitFrame && realTime + kSlack >= w.until;
        } else if constexpr (std::is_same_v<W, detail::WaitPredicate>) {
          return frame > s.waitFrame && w.pred();
        } else if constexpr (std::is_same_v<W, detail::WaitSignal>) {
          return !w.signal || w.signal->done;
        } else {
          return false;  // none, physics step, or woken by another routine
        }
      },
      s.wait);
}

void RoutineScheduler::RunFrameUpdate(std::int64_t frame, double gameTime, double realTime) {
  // Routines started during this pass have just waited and are not ready.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count && i < active_.size(); ++i) {
    auto s = active_[i];
    if (s->done) continue;
    // Catches a stop asked during a task's first stretch, which runs in its caller and not through
    // Resume.
    if (s->stopRequested && !s->running) {
      Finish(s);
      continue;
    }
    if (s->running) continue;
    if (s->hasHost && !s->host) {
      Finish(s);
      continue;
    }
    bool ready;
    try {
      ready = Ready(*s, frame, gameTime, realTime);
    } catch (...) {
      s->error = std::current_exception();
      Finish(s);
      continue;
    }
    if (ready) Resume(s);
  }
  Compact();
}

void RoutineScheduler::RunFixedStep(std::int64_t step) {
  fixedStep_ = step;
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count && i < active_.size(); ++i) {
    auto s = active_[i];
    if (s->done || s->running) continue;
    // A wait begun during step 1 holds 1, so step 1 does not satisfy it and step 2 does.
    if (auto* w = std::get_if<detail::WaitFixed>(&s->wait); w && step > w->step) Resume(s);
  }
}

void RoutineScheduler::Compact() {
  std::erase_if(active_, [](const auto& s) { return s->done; });
}

std::size_t RoutineScheduler::ActiveCount() const {
  // Ended entries can linger until Compact, so size() would overcount.
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](auto& s) { return !s->done; }));
}

}  // namespace engine
