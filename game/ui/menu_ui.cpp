#include "game/ui/menu_ui.h"

#include "platform/engine/log.h"

namespace garrison::ui {

GARRISON_REGISTER_COMPONENT(MenuUI);

void MenuUI::Initialize() {
  initialized_ = true;
  engine::Log::Info("MenuUI initialized");
}

void MenuUI::ShowWinUI() { engine::Log::Info("MenuUI: win screen"); }
void MenuUI::ShowLoseUI() { engine::Log::Info("MenuUI: lose screen"); }

}  // namespace garrison::ui
