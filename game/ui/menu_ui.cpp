#include "game/ui/menu_ui.h"

#include "game/persistence/save_load_system.h"
#include "game/ui/animated_panels_screen_ui.h"
#include "game/ui/coins_ui.h"
#include "game/ui/level_ui.h"
#include "game/ui/player_level_ui.h"
#include "game/ui/tutorial_panel.h"
#include "game/ui/taptic.h"
#include "platform/engine/log.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(MenuUI);

void MenuUI::Reflect(engine::TypeBuilder<MenuUI>& t) {
  t.Field("winUI", &MenuUI::winUI)
      .Field("loseUI", &MenuUI::loseUI)
      .Field("levelUI", &MenuUI::levelUI)
      .Field("coinsUI", &MenuUI::coinsUI)
      .Field("playerLevelUI", &MenuUI::playerLevelUI)
      .Field("joystick", &MenuUI::joystick)
      .Field("Tutorial", &MenuUI::tutorial);
}

void MenuUI::Inject(engine::di::Context& c) { c.Call(this, &MenuUI::Construct); }

// The settings widget and the tutorial controller join here once they
// exist, in that order; until the widget does, the menu applies the saved
// vibration switch itself (the sound switch has no volume to set yet).
void MenuUI::Initialize() {
  if (_saveLoadSystem) Taptic::ApplySettings(_saveLoadSystem->SettingsData());
  initialized_ = true;
  engine::Log::Info("MenuUI initialized");
}

void MenuUI::ShowWinUI() {
  if (!winUI) {
    engine::Log::Warningf("{}: winUI is not set; no win screen to show", name());
    return;
  }
  winUI->Show();
}

void MenuUI::ShowLoseUI() {
  if (!loseUI) {
    engine::Log::Warningf("{}: loseUI is not set; no lose screen to show", name());
    return;
  }
  loseUI->Show();
}

TutorialPanel* MenuUI::Tutorial() const {
  if (tutorial) return tutorial.get();
  return GetComponentInChildren<TutorialPanel>(true);
}

void MenuUI::SetTutorial(TutorialPanel* panel) { tutorial = panel; }

}  // namespace garrison::ui
