/*
 * Matches the axis name exactly, case included, and resolves the joystick reference on each call
 * instead of keeping a raw pointer.
 */
#include "game/player/input_provider.h"

#include "platform/input/joystick.h"

namespace garrison::player {

JoystickInputProvider::JoystickInputProvider(engine::input::Joystick* joystick) : joystick(joystick) {}

float JoystickInputProvider::GetAxis(std::string_view axis) const {
  const engine::input::Joystick* j = joystick.get();
  if (!j) return 0;
  if (axis == "Horizontal") return j->Horizontal();
  if (axis == "Vertical") return j->Vertical();
  return 0;
}

}  // namespace garrison::player
