#pragma once
// The holder of the menu's screens, the joystick and the tutorial panel. It
// lives in the application-wide context and survives every scene load.
// (Its screens come with the HUD; for now it holds the joystick.)
#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/input/joystick.h"

namespace garrison::ui {

class MenuUI : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<MenuUI>& t) { t.Field("joystick", &MenuUI::joystick); }
  GARRISON_TYPE_NAME(MenuUI)

  // Called once by the boot loader.
  void Initialize();
  void ShowWinUI();
  void ShowLoseUI();

  engine::input::Joystick* Joystick() const { return joystick.get(); }
  bool initialized() const { return initialized_; }

  engine::Ref<engine::input::Joystick> joystick;

 private:
  bool initialized_ = false;
};

}  // namespace garrison::ui
