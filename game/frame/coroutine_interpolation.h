#pragma once
// The interpolation core of the routine library (CoroutineTemplate, in
// coroutine_template.h, is what callers name): delayed actions, repeats and
// interpolations driven by a settings record and a curve.
//
// Naming: a member ending in "Coroutine", or taking a host, starts at once on
// that host and returns a CoroutineItem; a form with a chain flag (`chainHead`
// right after the host, or `chianHead` last for WaitAndDoCoroutine and
// DoAfterNextFrameCoroutine) returns a CoroutineChainItem that starts only
// when the flag is set; forms without a host return the bare routine for
// the caller to start.
//
// The interpolation pass (Base and everything built on it):
//   1. delay > 0: report curve(0) first if invokeOnceBeforeDelay, then wait
//      `delay` seconds of game time;
//   2. t = 0; while t < time: report curve(t / time), wait a frame, t += dt;
//   3. without pingPong: report curve(1); with it: t = time; while t > 0:
//      report curve(t / time), wait a frame, t -= dt; then report curve(0);
//   4. onEnd, then wait `interval` seconds (also when not repeating);
//   5. with repeat, back to 2 (the delay is not repeated).
// A typed value is from + (to - from) * curve value, unclamped, so curves
// that leave 0..1 overshoot.
#include <functional>
#include <optional>

#include "game/frame/coroutine_item.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace garrison::frame {

// Which components of a vector a move, scale or rotation writes.
enum class CoroutineAxis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

// Where moves and rotations work: world pose or the pose relative to the parent.
enum class Space { World, Self };

struct CoroutineSettings {
  bool invokeOnceBeforeDelay = false;  // report the curve's start value once before the delay
  float delay = 0;                     // seconds of game time before the first pass only
  bool pingPong = false;               // run each pass forwards, then backwards
  bool repeat = false;                 // start again after the interval, without end
  float interval = 0;                  // seconds of game time after each pass
  engine::AnimationCurve curve;        // elapsed fraction -> value fraction

  CoroutineSettings();
  // A missing curve becomes the linear curve.
  CoroutineSettings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
                    std::optional<engine::AnimationCurve> curve = std::nullopt);

  static void Reflect(engine::TypeBuilder<CoroutineSettings>& t);
};

class CoroutineInterpolation {
 public:
  CoroutineInterpolation() = delete;

  using Axis = CoroutineAxis;
  using Settings = CoroutineSettings;
  using OptionalSettings = std::optional<Settings>;
  using Callback = std::function<void()>;
  template <class V>
  using Action = std::function<void(V)>;
  using ColorGetter = std::function<engine::Color()>;
  using ColorSetter = std::function<void(engine::Color)>;
  using Routine = engine::Routine;
  using Host = engine::Behaviour*;
  using Item = CoroutineItemPtr;
  using Chain = CoroutineChainItemPtr;
  using Transform = engine::Transform;
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;
  using Quaternion = engine::Quaternion;
  using Color = engine::Color;

  // ------------------------------------------------------------ curves
  // Keys (0, 0) and (1, 1); each call makes a new curve.
  static engine::AnimationCurve LinearCurve();     // slope 1 at both keys: f(k) = k
  static engine::AnimationCurve EaseInOutCurve();  // slope 0 at both keys: f(k) = 3k² - 2k³

  // Writes the components of `value` that `axis` names over `keep`; an axis
  // outside the enumeration writes nothing.
  static Vector3 ApplyAxis(Axis axis, const Vector3& value, const Vector3& keep);
  // The unclamped normalised interpolation of two rotations (shortest way).
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

  // ------------------------------------------------------------ interpolation
  // Plain fraction: the action gets the curve value itself (a missing action is fine).
  static Routine Base(float time, Action<float> action, Callback onEnd = {}, OptionalSettings settings = {});
  // Typed values: the action is required (its absence fails at the first report).
  static Routine Base(float time, float from, float to, Action<float> action, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Routine Base(float time, Color from, Color to, Action<Color> action, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Routine Base(float time, Vector2 from, Vector2 to, Action<Vector2> action, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Routine Base(float time, Vector3 from, Vector3 to, Action<Vector3> action, Callback onEnd = {},
                      OptionalSettings settings = {});
  static Routine Base(float time, Quaternion from, Quaternion to, Action<Quaternion> action, Callback onEnd = {},
                      OptionalSettings settings = {});

  static Item LerpCoroutine(Host host, float time, Action<float> action, Callback onEnd = {},
                            OptionalSettings settings = {});
  static Item LerpCoroutine(Host host, float time, float from, float to, Action<float> action, Callback onEnd = {},
                            OptionalSettings settings = {});
  static Item LerpCoroutine(Host host, float time, Color from, Color to, Action<Color> action, Callback onEnd = {},
                            OptionalSettings settings = {});
  static Item LerpCoroutine(Host host, float time, Vector2 from, Vector2 to, Action<Vector2> action,
                            Callback onEnd = {}, OptionalSettings settings = {});
  static Item LerpCoroutine(Host host, float time, Vector3 from, Vector3 to, Action<Vector3> action,
                            Callback onEnd = {}, OptionalSettings settings = {});
  static Item LerpCoroutine(Host host, float time, Quaternion from, Quaternion to, Action<Quaternion> action,
                            Callback onEnd = {}, OptionalSettings settings = {});

  static Chain LerpCoroutine(Host host, bool chainHead, float time, Action<float> action, Callback onEnd = {},
                             OptionalSettings settings = {});
  static Chain LerpCoroutine(Host host, bool chainHead, float time, float from, float to, Action<float> action,
                             Callback onEnd = {}, OptionalSettings settings = {});
  static Chain LerpCoroutine(Host host, bool chainHead, float time, Color from, Color to, Action<Color> action,
                             Callback onEnd = {}, OptionalSettings settings = {});
  static Chain LerpCoroutine(Host host, bool chainHead, float time, Vector2 from, Vector2 to,
                             Action<Vector2> action, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain LerpCoroutine(Host host, bool chainHead, float time, Vector3 from, Vector3 to,
                             Action<Vector3> action, Callback onEnd = {}, OptionalSettings settings = {});
  static Chain LerpCoroutine(Host host, bool chainHead, float time, Quaternion from, Quaternion to,
                             Action<Quaternion> action, Callback onEnd = {}, OptionalSettings settings = {});

  // ------------------------------------------------------------ waits
  // Wait `time` seconds of game time (<= 0: one frame), then the action if any.
  static Routine WaitAndDo(float time, Callback action);
  static Item WaitAndDoCoroutine(Host host, float time, Callback action);
  static Chain WaitAndDoCoroutine(Host host, float time, Callback action, bool chianHead);
  // Wait max(time, 0.001) seconds of real time, then the action if any.
  static Routine WaitAndDoUnscaled(float time, Callback action);
  static Item WaitAndDoCoroutineUnscaled(Host host, float time, Callback action);
  // Wait one frame, then the action if any.
  static Routine DoAfterNextFrame(Callback action);
  static Item DoAfterNextFrameCoroutine(Host host, Callback action);
  static Chain DoAfterNextFrameCoroutine(Host host, Callback action, bool chianHead);

  // ------------------------------------------------------------ repeats
  // The action (required) gets the pass number 0, 1, 2, ...
  // Endless: action(i), then wait `interval`.
  static Routine Repeat(float interval, Action<int> action);
  // Counted: for each i, wait `interval`, then action(i); then onEnd. With
  // repetitions <= 0 only onEnd runs, at once.
  static Routine Repeat(int repetitions, float interval, Action<int> action, Callback onEnd = {});
  // Random waits, uniformly between randomInterval.x and .y: action(i), then a wait.
  static Routine Repeat(Vector2 randomInterval, Action<int> action);
  static Routine Repeat(int repetitions, Vector2 randomInterval, Action<int> action, Callback onEnd = {});

  static Item RepeatCoroutine(Host host, float interval, Action<int> action);
  static Item RepeatCoroutine(Host host, int repetitions, float interval, Action<int> action, Callback onEnd = {});
  static Item RepeatCoroutine(Host host, Vector2 randomInterval, Action<int> action);
  static Item RepeatCoroutine(Host host, int repetitions, Vector2 randomInterval, Action<int> action,
                              Callback onEnd = {});
  static Chain RepeatCoroutine(Host host, bool chainHead, float interval, Action<int> action);
  static Chain RepeatCoroutine(Host host, bool chainHead, int repetitions, float interval, Action<int> action,
                               Callback onEnd = {});
  static Chain RepeatCoroutine(Host host, bool chainHead, Vector2 randomInterval, Action<int> action);
  static Chain RepeatCoroutine(Host host, bool chainHead, int repetitions, Vector2 randomInterval,
                               Action<int> action, Callback onEnd = {});

 protected:
  static Item MakeItem(Host host, RoutineFactory factory);
  static Chain MakeChain(Host host, bool head, RoutineFactory factory);
};

}  // namespace garrison::frame

GARRISON_ENUM_NAMES(garrison::frame::CoroutineAxis, {"X", garrison::frame::CoroutineAxis::X},
                    {"Y", garrison::frame::CoroutineAxis::Y}, {"Z", garrison::frame::CoroutineAxis::Z},
                    {"XY", garrison::frame::CoroutineAxis::XY}, {"XZ", garrison::frame::CoroutineAxis::XZ},
                    {"YZ", garrison::frame::CoroutineAxis::YZ}, {"ALL", garrison::frame::CoroutineAxis::ALL});
GARRISON_ENUM_NAMES(garrison::frame::Space, {"World", garrison::frame::Space::World},
                    {"Self", garrison::frame::Space::Self});

