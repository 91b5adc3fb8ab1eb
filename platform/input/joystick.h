#pragma once
// The on-screen joystick.
//
// The component sits on an interface element (its rectangle is the area
// that takes presses) with a `background` ring and a `handle` knob inside
// the ring. A press in the area and dragging move the knob; the value is the
// knob's offset from the ring's centre in ring radii, -1..1 on each axis and
// at most 1 long, 0 inside the dead zone. A floating joystick shows its ring
// only while pressed, centred where the press started; a fixed one keeps it
// in place and reads the press point at once.
//
// Without a finger on it the joystick follows, in this order: the input
// system's virtual joystick (the scripted timeline), then, when `keyboard`
// is set, WASD and the arrow keys (diagonals have length 1).
//
// `onPress` (the pointer-down event) is raised on every press on the
// joystick, and when key or scripted input starts while nothing drove it;
// `onRelease` when nothing drives it any more.
#include "platform/engine/event.h"
#include "platform/engine/reflect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace engine::input {

class InputSystem;

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick final : public Behaviour,
                       public ui::IPointerDownHandler,
                       public ui::IDragHandler,
                       public ui::IPointerUpHandler {
 public:
  static void Reflect(TypeBuilder<Joystick>& t);
  GARRISON_TYPE_NAME(Joystick)

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vector2 Direction() const;
  // A finger (or the mouse) is on the joystick.
  bool isPressed() const { return pointerId_ >= 0; }

  Event<> onPress;
  Event<> onRelease;

  float handleRange = 1;  // how far the knob travels, in ring radii
  float deadZone = 0;     // values shorter than this read 0
  bool floating = true;
  bool keyboard = true;
  JoystickAxes axes = JoystickAxes::Both;
  Ref<ui::RectTransform> background;
  Ref<ui::RectTransform> handle;

  void OnPointerDown(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;

  // Called by the input system at the end of its phase.
  void InputUpdated(const InputSystem& input);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 Shape(Vector2 v) const;
  void Release();
  void ShowKnob(Vector2 value);
  void SetDriven(bool driven);

  int pointerId_ = -1;
  Vector2 pointerValue_{0, 0};
  Vector2 otherValue_{0, 0};  // scripted or keys
  bool driven_ = false;
};

}  // namespace engine::input

GARRISON_ENUM_NAMES(engine::input::JoystickAxes, {"Both", engine::input::JoystickAxes::Both},
                    {"Horizontal", engine::input::JoystickAxes::Horizontal},
                    {"Vertical", engine::input::JoystickAxes::Vertical});
