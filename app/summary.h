#pragma once
// The one-line summary printed at the end of a run (and its JSON form).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine.h"

namespace garrison::app {

// Frames and game seconds, then whatever the game's services can tell:
// coins, gold, level, player level, tutorial stage.
nlohmann::ordered_json CollectSummary(engine::Engine& engine);
std::string SummaryLine(const nlohmann::ordered_json& summary);

}  // namespace garrison::app
