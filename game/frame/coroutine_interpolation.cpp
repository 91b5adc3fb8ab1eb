/*
 * Runs timed interpolations, waits and repeats as coroutines that hand their values to callbacks.
 * The Base overloads all end in one pass, which turns elapsed time into a progress from 0 to 1,
 * sends it through the curve of the settings and reports the result; the typed overloads blend
 * `from` and `to` by that number first. The item and chain forms copy their arguments into a
 * factory that builds the bare routine, and wrap it in a shared item for the host. Routines share
 * no state here: counters, settings and callbacks live in each coroutine's own frame. End
 * callbacks may be empty, while typed interpolations and repeats throw once they need an action
 * that is missing.
 */
#include "game/frame/coroutine_interpolation.h"

#include <stdexcept>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace garrison::frame {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Callback = CoroutineInterpolation::Callback;
using OptionalSettings = CoroutineInterpolation::OptionalSettings;
template <class V>
using Action = CoroutineInterpolation::Action<V>;

// ---------------------------------------------------------------- settings and curves

CoroutineSettings::CoroutineSettings() : curve(CoroutineInterpolation::LinearCurve()) {}

// Without a curve the linear one is used, so `curve` is filled whichever constructor ran and a
// pass can evaluate it unchecked.
CoroutineSettings::CoroutineSettings(bool invokeOnceBeforeDelay_, float delay_, bool pingPong_, bool repeat_,
                                     float interval_, std::optional<engine::AnimationCurve> curve_)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay_),
      delay(delay_),
      pingPong(pingPong_),
      repeat(repeat_),
      interval(interval_),
      curve(curve_ ? std::move(*curve_) : CoroutineInterpolation::LinearCurve()) {}

// Members are registered one by one, so a new setting needs its own line here before reflection
// can see it.
void CoroutineSettings::Reflect(engine::TypeBuilder<CoroutineSettings>& t) {
  t.Field("invokeOnceBeforeDelay", &CoroutineSettings::invokeOnceBeforeDelay)
      .Field("delay", &CoroutineSettings::delay)
      .Field("pingPong", &CoroutineSettings::pingPong)
      .Field("repeat", &CoroutineSettings::repeat)
      .Field("interval", &CoroutineSettings::interval)
      .Field("curve", &CoroutineSettings::curve);
}

// Both settings constructors fall back on this curve, so a change here alters each interpolation
// that was given no curve of its own.
engine::AnimationCurve CoroutineInterpolation::LinearCurve() {
  return engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

engine::AnimationCurve CoroutineInterpolation::EaseInOutCurve() {
  return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

// Takes the components named by `axis` from `value` and the rest from `keep`. With XZ, value (1,
// 2, 3) and keep (7, 8, 9) the result is (1, 8, 3). An axis outside the listed cases returns
// `keep` unchanged.
Vector3 CoroutineInterpolation::ApplyAxis(Axis axis, const Vector3& value, const Vector3& keep) {
  Vector3 out = keep;
  switch (axis) {
    case Axis::X: out.x = value.x; break;
    case Axis::Y: out.y = value.y; break;
    case Axis::Z: out.z = value.z; break;
    case Axis::XY: out.x = value.x, out.y = value.y; break;
    case Axis::XZ: out.x = value.x, out.z = value.z; break;
    case Axis::YZ: out.y = value.y, out.z = value.z; break;
    case Axis::ALL: out = value; break;
  }
  return out;
}

// Blends the components in a straight line and normalises the result. `t` is not limited to 0..1,
// so a curve that overshoots carries the rotation past its end.
Quaternion CoroutineInterpolation::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q are the same rotation. Flipping the end when the dot product is negative makes the
  // blend take the shorter way round.
  Quaternion end = glm::dot(a, b) < 0 ? -b : b;
  Quaternion q(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t);
  float len = glm::length(q);
  // For unit inputs and t within 0..1 the length stays above about 0.7. The identity fallback
  // avoids a division by zero for degenerate input, such as two all-zero quaternions.
  return len > 0 ? q / len : engine::IdentityQuaternion();
}

namespace {

// ---------------------------------------------------------------- building blocks

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color LerpValue(Color a, Color b, float t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}
// Lets Typed treat rotations like the other value types. The plain component formula would leave
// the result unnormalised and could turn the long way round.
Quaternion LerpValue(Quaternion a, Quaternion b, float t) { return CoroutineInterpolation::LerpUnclamped(a, b, t); }

// The interpolation pass. `report` gets the curve value (may be empty).
engine::Routine Pass(float time, Action<float> report, Callback onEnd, CoroutineSettings s) {
  // Captures by reference, which holds across suspensions because `report` and `s` are by-value
  // parameters kept in the coroutine frame.
  auto emit = [&](float k) {
    if (report) report(s.curve.Evaluate(k));
  };
  // The delay runs once, ahead of the loop, and is not repeated between rounds. The early report
  // happens only when there is a delay; it shows the starting value while waiting.
  if (s.delay > 0) {
    if (s.invokeOnceBeforeDelay) emit(0);
    co_await engine::WaitForSeconds(s.delay);
  }
  do {
    float t = 0;
    // Progress is reported before the frame wait, so the first value comes without one. With time
    // 1 and frames of 0.4 the reports are 0, 0.4 and 0.8, and the closing step adds 1. A time of
    // zero or less skips the loop and the division with it.
    while (t < time) {
      emit(t / time);
      co_await engine::NextFrame();
      t += engine::Time::deltaTime();
    }
    if (!s.pingPong) {
      // Frame steps rarely land on `time` exactly, so the end value is reported on its own;
      // otherwise the target would be missed by a fraction.
      emit(1);
    } else {
      // Restarting from `time` drops the overshoot of the way out, so the way back opens with
      // exactly 1. With a time of zero or less this loop is skipped too, and only the 0 below is
      // reported.
      t = time;
      while (t > 0) {
        emit(t / time);
        co_await engine::NextFrame();
        t -= engine::Time::deltaTime();
      }
      emit(0);
    }
    // Called at the end of each round, so a repeating pass calls it again and again, before the
    // interval and not after it.
    if (onEnd) onEnd();
    // Awaited even when nothing repeats, so the routine finishes one interval after `onEnd`. When
    // `time` is zero or less, this is the only suspension point in a round.
    co_await engine::WaitForSeconds(s.interval);
  } while (s.repeat);
}

// Not a coroutine itself: it wraps the typed action in a float action and returns the pass. Both
// ends are fixed here, so later changes to their source have no effect on the run.
template <class V>
engine::Routine Typed(float time, V from, V to, Action<V> action, Callback onEnd, OptionalSettings settings) {
  return Pass(
      time,
      [from, to, action = std::move(action)](float f) {
        // Checked as a value is reported, so a missing action surfaces as an exception from the
        // running pass and not from this call.
        if (!action) throw std::invalid_argument("CoroutineTemplate: an interpolation has no action for its values");
        action(LerpValue(from, to, f));
      },
      std::move(onEnd), settings.value_or(CoroutineSettings{}));
}

}  // namespace

// The item gets a factory and not a started routine, so building it runs none of the routine's
// code.
CoroutineItemPtr CoroutineInterpolation::MakeItem(Host host, RoutineFactory factory) {
  return std::make_shared<CoroutineItem>(host, std::move(factory));
}
CoroutineChainItemPtr CoroutineInterpolation::MakeChain(Host host, bool head, RoutineFactory factory) {
  return std::make_shared<CoroutineChainItem>(host, std::move(factory), head);
}

namespace {

// Takes a bool so that the caller does the test on whatever action type it holds; `what` names the
// form in the message.
void RequireAction(bool present, const char* what) {
  if (!present) throw std::invalid_argument(std::string("CoroutineTemplate: ") + what + " has no action");
}

engine::Routine RepeatEndless(float interval, Action<int> action) {
  RequireAction(static_cast<bool>(action), "Repeat");
  // The action runs first and the wait follows. The counter goes through i32::Add because a plain
  // ++ on an endless loop would be undefined behaviour past 2147483647.
  for (std::int32_t i = 0;; i = engine::i32::Add(i, 1)) {
    action(i);
    co_await engine::WaitForSeconds(interval);
  }
}

engine::Routine RepeatCounted(int repetitions, float interval, Action<int> action, Callback onEnd) {
  for (int i = 0; i < repetitions; ++i) {
    // Here the wait comes before the action. With 3 repetitions and an interval of 2, the action
    // gets 0, 1 and 2 after about 2, 4 and 6 seconds, and `onEnd` follows the last one directly.
    co_await engine::WaitForSeconds(interval);
    // Checked inside the loop, so a count of zero or less needs no action and goes straight to
    // `onEnd`.
    RequireAction(static_cast<bool>(action), "Repeat");
    action(i);
  }
  if (onEnd) onEnd();
}

engine::Routine RepeatRandomEndless(Vector2 range, Action<int> action) {
  RequireAction(static_cast<bool>(action), "Repeat");
  for (std::int32_t i = 0;; i = engine::i32::Add(i, 1)) {
    action(i);
    // A new length is drawn for each round.
    co_await engine::WaitForSeconds(engine::Random::Range(range.x, range.y));
  }
}

engine::Routine RepeatRandomCounted(int repetitions, Vector2 range, Action<int> action, Callback onEnd) {
  for (int i = 0; i < repetitions; ++i) {
    RequireAction(static_cast<bool>(action), "Repeat");
    action(i);
    // The wait follows the action, the last one included, so `onEnd` comes one random wait after
    // the final call, unlike in RepeatCounted.
    co_await engine::WaitForSeconds(engine::Random::Range(range.x, range.y));
  }
  if (onEnd) onEnd();
}

}  // namespace

// ---------------------------------------------------------------- interpolation

engine::Routine CoroutineInterpolation::Base(float time, Action<float> action, Callback onEnd, OptionalSettings settings) {
  // An empty action is accepted here: the pass then only keeps time and calls `onEnd`.
  return Pass(time, std::move(action), std::move(onEnd), settings.value_or(Settings{}));
}
engine::Routine CoroutineInterpolation::Base(float time, float from, float to, Action<float> action, Callback onEnd,
                                        OptionalSettings settings) {
  return Typed<float>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineInterpolation::Base(float time, Color from, Color to, Action<Color> action, Callback onEnd,
                                        OptionalSettings settings) {
  return Typed<Color>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineInterpolation::Base(float time, Vector2 from, Vector2 to, Action<Vector2> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Vector2>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineInterpolation::Base(float time, Vector3 from, Vector3 to, Action<Vector3> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Vector3>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineInterpolation::Base(float time, Quaternion from, Quaternion to, Action<Quaternion> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Quaternion>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}

// The host and chain forms: a factory that rebuilds the bare routine from
// the arguments captured now.
#define GARRISON_LERP_FORMS(V)                                                                                   \
  CoroutineItemPtr CoroutineInterpolation::LerpCoroutine(Host host, float time, V from, V to, Action<V> action,      \
                                                    Callback onEnd, OptionalSettings settings) {                \
    return MakeItem(host, [=] { return Base(time, from, to, action, onEnd, settings); });                       \
  }                                                                                                            \
  CoroutineChainItemPtr CoroutineInterpolation::LerpCoroutine(Host host, bool chainHead, float time, V from, V to,  \
                                                         Action<V> action, Callback onEnd,                     \
                                                         OptionalSettings settings) {                          \
    return MakeChain(host, chainHead, [=] { return Base(time, from, to, action, onEnd, settings); });           \
  }
// Each line defines the item and the chain form for one type. A further type also needs its own
// Base and LerpValue overloads and the matching declarations in the class.
GARRISON_LERP_FORMS(float)
GARRISON_LERP_FORMS(Color)
GARRISON_LERP_FORMS(Vector2)
GARRISON_LERP_FORMS(Vector3)
GARRISON_LERP_FORMS(Quaternion)
#undef GARRISON_LERP_FORMS

CoroutineItemPtr CoroutineInterpolation::LerpCoroutine(Host host, float time, Action<float> action, Callback onEnd,
                                                  OptionalSettings settings) {
  // Captured by value because the factory can outlive this call, and passed on as copies, so
  // running it again starts from the same arguments.
  return MakeItem(host, [=] { return Base(time, action, onEnd, settings); });
}
CoroutineChainItemPtr CoroutineInterpolation::LerpCoroutine(Host host, bool chainHead, float time, Action<float> action,
                                                       Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead, [=] { return Base(time, action, onEnd, settings); });
}

// ---------------------------------------------------------------- waits

engine::Routine CoroutineInterpolation::WaitAndDo(float time, Callback action) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}
CoroutineItemPtr CoroutineInterpolation::WaitAndDoCoroutine(Host host, float time, Callback action) {
  return MakeItem(host, [=] { return WaitAndDo(time, action); });
}
// The head flag comes last here and in DoAfterNextFrameCoroutine, not right after the host as in
// the lerp and repeat forms.
CoroutineChainItemPtr CoroutineInterpolation::WaitAndDoCoroutine(Host host, float time, Callback action,
                                                            bool chianHead) {
  return MakeChain(host, chianHead, [=] { return WaitAndDo(time, action); });
}

engine::Routine CoroutineInterpolation::WaitAndDoUnscaled(float time, Callback action) {
  // Zero and negative times are raised to 0.001, so the wait is given a positive length.
  co_await engine::WaitForSecondsRealtime(std::max(time, 0.001f));
  if (action) action();
}
CoroutineItemPtr CoroutineInterpolation::WaitAndDoCoroutineUnscaled(Host host, float time, Callback action) {
  return MakeItem(host, [=] { return WaitAndDoUnscaled(time, action); });
}

// Suspends exactly once and then calls the action, if there is one.
engine::Routine CoroutineInterpolation::DoAfterNextFrame(Callback action) {
  co_await engine::NextFrame();
  if (action) action();
}
CoroutineItemPtr CoroutineInterpolation::DoAfterNextFrameCoroutine(Host host, Callback action) {
  return MakeItem(host, [=] { return DoAfterNextFrame(action); });
}
CoroutineChainItemPtr CoroutineInterpolation::DoAfterNextFrameCoroutine(Host host, Callback action, bool chianHead) {
  return MakeChain(host, chianHead, [=] { return DoAfterNextFrame(action); });
}

// ---------------------------------------------------------------- repeats

engine::Routine CoroutineInterpolation::Repeat(float interval, Action<int> action) {
  // The endless forms take no end callback, since their loop has no exit of its own.
  return RepeatEndless(interval, std::move(action));
}
engine::Routine CoroutineInterpolation::Repeat(int repetitions, float interval, Action<int> action, Callback onEnd) {
  return RepeatCounted(repetitions, interval, std::move(action), std::move(onEnd));
}
engine::Routine CoroutineInterpolation::Repeat(Vector2 randomInterval, Action<int> action) {
  return RepeatRandomEndless(randomInterval, std::move(action));
}
engine::Routine CoroutineInterpolation::Repeat(int repetitions, Vector2 randomInterval, Action<int> action,
                                          Callback onEnd) {
  return RepeatRandomCounted(repetitions, randomInterval, std::move(action), std::move(onEnd));
}

// In these forms the captured types pick the Repeat overload: a float gives a fixed interval, a
// Vector2 a random range, and a leading int a counted run.
CoroutineItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, float interval, Action<int> action) {
  return MakeItem(host, [=] { return Repeat(interval, action); });
}
CoroutineItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, int repetitions, float interval, Action<int> action,
                                                    Callback onEnd) {
  return MakeItem(host, [=] { return Repeat(repetitions, interval, action, onEnd); });
}
CoroutineItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, Vector2 randomInterval, Action<int> action) {
  return MakeItem(host, [=] { return Repeat(randomInterval, action); });
}
CoroutineItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, int repetitions, Vector2 randomInterval,
                                                    Action<int> action, Callback onEnd) {
  return MakeItem(host, [=] { return Repeat(repetitions, randomInterval, action, onEnd); });
}
CoroutineChainItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, bool chainHead, float interval,
                                                         Action<int> action) {
  return MakeChain(host, chainHead, [=] { return Repeat(interval, action); });
}
CoroutineChainItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, bool chainHead, int repetitions, float interval,
                                                         Action<int> action, Callback onEnd) {
  return MakeChain(host, chainHead, [=] { return Repeat(repetitions, interval, action, onEnd); });
}
CoroutineChainItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, bool chainHead, Vector2 randomInterval,
                                                         Action<int> action) {
  return MakeChain(host, chainHead, [=] { return Repeat(randomInterval, action); });
}
CoroutineChainItemPtr CoroutineInterpolation::RepeatCoroutine(Host host, bool chainHead, int repetitions,
                                                         Vector2 randomInterval, Action<int> action,
                                                         Callback onEnd) {
  return MakeChain(host, chainHead, [=] { return Repeat(repetitions, randomInterval, action, onEnd); });
}


}  // namespace garrison::frame
