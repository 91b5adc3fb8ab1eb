#pragma once
// The machinery behind tween handles. Game code uses tween.h; this header is
// for the kinds of tween that other platform modules add (a UI fade is a
// ValueTweener with its own Read and Write).
//
// Timeline of one tween: `delay` seconds of waiting, then `loops` passes of
// `duration` seconds each. The tween starts (captures its start value, calls
// OnStart) when its delay is over, never earlier. A tween inside a sequence is
// driven by the sequence: its time is the sequence's time minus the place it
// was put at.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace engine {
class GameObject;
}

namespace engine::tween {

// How the passes of a looping tween follow each other.
enum class LoopType {
  Restart,     // every pass runs from the start value to the end value
  Yoyo,        // every second pass runs back from the end to the start
  Incremental  // every pass continues from where the last one ended
};

namespace detail {

// Completion checks allow for the rounding of summed frame times.
inline constexpr double kTimeSlack = 1e-6;

// A start value given to From(); each kind of tween takes the types it tweens.
using FromValue = std::variant<float, Vector2, Vector3, Color>;
using Callback = std::shared_ptr<const std::function<void()>>;

class SequenceCore;

class TweenCore {
 public:
  enum class State : std::uint8_t { Active, Completed, Killed };

  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings
  void SetDelay(float seconds);
  void SetLoops(int count, LoopType type);
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  void SetTarget(Object* target) { target_ = Ref<Object>(target); }
  void SetLink(Object* owner) { link_ = Ref<Object>(owner); }
  void SetOnStart(std::function<void()> fn) { onStart_ = MakeCallback(std::move(fn)); }
  void SetOnUpdate(std::function<void()> fn) { onUpdate_ = MakeCallback(std::move(fn)); }
  void SetOnComplete(std::function<void()> fn) { onComplete_ = MakeCallback(std::move(fn)); }
  // Kinds that do not ease, go relative or start from a value say so in the log.
  virtual void SetEase(Ease ease, float overshoot);
  virtual void SetEase(const AnimationCurve& curve);
  virtual void SetRelative(bool relative);
  // Null: swap (the current value becomes the end, the given end the start).
  virtual void From(const FromValue* start);

  // ---- control
  // Ends without callbacks. Nothing happens to a finished tween.
  void Kill();
  // Jumps to the end (the end of the current pass for endless loops), calling
  // OnStart (if it had not started), OnUpdate and OnComplete. Only top-level
  // tweens can be completed: a tween inside a sequence follows the sequence.
  void Complete();
  void SetPaused(bool paused) { paused_ = paused; }

  // ---- state
  State state() const { return state_; }
  bool active() const { return state_ == State::Active; }
  bool started() const { return started_; }
  bool paused() const { return paused_; }
  bool nested() const { return parent_ != nullptr; }
  bool realTime() const { return realTime_; }
  double delay() const { return delay_; }
  double duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Object* target() const { return target_.get(); }
  // Raised when the tween completes or is killed; made on first request.
  std::shared_ptr<Signal> CompletionSignal();

  // ---- plumbing for the manager and sequences
  // Moves a top-level tween on by `dt` seconds of its clock.
  void Advance(double dt);
  // The target, the link or (for sequences) a tween inside was destroyed.
  virtual bool TargetGone() const;
  // Whether `target` is this tween's target or (for sequences) the target of
  // a tween inside.
  virtual bool Holds(const Object* target) const;
  // Whether the target is `root`, one of its descendants, or a component of them.
  virtual bool HoldsIn(const GameObject* root) const;
  // Drops callbacks (and a sequence's contents) once the tween is finished,
  // which also breaks cycles of callbacks that hold their own handle.
  virtual void Release();
  // Delay plus every pass (endless loops count once inside a sequence).
  double FullLength() const;
  // Whether this tween can still be put into a sequence.
  bool Fresh() const { return !started_ && elapsed_ == 0 && parent_ == nullptr && active(); }

 protected:
  friend class SequenceCore;

  // Shows pass `loop` at `local` seconds into it (0 … duration).
  virtual void Render(int loop, double local, bool silent) = 0;
  // Back to how things were before the tween started (a sequence restarting).
  virtual void ResetToStart() = 0;
  // Captures start values; runs once, when the delay is over.
  virtual void Startup() {}

  // Moves to `t` seconds on the tween's own timeline (delay included).
  void GoTo(double t, bool complete, bool silent);
  virtual void Finish(State state);
  static Callback MakeCallback(std::function<void()> fn);
  static void Fire(const Callback& cb) {
    if (cb) {
      auto keep = cb;  // the callback may replace itself
      (*keep)();
    }
  }
  // This tween or a sequence holding it was killed or completed.
  bool Stopped() const;
  bool WarnIfNested(const char* what) const;

  double delay_ = 0;
  double duration_ = 0;
  double elapsed_ = 0;
  int loops_ = 1;  // < 0: endless
  LoopType loopType_ = LoopType::Restart;
  State state_ = State::Active;
  bool started_ = false;
  bool paused_ = false;
  bool realTime_ = false;
  bool completedOnce_ = false;
  bool busy_ = false;
  bool completeRequested_ = false;
  SequenceCore* parent_ = nullptr;
  Ref<Object> target_;
  Ref<Object> link_;
  Callback onStart_, onUpdate_, onComplete_;
  std::shared_ptr<Signal> signal_;
};

// A tween of one value over time: eases, goes relative, starts from a value.
class Tweener : public TweenCore {
 public:
  explicit Tweener(float duration);
  void SetEase(Ease ease, float overshoot) override;
  void SetEase(const AnimationCurve& curve) override;
  void SetRelative(bool relative) override { relative_ = relative; }

 protected:
  void Render(int loop, double local, bool silent) final;
  void ResetToStart() final;
  float Eased(float p) const;
  // Writes the value for eased fraction `eased` (linear progress `linear`)
  // of pass number `increments` past the first (Incremental loops; else 0).
  virtual void Apply(float eased, float linear, int increments) = 0;
  // From() on a tween that has started already is refused.
  bool CheckNotStarted(const char* what) const;

  Ease ease_ = kDefaultEase;
  float overshoot_ = kDefaultOvershoot;
  std::shared_ptr<const AnimationCurve> curve_;
  bool relative_ = false;
};

// Value arithmetic for the tweened types (colours have no operators).
template <class T>
T Sum(const T& a, const T& b) {
  return a + b;
}
template <class T>
T Difference(const T& a, const T& b) {
  return a - b;
}
template <class T>
T Scaled(const T& a, float f) {
  return a * f;
}
inline Color Sum(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Difference(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scaled(const Color& a, float f) { return {a.r * f, a.g * f, a.b * f, a.a * f}; }

template <class T>
bool ConvertFrom(const FromValue& v, T& out) {
  if (const T* p = std::get_if<T>(&v)) {
    out = *p;
    return true;
  }
  if constexpr (std::is_same_v<T, Vector3>) {
    if (const float* f = std::get_if<float>(&v)) {  // a uniform scale, say
      out = Vector3(*f);
      return true;
    }
  }
  return false;
}

// Tween of a value of type T read and written through Read / Write.
template <class T>
class ValueTweener : public Tweener {
 public:
  ValueTweener(const T& end, float duration) : Tweener(duration), given_(end) {}

  void From(const FromValue* start) override {
    if (!CheckNotStarted("From")) return;
    if (start) {
      if (!ConvertFrom(*start, start_)) {
        Log::Error("tween: From() was given a value of another type; ignored");
        return;
      }
    } else {
      end_ = Read();
      endFixed_ = true;
      start_ = relative_ ? Sum(end_, given_) : given_;
    }
    startFixed_ = true;
    Write(start_);
  }

 protected:
  virtual T Read() const = 0;
  virtual void Write(const T& value) = 0;

  void Startup() override {
    if (!startFixed_) start_ = Read();
    if (!endFixed_) end_ = relative_ ? Sum(start_, given_) : given_;
    change_ = Difference(end_, start_);
  }
  void Apply(float eased, float, int increments) override {
    Write(Sum(start_, Scaled(change_, eased + static_cast<float>(increments))));
  }

  T given_;
  T start_{};
  T end_{};
  T change_{};
  bool startFixed_ = false;
  bool endFixed_ = false;
};

// A tween of any value through a getter and a setter.
template <class T>
class FunctionTweener final : public ValueTweener<T> {
 public:
  FunctionTweener(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration)
      : ValueTweener<T>(end, duration), getter_(std::move(getter)), setter_(std::move(setter)) {}
  void Release() override {
    ValueTweener<T>::Release();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 protected:
  // A getter or setter of a component must not run once its target is gone
  // (a callback earlier in the same step may have destroyed it).
  T Read() const override { return getter_ && !this->target_.IsDestroyed() ? getter_() : T{}; }
  void Write(const T& v) override {
    if (setter_ && !this->target_.IsDestroyed()) setter_(v);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

// A tween with no value: delayed calls and intervals.
class IntervalTweener final : public Tweener {
 public:
  explicit IntervalTweener(float duration) : Tweener(duration) {}

 protected:
  void Apply(float, float, int) override {}
};

class SequenceCore final : public TweenCore {
 public:
  // Each returns false (and logs) when the sequence has started or the tween
  // cannot be nested (empty, running, already in a sequence, this sequence).
  bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration_, tween); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
  bool InsertCallback(double time, std::function<void()> fn);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);

  bool TargetGone() const override;
  bool Holds(const Object* target) const override;
  bool HoldsIn(const GameObject* root) const override;
  void Release() override;

 protected:
  void Finish(State state) override;
  void Render(int loop, double local, bool silent) override;
  void ResetToStart() override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or
    Callback callback;
    int firedLoop = -1;  // callbacks: the pass in which it last ran
    double time = -1;    // tweens: the time last given to it, -1 never
  };
  bool CheckOpen(const char* what) const;
  // Where pass `loop` is `local` seconds into it (yoyo passes run backwards).
  double Position(int loop, double local) const;
  void Sweep(int loop, double to, bool silent);
  void Visit(Item& item, int loop, double to, bool forward, bool silent);
  void Rewind();

  std::vector<Item> items_;
  double lastStart_ = 0;
  bool sorted_ = true;
  int loop_ = 0;       // the pass shown last
  double local_ = 0;   // the position shown last within it
};

}  // namespace detail
}  // namespace engine::tween

GARRISON_ENUM_NAMES(engine::tween::LoopType,
                    {"Restart", engine::tween::LoopType::Restart},
                    {"Yoyo", engine::tween::LoopType::Yoyo},
                    {"Incremental", engine::tween::LoopType::Incremental});
