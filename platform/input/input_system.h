#pragma once
// The input system: pointers (mouse and touches), keys and named axes.
//
// Feeding. Whoever owns the devices (the app's window loop, the scripted
// timeline, tests) calls the Feed* functions at any time; the events queue
// up and are applied in order at the next input phase of the frame, so the
// whole frame (per-frame hooks, routines, late hooks) sees one state. The
// window loop does, for each event it polls:
//
//   mouse button (left) down/up -> FeedPointerDown/Up(kMousePointer, {x, screenHeight - y})
//   mouse motion                -> FeedPointerMove(kMousePointer, {x, screenHeight - y})
//   finger down/up/motion       -> FeedPointerDown/Up/Move(its own id >= 1, position in pixels)
//   key down/up (not repeats)   -> FeedKey(*KeyFromName(keyName), down)
//   text input                  -> FeedText(utf8)
//
// Screen positions are pixels with the origin at the bottom left (flip the
// window's y). Applying a pointer event also hands it to the interface's
// event system, and editing keys and typed text go to the selected text
// field. Providers (the scripted timeline) run at the start of every input
// phase and feed events that are applied in that same phase.
//
// Multi-touch: when switched off, a pointer pressing while another one is
// down is ignored until it is released (its moves and release as well).
//
// Axes: "Horizontal" (A/D and left/right arrows) and "Vertical" (S/W and
// down/up arrows). GetAxisRaw gives -1, 0 or 1; GetAxis moves towards the
// raw value by 3 per second of real time, jumping to 0 when the direction
// reverses, and back to 0 at the same rate once released.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/input/key.h"

namespace engine::input {

class Joystick;

inline constexpr int kMousePointer = 0;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int pointerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  static InputSystem& Get() { return Engine::Current().Service<InputSystem>(); }

  // ---- feeding (queued until the next input phase)
  void FeedPointerDown(int pointerId, Vector2 position);
  void FeedPointerMove(int pointerId, Vector2 position);
  void FeedPointerUp(int pointerId, Vector2 position);
  void FeedKey(Key key, bool down);
  void FeedText(std::string utf8);
  // A provider runs at the start of every input phase. Returns an id.
  int AddProvider(std::function<void()> provider);
  void RemoveProvider(int id);

  // ---- state as of this frame's input phase
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKeyUp(Key key) const;    // went up this frame
  // By name (see KeyFromName); an unknown name logs an error once and reads false.
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool anyKey() const;

  // The primary pointer: the mouse, or the first touch when there is no mouse.
  Vector2 pointerPosition() const { return pointerPosition_; }
  bool GetPointer() const;      // held
  bool GetPointerDown() const;  // pressed this frame
  bool GetPointerUp() const;    // released this frame
  // Pointers that are down or were released this frame, in press order.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // "Horizontal" or "Vertical"; other names log an error once and read 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

  // A joystick value that stands in for a finger on every on-screen
  // joystick (the scripted timeline's "joystick" steps); empty for none.
  void SetVirtualJoystick(std::optional<Vector2> value) { virtualJoystick_ = value; }
  std::optional<Vector2> virtualJoystick() const { return virtualJoystick_; }

  // Joysticks register while enabled, to be brought up to date at the end
  // of every input phase.
  void Register(Joystick* joystick);
  void Unregister(Joystick* joystick);

  // Applies what is queued now (the input phase does this on its own).
  void Update();

 private:
  struct Queued {
    enum class Kind { Down, Move, Up, Key, Text } kind = Kind::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
    Key key = Key::A;
    bool down = false;
    std::string text;
  };
  Queued& Push(Queued::Kind kind, int pointerId, Vector2 position);
  void Apply(const Queued& q);
  void ApplyPointer(const Queued& q);
  std::optional<Key> Lookup(std::string_view name) const;
  float Raw(int axis) const;
  int AxisIndex(std::string_view name) const;

  Engine& engine_;
  int hook_ = 0;
  std::vector<Queued> queue_;
  struct Provider {
    int id;
    std::function<void()> fn;
  };
  std::vector<Provider> providers_;
  int nextProvider_ = 1;

  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> released_{};

  std::vector<Touch> touches_;
  std::unordered_map<int, Vector2> lastFramePosition_;
  Vector2 pointerPosition_{0, 0};
  bool multiTouch_ = true;
  std::optional<Vector2> virtualJoystick_;
  std::array<float, 2> axis_{0, 0};
  std::vector<Ref<Joystick>> joysticks_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine::input
