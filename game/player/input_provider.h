#pragma once
// Where the player's two movement axes come from.
#include <string_view>

#include "platform/engine/object.h"

namespace engine::input {
class Joystick;
}

namespace garrison::player {

class IInputProvider {
 public:
  virtual ~IInputProvider() = default;
  // "Horizontal" and "Vertical", each -1 … 1.
  virtual float GetAxis(std::string_view axis) const = 0;
};

// The on-screen joystick as an input provider. Any other axis name, and a
// joystick that is gone, read 0.
class JoystickInputProvider final : public IInputProvider {
 public:
  explicit JoystickInputProvider(engine::input::Joystick* joystick);
  float GetAxis(std::string_view axis) const override;

 private:
  engine::Ref<engine::input::Joystick> joystick;
};

}  // namespace garrison::player
