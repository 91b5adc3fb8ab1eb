/*
 * Builds timed effects on engine coroutines: value interpolation, waits, repeats, colour and
 * transform changes, and an HTTP reachability check. Public overloads give a bare routine, a
 * CoroutineItem bound to a host, or a CoroutineChainItem that also carries a chain-head flag. The
 * item shapes hold a factory that builds a fresh routine from arguments copied at the call.
 * Interpolations end in Pass, which runs elapsed time through a curve, while Typed maps the curve
 * value onto the wanted type. Start colours and poses are read when the public method is called,
 * not when the routine first runs.
 */
#include "game/frame/coroutine_template.h"

#include <algorithm>
#include <stdexcept>

#include "game/frame/extensions.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/net/http_client.h"
#include "platform/ui/graphic.h"

namespace garrison::frame {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Callback = CoroutineTemplate::Callback;
using OptionalSettings = CoroutineTemplate::OptionalSettings;
template <class V>
using Action = CoroutineTemplate::Action<V>;

// ---------------------------------------------------------------- settings and curves

CoroutineSettings::CoroutineSettings() : curve(CoroutineTemplate::LinearCurve()) {}

// An absent curve_ falls back to the linear curve, so a constructed settings object has a curve
// for Pass to evaluate in either case. curve_ is taken by value, which is why its content can be
// moved out.
CoroutineSettings::CoroutineSettings(bool invokeOnceBeforeDelay_, float delay_, bool pingPong_, bool repeat_,
                                     float interval_, std::optional<engine::AnimationCurve> curve_)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay_),
      delay(delay_),
      pingPong(pingPong_),
      repeat(repeat_),
      interval(interval_),
      curve(curve_ ? std::move(*curve_) : CoroutineTemplate::LinearCurve()) {}

// Each setting is registered under a string name, separate from the member pointer. A new setting
// needs its own entry here to be visible to the engine's reflection, and renaming a member does
// not change the registered name.
void CoroutineSettings::Reflect(engine::TypeBuilder<CoroutineSettings>& t) {
  t.Field("invokeOnceBeforeDelay", &CoroutineSettings::invokeOnceBeforeDelay)
      .Field("delay", &CoroutineSettings::delay)
      .Field("pingPong", &CoroutineSettings::pingPong)
      .Field("repeat", &CoroutineSettings::repeat)
      .Field("interval", &CoroutineSettings::interval)
      .Field("curve", &CoroutineSettings::curve);
}

// The keys run from (0, 0) to (1, 1), so a pass starts exactly on the from value and ends exactly
// on the to value. This is the default curve when the settings name none.
engine::AnimationCurve CoroutineTemplate::LinearCurve() {
  return engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

// Shares its end points with LinearCurve and differs in the last two numbers of each key, which
// are 0 instead of 1. Swapping one curve for the other therefore changes the pacing but not where
// an interpolation starts or ends.
engine::AnimationCurve CoroutineTemplate::EaseInOutCurve() {
  return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

// Takes the components named by axis from value and the rest from keep. With value (9, 8, 7), keep
// (1, 2, 3) and Axis::XZ the result is (9, 2, 7). What the caller passes as keep decides how the
// unselected axes behave: moves and scales pass the current state, rotations the starting angles.
Vector3 CoroutineTemplate::ApplyAxis(Axis axis, const Vector3& value, const Vector3& keep) {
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

// Blends the four components linearly and then normalises, so the result is a unit rotation but
// the angular speed is not quite constant. t is not clamped: a curve that leaves the 0 to 1 range
// carries the rotation past its end points.
Quaternion CoroutineTemplate::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q describe the same rotation, so b is negated when it lies in the opposite half, which
  // makes the blend take the shorter way round. For a with w = 1 and b with w = -1 the dot product
  // is -1 and end becomes equal to a. Without the flip the blend at t = 0.5 would be all zeros.
  Quaternion end = glm::dot(a, b) < 0 ? -b : b;
  Quaternion q(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t);
  float len = glm::length(q);
  // A zero-length blend has no direction to normalise, and dividing by it would yield NaN
  // components, so the identity rotation is returned instead.
  return len > 0 ? q / len : engine::IdentityQuaternion();
}

namespace {

// ---------------------------------------------------------------- building blocks

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
// The LerpValue overloads share one name so that Typed can pick the right one from its value type.
// None of them clamps t, so a curve value of 1.2 between 0 and 10 gives 12.
Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Alpha is blended along with the three colour channels. A fade that should leave the hue alone
// must therefore start and end on the same r, g and b, which is what AlphaTarget arranges.
Color LerpValue(Color a, Color b, float t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}
// Rotations cannot use the plain a + (b - a) * t of the other overloads, because the result would
// lose unit length between the end points.
Quaternion LerpValue(Quaternion a, Quaternion b, float t) { return CoroutineTemplate::LerpUnclamped(a, b, t); }

// The interpolation pass. `report` gets the curve value (may be empty).
engine::Routine Pass(float time, Action<float> report, Callback onEnd, CoroutineSettings s) {
  // Turns linear progress k into a curve value before reporting it: at t = 0.5 of time = 2, k is
  // 0.25 and the callback gets whatever the curve holds there. Capturing by reference works across
  // suspensions because report and s are by-value parameters and so live in the coroutine frame.
  auto emit = [&](float k) {
    if (report) report(s.curve.Evaluate(k));
  };
  // The delay is outside the loop, so it is served once and not again on repeats.
  // invokeOnceBeforeDelay has an effect only when there is a delay.
  if (s.delay > 0) {
    // Puts the target on its start value for the length of the delay. Without this flag it keeps
    // whatever value it had until the wait is over.
    if (s.invokeOnceBeforeDelay) emit(0);
    co_await engine::WaitForSeconds(s.delay);
  }
  // The test comes at the end, so one full pass runs even when repeat is false.
  do {
    float t = 0;
    // With time at zero or below the loop is skipped, so t / time is never a division by zero and
    // the pass goes straight to its final value. With time = 1 and frames of 0.4 s it reports
    // progress 0, 0.4 and 0.8, and leaves once t reaches 1.2.
    while (t < time) {
      emit(t / time);
      co_await engine::NextFrame();
      // The step is added after the wait, so it is the duration belonging to the frame the routine
      // has just resumed in.
      t += engine::Time::deltaTime();
    }
    if (!s.pingPong) {
      // The loop stops as soon as t reaches or passes time and does not report that step, so the
      // exact end must be sent here. Without it the example above would stay at 0.8.
      emit(1);
    } else {
      // The forward loop usually overshoots, so t is set back to time before running down. With
      // time = 1 and frames of 0.4 s the way back reports 1, 0.6 and 0.2. The peak is thus
      // reported by the first step of this loop rather than by the forward one.
      t = time;
      while (t > 0) {
        emit(t / time);
        co_await engine::NextFrame();
        t -= engine::Time::deltaTime();
      }
      // Lands exactly on the start value, since the loop above ends at or below zero without
      // reporting. For a ping-pong pass with time = 0 this is the only report.
      emit(0);
    }
    // Runs once per pass and not once per routine: a repeating interpolation calls it at the end
    // of each cycle, before the interval. A ping-pong cycle counts as one pass, there and back.
    if (onEnd) onEnd();
    // The wait also follows the last pass, so a routine that does not repeat still finishes only
    // after its interval, although onEnd has already run.
    co_await engine::WaitForSeconds(s.interval);
  } while (s.repeat);
}

template <class V>
engine::Routine Typed(float time, V from, V to, Action<V> action, Callback onEnd, OptionalSettings settings) {
  // Typed is an ordinary function that returns Pass's routine, so the settings are resolved to
  // defaults right here, while the wrapper below runs later, once per report.
  return Pass(
      time,
      [from, to, action = std::move(action)](float f) {
        // The wrapper is itself never empty, so Pass's check for an empty report cannot catch a
        // missing action. The test here turns it into an exception at the first report, which may
        // come only after the delay, and not at the call that built the routine.
        if (!action) throw std::invalid_argument("CoroutineTemplate: an interpolation has no action for its values");
        action(LerpValue(from, to, f));
      },
      std::move(onEnd), settings.value_or(CoroutineSettings{}));
}

// The item receives the factory rather than a finished routine, because a coroutine can run
// through only once. Starting the effect again needs a new routine built from the same captured
// arguments.
CoroutineItemPtr MakeItem(engine::Behaviour* host, RoutineFactory factory) {
  return std::make_shared<CoroutineItem>(host, std::move(factory));
}
// Takes head before the factory, but the CoroutineChainItem constructor expects the factory first
// and the flag last.
CoroutineChainItemPtr MakeChain(engine::Behaviour* host, bool head, RoutineFactory factory) {
  return std::make_shared<CoroutineChainItem>(host, std::move(factory), head);
}

// Called from inside the repeat coroutines, so the exception is raised in the routine body and
// surfaces through the routine rather than from a check in the Repeat call itself.
void RequireAction(bool present, const char* what) {
  if (!present) throw std::invalid_argument(std::string("CoroutineTemplate: ") + what + " has no action");
}

// Acts first and waits afterwards: with an interval of 2 the action gets 0 at once, 1 after two
// seconds, and so on. There is no end callback because the loop has no exit of its own.
engine::Routine RepeatEndless(float interval, Action<int> action) {
  RequireAction(static_cast<bool>(action), "Repeat");
  // The counter advances through engine::i32::Add instead of ++i, since the loop is unbounded and
  // a plain signed increment past 2147483647 is undefined behaviour in C++.
  for (std::int32_t i = 0;; i = engine::i32::Add(i, 1)) {
    action(i);
    co_await engine::WaitForSeconds(interval);
  }
}

// Unlike the endless form, this one waits before each action. Three repetitions at an interval of
// 2 call the action with 0, 1 and 2 at about 2, 4 and 6 seconds, and onEnd follows the last action
// directly. With zero or negative repetitions the loop is skipped and onEnd runs straight away.
engine::Routine RepeatCounted(int repetitions, float interval, Action<int> action, Callback onEnd) {
  for (int i = 0; i < repetitions; ++i) {
    co_await engine::WaitForSeconds(interval);
    // Checked inside the loop, so a missing action is reported only after the first wait, and not
    // at all when there is nothing to repeat.
    RequireAction(static_cast<bool>(action), "Repeat");
    action(i);
  }
  if (onEnd) onEnd();
}

engine::Routine RepeatRandomEndless(Vector2 range, Action<int> action) {
  RequireAction(static_cast<bool>(action), "Repeat");
  for (std::int32_t i = 0;; i = engine::i32::Add(i, 1)) {
    action(i);
    // A new interval is drawn from range.x to range.y for each step, so the gaps differ from one
    // another.
    co_await engine::WaitForSeconds(engine::Random::Range(range.x, range.y));
  }
}

// Acts before waiting, the opposite order to RepeatCounted. If the range is fixed at 2 to 2, three
// repetitions act at about 0, 2 and 4 seconds, and onEnd comes at 6, after a final wait. Making
// the two counted forms share code would shift the timing of one of them.
engine::Routine RepeatRandomCounted(int repetitions, Vector2 range, Action<int> action, Callback onEnd) {
  for (int i = 0; i < repetitions; ++i) {
    RequireAction(static_cast<bool>(action), "Repeat");
    action(i);
    co_await engine::WaitForSeconds(engine::Random::Range(range.x, range.y));
  }
  if (onEnd) onEnd();
}

// ---------------------------------------------------------------- targets

engine::Transform* OwnTransform(engine::Behaviour* host) {
  if (!host || !host->IsAlive()) throw std::invalid_argument("CoroutineTemplate: no host");
  return host->transform();
}

// Hands the checked pointer back so that the check can sit inside an initialiser. It covers the
// moment of the call, and Alive covers the frames after it.
engine::Transform* Require(engine::Transform* t, const char* what) {
  if (!t || !t->IsAlive()) throw std::invalid_argument(std::string("CoroutineTemplate::") + what + ": no transform");
  return t;
}

// A transform can be destroyed between two frames of a running effect, so the reference is tested
// again at each step before it is used. The exception is a runtime_error here, against
// invalid_argument for a bad pointer at the call.
engine::Transform& Alive(const engine::Ref<engine::Transform>& t, const char* what) {
  if (!t) throw std::runtime_error(std::string("CoroutineTemplate::") + what + ": the transform was destroyed");
  return *t;
}

// Reading and writing must use the same space: a world position written back as a local one would
// displace a transform that has an offset parent. Any value other than Space::World is treated as
// local.
Vector3 PositionOf(const engine::Transform& t, Space space) {
  return space == Space::World ? t.position() : t.localPosition();
}
void SetPosition(engine::Transform& t, Space space, const Vector3& p) {
  if (space == Space::World)
    t.SetPosition(p);
  else
    t.SetLocalPosition(p);
}
// The angles are Euler angles as the transform reports them, and interpolation works on these
// three numbers rather than on a quaternion.
Vector3 AnglesOf(const engine::Transform& t, Space space) {
  return space == Space::World ? t.eulerAngles() : t.localEulerAngles();
}
void SetAngles(engine::Transform& t, Space space, const Vector3& a) {
  if (space == Space::World)
    t.SetEulerAngles(a);
  else
    t.SetLocalEulerAngles(a);
}

using Axis = CoroutineAxis;

// Reduces a colour source to a getter and setter pair, so that Graphic targets and caller-supplied
// functions go through the same ColorFactory and AlphaTarget.
struct ColorAccess {
  CoroutineTemplate::ColorGetter get;
  CoroutineTemplate::ColorSetter set;
};

// Checks the pointer once at the call and then keeps only an engine::Ref. Both lambdas test that
// Ref on each use, because the graphic may be destroyed while a fade is still running.
ColorAccess AccessOf(engine::ui::Graphic* graphic) {
  if (!graphic || !graphic->IsAlive()) throw std::invalid_argument("CoroutineTemplate::ChangeColor: no graphic");
  engine::Ref<engine::ui::Graphic> g(graphic);
  return {[g] {
            if (!g) throw std::runtime_error("CoroutineTemplate::ChangeColor: the graphic was destroyed");
            return g->color();
          },
          [g](Color c) {
            if (!g) throw std::runtime_error("CoroutineTemplate::ChangeColor: the graphic was destroyed");
            g->SetColor(c);
          }};
}

// Both functions are required at the call: the getter supplies the start colour before any routine
// exists, and the setter is needed from the first report on.
ColorAccess AccessOf(CoroutineTemplate::ColorGetter get, CoroutineTemplate::ColorSetter set) {
  if (!get || !set) throw std::invalid_argument("CoroutineTemplate::ChangeColor: no colour getter or setter");
  return {std::move(get), std::move(set)};
}

// Takes the current colour and changes only its alpha, so the interpolation has equal r, g and b
// at both ends and only alpha moves. It reads the colour at the call, not when the routine starts.
Color AlphaTarget(const ColorAccess& access, float alpha) { return Extensions::WithAlpha(access.get(), alpha); }

// Sends a HEAD request, since only the status matters and no body is needed. The parameters are
// taken by value because they must outlive the suspension at the request.
engine::Routine CheckConnection(Action<bool> callback, float timeout, std::string echoServer) {
  engine::net::Request request;
  request.method = "HEAD";
  request.url = std::move(echoServer);
  request.headersOnly = true;
  request.timeoutSeconds = timeout;
  auto& http = engine::Engine::Current().Service<engine::net::HttpClient>();
  engine::net::Response response = co_await http.Send(std::move(request));
  // Only status 200 counts as online: a request that succeeds with a 204, for example, reports
  // false. Failures are also reported as false through the same callback.
  const bool online = response.Succeeded() && response.responseCode == 200;
  if (callback) callback(online);
}

// A function-local static is initialised on first use, which avoids depending on the order in
// which globals are set up. The returned reference is writable, so the getter and setter at the
// end share this one string.
std::string& EchoServerSetting() {
  static std::string address = CoroutineTemplate::kDefaultEchoServer;
  return address;
}

}  // namespace

// ---------------------------------------------------------------- interpolation

engine::Routine CoroutineTemplate::Base(float time, Action<float> action, Callback onEnd, OptionalSettings settings) {
  // Passes the action to Pass directly, without the wrapper in Typed. An empty action is accepted
  // here: nothing is reported, but the timing and onEnd still run.
  return Pass(time, std::move(action), std::move(onEnd), settings.value_or(Settings{}));
}
engine::Routine CoroutineTemplate::Base(float time, float from, float to, Action<float> action, Callback onEnd,
                                        OptionalSettings settings) {
  return Typed<float>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineTemplate::Base(float time, Color from, Color to, Action<Color> action, Callback onEnd,
                                        OptionalSettings settings) {
  return Typed<Color>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineTemplate::Base(float time, Vector2 from, Vector2 to, Action<Vector2> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Vector2>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineTemplate::Base(float time, Vector3 from, Vector3 to, Action<Vector3> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Vector3>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}
engine::Routine CoroutineTemplate::Base(float time, Quaternion from, Quaternion to, Action<Quaternion> action,
                                        Callback onEnd, OptionalSettings settings) {
  return Typed<Quaternion>(time, from, to, std::move(action), std::move(onEnd), std::move(settings));
}

// The host and chain forms: a factory that rebuilds the bare routine from
// the arguments captured now.
#define GARRISON_LERP_FORMS(V)                                                                                   \
  CoroutineItemPtr CoroutineTemplate::LerpCoroutine(Host host, float time, V from, V to, Action<V> action,      \
                                                    Callback onEnd, OptionalSettings settings) {                \
    return MakeItem(host, [=] { return Base(time, from, to, action, onEnd, settings); });                       \
  }                                                                                                            \
  CoroutineChainItemPtr CoroutineTemplate::LerpCoroutine(Host host, bool chainHead, float time, V from, V to,  \
                                                         Action<V> action, Callback onEnd,                     \
                                                         OptionalSettings settings) {                          \
    return MakeChain(host, chainHead, [=] { return Base(time, from, to, action, onEnd, settings); });           \
  }
// Defines the item and chain forms for each value type that has a from/to Base overload. A further
// type needs a LerpValue overload, a Base overload and a line here.
GARRISON_LERP_FORMS(float)
GARRISON_LERP_FORMS(Color)
GARRISON_LERP_FORMS(Vector2)
GARRISON_LERP_FORMS(Vector3)
GARRISON_LERP_FORMS(Quaternion)
#undef GARRISON_LERP_FORMS

CoroutineItemPtr CoroutineTemplate::LerpCoroutine(Host host, float time, Action<float> action, Callback onEnd,
                                                  OptionalSettings settings) {
  // The lambda captures by copy and passes copies on, so the factory still holds its action and
  // onEnd after a start. Moving them out would leave a later start without callbacks.
  return MakeItem(host, [=] { return Base(time, action, onEnd, settings); });
}
CoroutineChainItemPtr CoroutineTemplate::LerpCoroutine(Host host, bool chainHead, float time, Action<float> action,
                                                       Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead, [=] { return Base(time, action, onEnd, settings); });
}

// ---------------------------------------------------------------- waits

engine::Routine CoroutineTemplate::WaitAndDo(float time, Callback action) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}
CoroutineItemPtr CoroutineTemplate::WaitAndDoCoroutine(Host host, float time, Callback action) {
  return MakeItem(host, [=] { return WaitAndDo(time, action); });
}
// The chain flag comes last here, whereas the LerpCoroutine, RepeatCoroutine and transform chain
// forms take it right after the host.
CoroutineChainItemPtr CoroutineTemplate::WaitAndDoCoroutine(Host host, float time, Callback action,
                                                            bool chianHead) {
  return MakeChain(host, chianHead, [=] { return WaitAndDo(time, action); });
}

// Waits in real time instead of the engine time that WaitForSeconds uses. The wait is kept to at
// least 0.001 s, so a time of 0 or a negative time becomes 0.001.
engine::Routine CoroutineTemplate::WaitAndDoUnscaled(float time, Callback action) {
  co_await engine::WaitForSecondsRealtime(std::max(time, 0.001f));
  if (action) action();
}
CoroutineItemPtr CoroutineTemplate::WaitAndDoCoroutineUnscaled(Host host, float time, Callback action) {
  return MakeItem(host, [=] { return WaitAndDoUnscaled(time, action); });
}

// Suspends exactly once, so the action runs when the routine resumes on the next frame and not
// within the call that started it.
engine::Routine CoroutineTemplate::DoAfterNextFrame(Callback action) {
  co_await engine::NextFrame();
  if (action) action();
}
CoroutineItemPtr CoroutineTemplate::DoAfterNextFrameCoroutine(Host host, Callback action) {
  return MakeItem(host, [=] { return DoAfterNextFrame(action); });
}
CoroutineChainItemPtr CoroutineTemplate::DoAfterNextFrameCoroutine(Host host, Callback action, bool chianHead) {
  return MakeChain(host, chianHead, [=] { return DoAfterNextFrame(action); });
}

// ---------------------------------------------------------------- repeats

engine::Routine CoroutineTemplate::Repeat(float interval, Action<int> action) {
  // The argument types select the loop: a float interval gives a fixed gap, a Vector2 a random
  // one, and a leading int makes it counted.
  return RepeatEndless(interval, std::move(action));
}
// Acts only after the first interval, while the uncounted form above acts immediately.
engine::Routine CoroutineTemplate::Repeat(int repetitions, float interval, Action<int> action, Callback onEnd) {
  return RepeatCounted(repetitions, interval, std::move(action), std::move(onEnd));
}
engine::Routine CoroutineTemplate::Repeat(Vector2 randomInterval, Action<int> action) {
  return RepeatRandomEndless(randomInterval, std::move(action));
}
// Acts immediately, and onEnd comes one random interval after the last action.
engine::Routine CoroutineTemplate::Repeat(int repetitions, Vector2 randomInterval, Action<int> action,
                                          Callback onEnd) {
  return RepeatRandomCounted(repetitions, randomInterval, std::move(action), std::move(onEnd));
}

CoroutineItemPtr CoroutineTemplate::RepeatCoroutine(Host host, float interval, Action<int> action) {
  return MakeItem(host, [=] { return Repeat(interval, action); });
}
// The second argument separates the overloads by type: an int is the number of repetitions, while
// a bool selects a chain form. Passing 1 where true is meant therefore asks for something else.
CoroutineItemPtr CoroutineTemplate::RepeatCoroutine(Host host, int repetitions, float interval, Action<int> action,
                                                    Callback onEnd) {
  return MakeItem(host, [=] { return Repeat(repetitions, interval, action, onEnd); });
}
CoroutineItemPtr CoroutineTemplate::RepeatCoroutine(Host host, Vector2 randomInterval, Action<int> action) {
  return MakeItem(host, [=] { return Repeat(randomInterval, action); });
}
CoroutineItemPtr CoroutineTemplate::RepeatCoroutine(Host host, int repetitions, Vector2 randomInterval,
                                                    Action<int> action, Callback onEnd) {
  return MakeItem(host, [=] { return Repeat(repetitions, randomInterval, action, onEnd); });
}
CoroutineChainItemPtr CoroutineTemplate::RepeatCoroutine(Host host, bool chainHead, float interval,
                                                         Action<int> action) {
  return MakeChain(host, chainHead, [=] { return Repeat(interval, action); });
}
CoroutineChainItemPtr CoroutineTemplate::RepeatCoroutine(Host host, bool chainHead, int repetitions, float interval,
                                                         Action<int> action, Callback onEnd) {
  return MakeChain(host, chainHead, [=] { return Repeat(repetitions, interval, action, onEnd); });
}
CoroutineChainItemPtr CoroutineTemplate::RepeatCoroutine(Host host, bool chainHead, Vector2 randomInterval,
                                                         Action<int> action) {
  return MakeChain(host, chainHead, [=] { return Repeat(randomInterval, action); });
}
CoroutineChainItemPtr CoroutineTemplate::RepeatCoroutine(Host host, bool chainHead, int repetitions,
                                                         Vector2 randomInterval, Action<int> action,
                                                         Callback onEnd) {
  return MakeChain(host, chainHead, [=] { return Repeat(repetitions, randomInterval, action, onEnd); });
}

// ---------------------------------------------------------------- colours

namespace {
// The colour at the call is read once, here; every start of the factory
// runs from it.
RoutineFactory ColorFactory(float time, const ColorAccess& access, Color to, Callback onEnd,
                            OptionalSettings settings) {
  // Reading the colour outside the lambda fixes it for all starts. If a fade from white to red is
  // started again when already red, it jumps back to white and runs the same way.
  const Color from = access.get();
  // Copied into a local so that the lambda captures just the setter. The getter has done its work
  // by now and need not be kept alive by the factory.
  auto set = access.set;
  return [=] { return Typed<Color>(time, from, to, set, onEnd, settings); };
}
}  // namespace


engine::Routine CoroutineTemplate::ChangeColor(float time, engine::ui::Graphic* graphic, Color to, Callback onEnd,
                                               OptionalSettings settings) {
  // ChangeColor is not a coroutine itself, so the graphic is checked and its colour read before
  // this returns. The trailing call then builds the single routine, and the factory is discarded.
  return ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings))();
}
engine::Routine CoroutineTemplate::ChangeColor(float time, ColorGetter get, ColorSetter set, Color to,
                                               Callback onEnd, OptionalSettings settings) {
  return ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd), std::move(settings))();
}


CoroutineItemPtr CoroutineTemplate::ChangeColor(Host host, float time, engine::ui::Graphic* graphic, Color to,
                                                Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::ChangeColor(Host host, float time, ColorGetter get, ColorSetter set, Color to,
                                                Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd),
                                     std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ChangeColor(Host host, bool chainHead, float time,
                                                     engine::ui::Graphic* graphic, Color to, Callback onEnd,
                                                     OptionalSettings settings) {
  return MakeChain(host, chainHead, ColorFactory(time, AccessOf(graphic), to, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ChangeColor(Host host, bool chainHead, float time, ColorGetter get,
                                                     ColorSetter set, Color to, Callback onEnd,
                                                     OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   ColorFactory(time, AccessOf(std::move(get), std::move(set)), to, std::move(onEnd),
                                std::move(settings)));
}

CoroutineItemPtr CoroutineTemplate::ChangeAlpha(Host host, float time, engine::ui::Graphic* graphic, float to,
                                                Callback onEnd, OptionalSettings settings) {
  // Kept in a local because it is used twice, for the target and for the start colour. The setter
  // writes a whole colour at each step, so r, g and b stay as read here, and a colour change made
  // elsewhere during the fade is overwritten.
  auto access = AccessOf(graphic);
  return MakeItem(host, ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::ChangeAlpha(Host host, float time, ColorGetter get, ColorSetter set, float to,
                                                Callback onEnd, OptionalSettings settings) {
  // With caller-supplied functions the getter is called twice before the item exists, once for the
  // target and once for the start colour. It should return the same colour both times, or the
  // other channels will drift along with alpha.
  auto access = AccessOf(std::move(get), std::move(set));
  return MakeItem(host, ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ChangeAlpha(Host host, bool chainHead, float time,
                                                     engine::ui::Graphic* graphic, float to, Callback onEnd,
                                                     OptionalSettings settings) {
  auto access = AccessOf(graphic);
  return MakeChain(host, chainHead,
                   ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ChangeAlpha(Host host, bool chainHead, float time, ColorGetter get,
                                                     ColorSetter set, float to, Callback onEnd,
                                                     OptionalSettings settings) {
  auto access = AccessOf(std::move(get), std::move(set));
  return MakeChain(host, chainHead,
                   ColorFactory(time, access, AlphaTarget(access, to), std::move(onEnd), std::move(settings)));
}

// ---------------------------------------------------------------- transform steps
//
// The start pose is read at the call: the factory captures the absolute
// target (and, for rotations, the angles at the call) so that every start
// runs the same interpolation.

namespace {
// Interpolates all three components from the position at the call to an absolute target and
// filters them by axis only when writing.
RoutineFactory MoveFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Space space,
                           Callback onEnd, OptionalSettings settings) {
  engine::Ref<engine::Transform> t(Require(transform, "MoveTo"));
  const Vector3 from = PositionOf(*t, space);
  return [=] {
    auto action = [t, axis, space](Vector3 v) {
      auto& tr = Alive(t, "MoveTo");
      // The unselected axes are read afresh at each step, so something else may move them
      // meanwhile. On the way from (0, 0, 0) to (10, 5, 0) with Axis::X, halfway through, a
      // transform that has been lifted to y = 3 is set to (5, 3, 0).
      SetPosition(tr, space, CoroutineTemplate::ApplyAxis(axis, v, PositionOf(tr, space)));
    };
    return Typed<Vector3>(time, from, target, action, onEnd, settings);
  };
}
// Turns the offset into an absolute target at the call and leaves the rest to MoveFactory. From x
// = 2 with an offset of 3 the target is 5, and a second start runs from 2 to 5 again rather than
// from 5 to 8.
RoutineFactory MoveByFactory(engine::Transform* transform, float time, Vector3 offset, Axis axis, Space space,
                             Callback onEnd, OptionalSettings settings) {
  // MoveFactory makes the same check, but the position is dereferenced for the sum before that
  // function is entered.
  Require(transform, "MoveTo");
  return MoveFactory(transform, PositionOf(*transform, space) + offset, time, axis, space, std::move(onEnd),
                     std::move(settings));
}
// Works like MoveFactory but on the local scale, which is why it takes no Space. Unselected axes
// again follow the transform's current scale.
RoutineFactory ScaleFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Callback onEnd,
                            OptionalSettings settings) {
  engine::Ref<engine::Transform> t(Require(transform, "ScaleTo"));
  const Vector3 from = t->localScale();
  return [=] {
    auto action = [t, axis](Vector3 v) {
      auto& tr = Alive(t, "ScaleTo");
      tr.SetLocalScale(CoroutineTemplate::ApplyAxis(axis, v, tr.localScale()));
    };
    return Typed<Vector3>(time, from, target, action, onEnd, settings);
  };
}
// Blends the three angles as plain numbers, with no wrap at 360. Going from y = 350 to y = 10
// passes through 180, and a target beyond 360 produces full turns.
RoutineFactory RotateFactory(engine::Transform* transform, Vector3 target, float time, Axis axis, Space space,
                             Callback onEnd, OptionalSettings settings) {
  engine::Ref<engine::Transform> t(Require(transform, "RotateTo"));
  const Vector3 from = AnglesOf(*t, space);
  return [=] {
    auto action = [t, axis, space, from](Vector3 v) {
      // Unselected axes are held at the angles from the call, not read back as in MoveFactory. One
      // rotation has several Euler triples, so angles read back after a write can differ from
      // those written and would disturb the other axes. Changes made elsewhere to those axes
      // during the turn are therefore overwritten.
      SetAngles(Alive(t, "RotateTo"), space, CoroutineTemplate::ApplyAxis(axis, v, from));
    };
    return Typed<Vector3>(time, from, target, action, onEnd, settings);
  };
}
// Adds the amount to the angles at the call without reducing the sum. Starting at y = 90, an
// amount of 720 gives a target of 810 and so two full turns. A repeated start covers the same
// range again.
RoutineFactory RotateByFactory(engine::Transform* transform, Vector3 amount, float time, Axis axis, Space space,
                               Callback onEnd, OptionalSettings settings) {
  Require(transform, "Rotate");
  return RotateFactory(transform, AnglesOf(*transform, space) + amount, time, axis, space, std::move(onEnd),
                       std::move(settings));
}
}  // namespace

// Bare forms build the routine now from the factory (one start).
engine::Routine CoroutineTemplate::MoveTo(Transform* transform, Vector3 target, float time, Axis axis, Space space,
                                          Callback onEnd, OptionalSettings settings) {
  return MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings))();
}
// Here x, y and z are an offset from the current position, while the overload with a Vector3 takes
// an absolute target. Both share the name MoveTo, so the argument form decides the meaning.
engine::Routine CoroutineTemplate::MoveTo(Transform* transform, float time, float x, float y, float z, Axis axis,
                                          Space space, Callback onEnd, OptionalSettings settings) {
  return MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineTemplate::MoveTo(Host host, Vector3 target, float time, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  // OwnTransform is evaluated before the item is made, so the host is checked and its position
  // read at this call, however late the item is started.
  return MakeItem(host, MoveFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                    std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::MoveTo(Host host, float time, float x, float y, float z, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, MoveByFactory(OwnTransform(host), time, {x, y, z}, axis, space, std::move(onEnd),
                                      std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::MoveTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                           Space space, Callback onEnd, OptionalSettings settings) {
  // The moved transform and the host may be different objects. Only the transform is checked here,
  // and the host is simply handed to the item.
  return MakeItem(host, MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::MoveTo(Host host, Transform* transform, float time, float x, float y, float z,
                                           Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  return MakeItem(host,
                  MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::MoveTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                Space space, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   MoveFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::MoveTo(Host host, bool chainHead, float time, float x, float y, float z,
                                                Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   MoveByFactory(OwnTransform(host), time, {x, y, z}, axis, space, std::move(onEnd),
                                 std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::MoveTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                float time, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   MoveFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::MoveTo(Host host, bool chainHead, Transform* transform, float time, float x,
                                                float y, float z, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   MoveByFactory(transform, time, {x, y, z}, axis, space, std::move(onEnd), std::move(settings)));
}

engine::Routine CoroutineTemplate::ScaleTo(Transform* transform, Vector3 target, float time, Axis axis,
                                           Callback onEnd, OptionalSettings settings) {
  // As in the other bare forms, calling the factory at once means that a bad transform throws from
  // this call and the start scale is the current one.
  return ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineTemplate::ScaleTo(Host host, Vector3 target, float time, Axis axis, Callback onEnd,
                                            OptionalSettings settings) {
  return MakeItem(host, ScaleFactory(OwnTransform(host), target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::ScaleTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                            Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ScaleTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                 Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   ScaleFactory(OwnTransform(host), target, time, axis, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::ScaleTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                 float time, Axis axis, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead, ScaleFactory(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}

// The target is an absolute set of angles in the given space, in contrast to Rotate, whose amount
// is added to the current angles.
engine::Routine CoroutineTemplate::RotateTo(Transform* transform, Vector3 target, float time, Axis axis, Space space,
                                            Callback onEnd, OptionalSettings settings) {
  return RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineTemplate::RotateTo(Host host, Vector3 target, float time, Axis axis, Space space,
                                             Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, RotateFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                      std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::RotateTo(Host host, Transform* transform, Vector3 target, float time, Axis axis,
                                             Space space, Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::RotateTo(Host host, bool chainHead, Vector3 target, float time, Axis axis,
                                                  Space space, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateFactory(OwnTransform(host), target, time, axis, space, std::move(onEnd),
                                 std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::RotateTo(Host host, bool chainHead, Transform* transform, Vector3 target,
                                                  float time, Axis axis, Space space, Callback onEnd,
                                                  OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateFactory(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

engine::Routine CoroutineTemplate::Rotate(Transform* transform, Vector3 amount, float time, Axis axis, Space space,
                                          Callback onEnd, OptionalSettings settings) {
  return RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings))();
}
// Equivalent to the overload with a Vector3 amount. Unlike the two kinds of MoveTo, both kinds of
// Rotate are relative.
engine::Routine CoroutineTemplate::Rotate(Transform* transform, float time, float x, float y, float z, Axis axis,
                                          Space space, Callback onEnd, OptionalSettings settings) {
  return RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings))();
}
CoroutineItemPtr CoroutineTemplate::Rotate(Host host, Vector3 amount, float time, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, RotateByFactory(OwnTransform(host), amount, time, axis, space, std::move(onEnd),
                                        std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::Rotate(Host host, float time, float x, float y, float z, Axis axis, Space space,
                                           Callback onEnd, OptionalSettings settings) {
  return MakeItem(host, RotateByFactory(OwnTransform(host), {x, y, z}, time, axis, space, std::move(onEnd),
                                        std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::Rotate(Host host, Transform* transform, Vector3 amount, float time, Axis axis,
                                           Space space, Callback onEnd, OptionalSettings settings) {
  return MakeItem(host,
                  RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineItemPtr CoroutineTemplate::Rotate(Host host, Transform* transform, float time, float x, float y, float z,
                                           Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  return MakeItem(host,
                  RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings)));
}
// For chained steps the angles are also read when the step is created. Two Rotate steps of 90
// built together from y = 0 both run from 0 to 90, because the second does not see the result of
// the first.
CoroutineChainItemPtr CoroutineTemplate::Rotate(Host host, bool chainHead, Vector3 amount, float time, Axis axis,
                                                Space space, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateByFactory(OwnTransform(host), amount, time, axis, space, std::move(onEnd),
                                   std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::Rotate(Host host, bool chainHead, float time, float x, float y, float z,
                                                Axis axis, Space space, Callback onEnd, OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateByFactory(OwnTransform(host), {x, y, z}, time, axis, space, std::move(onEnd),
                                   std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::Rotate(Host host, bool chainHead, Transform* transform, Vector3 amount,
                                                float time, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateByFactory(transform, amount, time, axis, space, std::move(onEnd), std::move(settings)));
}
CoroutineChainItemPtr CoroutineTemplate::Rotate(Host host, bool chainHead, Transform* transform, float time,
                                                float x, float y, float z, Axis axis, Space space, Callback onEnd,
                                                OptionalSettings settings) {
  return MakeChain(host, chainHead,
                   RotateByFactory(transform, {x, y, z}, time, axis, space, std::move(onEnd), std::move(settings)));
}

// ---------------------------------------------------------------- connectivity

engine::Routine CoroutineTemplate::CheckInternetConnection(Action<bool> callback, float timeout,
                                                           std::optional<std::string> echoServer) {
  // An address given by the caller wins over the shared setting. The choice is made as the routine
  // is built and copied into it, so a later SetEchoServer does not affect that routine.
  return CheckConnection(std::move(callback), timeout, echoServer.value_or(EchoServer()));
}
CoroutineItemPtr CoroutineTemplate::CheckInternetConnection(Host host, Action<bool> callback, float timeout,
                                                            std::optional<std::string> echoServer) {
  // echoServer is captured as the optional, still unresolved. If it is absent, the shared address
  // is looked up at each start, so SetEchoServer can still affect an item that already exists but
  // has not started.
  return MakeItem(host, [=] { return CheckInternetConnection(callback, timeout, echoServer); });
}
CoroutineChainItemPtr CoroutineTemplate::CheckInternetConnection(Host host, bool chainHead, Action<bool> callback,
                                                                 float timeout,
                                                                 std::optional<std::string> echoServer) {
  return MakeChain(host, chainHead, [=] { return CheckInternetConnection(callback, timeout, echoServer); });
}

// Returns a reference to the shared string, not a copy, so a caller that holds on to it sees the
// text change after SetEchoServer.
const std::string& CoroutineTemplate::EchoServer() { return EchoServerSetting(); }
void CoroutineTemplate::SetEchoServer(std::string address) { EchoServerSetting() = std::move(address); }

}  // namespace garrison::frame
