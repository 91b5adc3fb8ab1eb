/*
 * Turns an experience gain into display text, so 25 becomes "+25 exp".
 */
#include "game/soldiers/soldier_rank_ui.h"

#include <fmt/format.h>

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(SoldierRankUI);

void SoldierRankUI::PlayExpAnimation(int amount) { expText_ = fmt::format("+{} exp", amount); }

}  // namespace garrison::soldiers
