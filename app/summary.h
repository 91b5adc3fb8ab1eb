#pragma once
// The one-line summary printed at the end of a run (and its JSON form).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine.h"

namespace garrison::app {

// Frames and game seconds, then whatever the game's services can tell:
// coins, gold, level, player level, tutorial stage, unlocked pads, in a
// level with recruits the living soldiers and those brought so far, then the
// run's soldiers gone by truck, departure orders filled and coins credited
// from money piles, and last, with recruits, a count per behaviour state.
nlohmann::ordered_json CollectSummary(engine::Engine& engine);
std::string SummaryLine(const nlohmann::ordered_json& summary);

}  // namespace garrison::app
