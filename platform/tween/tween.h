#pragma once
// Tweens: values moved over time, in the tween phase of every frame.
//
//   tween::DoLocalMove(item->transform(), slot, 0.5f).SetEase(tween::Ease::OutBack).OnComplete([this] { Land(); });
//   tween::Sequence s = tween::NewSequence();
//   s.AppendCallback([=] { Parent(); }).Append(tween::DoLocalJump(t, slot, 1, 1, 0.5f)).Join(tween::DoLocalRotate(t, r, 0.5f));
//   co_await tween::To([&] { return weight; }, [&](float w) { weight = w; }, 1.0f, 0.5f);
//
// Rules:
// - Tweens advance in the tween phase of the frame loop (after routines,
//   before LateUpdate), in creation order, so the newest tween on a property
//   writes last. A tween created during a frame first advances in the next
//   tween phase that runs after its creation (one created inside the tween
//   phase waits for the next frame).
// - Game time (scaled) by default; SetUpdate(true) runs a tween on real time,
//   which also runs while the time scale is 0.
// - A tween starts when its delay is over: only then does it capture its
//   start value and call OnStart. Tweens inside a sequence start when the
//   sequence reaches them. From() sets the start value at once instead.
// - Default ease: kDefaultEase (OutQuad), see ease.h.
// - A tween whose target (or link) object is destroyed ends silently, without
//   callbacks; so does a sequence holding such a tween.
// - Kill() ends a tween without callbacks; Kill(true) completes it first (a
//   tween inside a sequence is only killed: the sequence goes on without it).
//   Killing a finished or empty handle does nothing; so does every setter on
//   an empty handle. Handles may outlive the engine; they read as finished.
// - Settings are made when a tween is created, before it is put into a
//   sequence: a tween inside a sequence follows the sequence's clock, and its
//   own delay and loops are part of its length there (endless loops count once).
// - Callbacks are slots: setting one again replaces it.
#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace engine::tween {

class TweenManager;

// Awaiting a tween from a routine or task resumes it after the tween completes
// or is killed (in the frame-update phase of the next frame). A finished or
// empty handle does not wait.
class CompletionAwaiter {
 public:
  explicit CompletionAwaiter(std::shared_ptr<Signal> signal) : signal_(std::move(signal)) {}
  bool await_ready() const noexcept { return !signal_ || signal_->done; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    engine::detail::WaitAwaiter<engine::detail::WaitSignal>{{signal_}}.await_suspend(h);
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<Signal> signal_;
};

namespace detail {

// What tweens and sequences share: timing, callbacks, control and state.
template <class Self>
class Handle {
 public:
  // Seconds before the tween starts (and captures its start value).
  Self& SetDelay(float seconds) {
    if (core_) core_->SetDelay(seconds);
    return self();
  }
  // Number of passes; -1 (any negative) loops for ever, 0 counts as 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (core_) core_->SetLoops(count, type);
    return self();
  }
  // true: real time, ignoring the time scale.
  Self& SetUpdate(bool realTime) {
    if (core_) core_->SetRealTime(realTime);
    return self();
  }
  // The object the tween animates, for KillTweensOf. Tweens made on a
  // transform have that transform as target already.
  Self& SetTarget(Object* target) {
    if (core_) core_->SetTarget(target);
    return self();
  }
  // Ties the tween to an object's life: it ends silently once that is destroyed.
  Self& SetLink(Object* owner) {
    if (core_) core_->SetLink(owner);
    return self();
  }
  // Once, when the delay is over.
  Self& OnStart(std::function<void()> fn) {
    if (core_) core_->SetOnStart(std::move(fn));
    return self();
  }
  // After every step that moved the tween.
  Self& OnUpdate(std::function<void()> fn) {
    if (core_) core_->SetOnUpdate(std::move(fn));
    return self();
  }
  // When the last pass ends (never for endless loops unless completed).
  Self& OnComplete(std::function<void()> fn) {
    if (core_) core_->SetOnComplete(std::move(fn));
    return self();
  }

  void Kill(bool complete = false) const {
    if (!core_) return;
    if (complete && !core_->nested())
      core_->Complete();
    else
      core_->Kill();
  }
  void Complete() const {
    if (core_) core_->Complete();
  }
  void Pause() const {
    if (core_) core_->SetPaused(true);
  }
  void Play() const {
    if (core_) core_->SetPaused(false);
  }

  // Neither completed nor killed.
  bool IsActive() const { return core_ && core_->active(); }
  // Active and not paused (also while waiting for its delay).
  bool IsPlaying() const { return IsActive() && !core_->paused(); }
  bool IsComplete() const { return core_ && core_->state() == TweenCore::State::Completed; }
  // Its delay is over.
  bool IsStarted() const { return core_ && core_->started(); }
  // One pass, or every pass (endless: -1).
  float Duration(bool includeLoops = false) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration());
    return core_->loops() < 0 ? -1.0f : static_cast<float>(core_->duration() * core_->loops());
  }
  // Seconds since it was first advanced, delay included.
  float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed()) : 0.0f; }
  Object* target() const { return core_ ? core_->target() : nullptr; }

  CompletionAwaiter WaitForCompletion() const {
    return CompletionAwaiter(core_ ? core_->CompletionSignal() : nullptr);
  }
  CompletionAwaiter operator co_await() const { return WaitForCompletion(); }

  bool valid() const { return core_ != nullptr; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.core_ == b.core_; }

 protected:
  Handle() = default;
  explicit Handle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }
  std::shared_ptr<TweenCore> core_;
};

}  // namespace detail

// A shared handle to one tween (or to a sequence seen as a tween).
class Tween : public detail::Handle<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : Handle(std::move(core)) {}

  // `overshoot` shapes the Back eases (see ease.h).
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
    if (core_) core_->SetEase(ease, overshoot);
    return *this;
  }
  Tween& SetEase(const AnimationCurve& curve) {
    if (core_) core_->SetEase(curve);
    return *this;
  }
  // The end value is an offset from the start value (captured at the start).
  Tween& SetRelative(bool relative = true) {
    if (core_) core_->SetRelative(relative);
    return *this;
  }
  // Runs from the given end value to the current one; the end value is set at once.
  Tween& From() {
    if (core_) core_->From(nullptr);
    return *this;
  }
  // Starts from `start`, set at once, and runs to the end value. A float
  // given to a 3-vector tween means all three components (a uniform scale).
  Tween& From(float start) { return FromValue(start); }
  Tween& From(const Vector2& start) { return FromValue(start); }
  Tween& From(const Vector3& start) { return FromValue(start); }
  Tween& From(const Color& start) { return FromValue(start); }

 private:
  Tween& FromValue(const detail::FromValue& v) {
    if (core_) core_->From(&v);
    return *this;
  }
};

// Tweens and callbacks placed on one timeline, played as one tween.
//   Append: after everything so far.   Join: with the last one added.
//   Insert: at a time.   Intervals: empty time at the end or the start.
// A sequence is filled right after it is made; once it has started it
// refuses new contents. Loop types: Restart and Yoyo (Incremental restarts).
// On every pass callbacks run when the timeline crosses them, backwards too
// in yoyo passes.
class Sequence : public detail::Handle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Handle(core), seq_(std::move(core)) {}

  Sequence& Append(const Tween& tween) {
    if (seq_) seq_->Append(tween.core());
    return *this;
  }
  Sequence& Join(const Tween& tween) {
    if (seq_) seq_->Join(tween.core());
    return *this;
  }
  Sequence& Insert(float time, const Tween& tween) {
    if (seq_) seq_->Insert(time, tween.core());
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> fn) {
    if (seq_) seq_->InsertCallback(seq_->duration(), std::move(fn));
    return *this;
  }
  Sequence& InsertCallback(float time, std::function<void()> fn) {
    if (seq_) seq_->InsertCallback(time, std::move(fn));
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    if (seq_) seq_->AppendInterval(seconds);
    return *this;
  }
  Sequence& PrependInterval(float seconds) {
    if (seq_) seq_->PrependInterval(seconds);
    return *this;
  }

  operator Tween() const { return Tween(core_); }

 private:
  std::shared_ptr<detail::SequenceCore> seq_;
};

// An empty sequence, started by the tween phase like any tween.
Sequence NewSequence();

// Tweens of any value through a getter and a setter (getter read when the
// tween starts). For a property of a component, give it a target.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end, float duration);

// Calls `fn` after `seconds` (of real time with ignoreTimeScale). The call is
// the tween's OnComplete; Kill() cancels it. When `fn` uses an object, tie the
// call to it with SetLink so that it never runs after the object is gone.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

// Puts a tween made by another module (a ValueTweener of a UI property, say)
// into the running engine's tween phase and returns its handle.
Tween Start(std::shared_ptr<detail::TweenCore> core);

// Ends, without callbacks unless `complete`, every tween whose target is
// `target`, and every sequence holding such a tween (whole). Returns how many
// tweens and sequences ended.
int KillTweensOf(const Object* target, bool complete = false);
// The same for targets that are `root`, any object below it, or a component
// of those (the pool uses it on despawned instances).
int KillTweensInHierarchy(const GameObject* root, bool complete = false);
// Whether a running tween or sequence animates `target`.
bool IsTweening(const Object* target);

}  // namespace engine::tween
