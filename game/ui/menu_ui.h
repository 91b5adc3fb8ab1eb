#pragma once
// The holder of the menu's screens: the win and lose screens, the HUD
// panels, the on-screen joystick and the tutorial's panel. It lives in the
// application-wide context and survives every scene load. The HUD panels
// initialise and update themselves; the menu only holds them.
//
// Every slot may be empty: an empty screen is reported when it is asked to
// show, an empty joystick or tutorial panel reads as null.
#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/input/joystick.h"

namespace garrison::persistence {
class ISaveLoadSystem;
}

namespace garrison::ui {

class BaseEndScreenUI;
class TutorialPanel;
class CoinsUI;
class LevelUI;
class PlayerLevelUI;

class MenuUI : public engine::Behaviour, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<MenuUI>& t);
  GARRISON_TYPE_NAME(MenuUI)

  void Inject(engine::di::Context& c) override;
  void Construct(persistence::ISaveLoadSystem& saveLoadSystem) { _saveLoadSystem = &saveLoadSystem; }

  // Called once by the boot loader, after the saves are read: brings the
  // haptics switch in line with the saved settings.
  void Initialize();
  // Show of the win or the lose screen.
  void ShowWinUI();
  void ShowLoseUI();

  engine::input::Joystick* Joystick() const { return joystick.get(); }
  // The tutorial's text panel: the one set, else the first one under the
  // menu (inactive ones too); null when there is none.
  TutorialPanel* Tutorial() const;
  void SetTutorial(TutorialPanel* panel);
  bool initialized() const { return initialized_; }

  // Scene data.
  engine::Ref<BaseEndScreenUI> winUI;
  engine::Ref<BaseEndScreenUI> loseUI;
  engine::Ref<LevelUI> levelUI;
  engine::Ref<CoinsUI> coinsUI;
  engine::Ref<PlayerLevelUI> playerLevelUI;
  engine::Ref<engine::input::Joystick> joystick;
  engine::Ref<TutorialPanel> tutorial;

 private:
  persistence::ISaveLoadSystem* _saveLoadSystem = nullptr;
  bool initialized_ = false;
};

}  // namespace garrison::ui
