#pragma once
// What a character is busy with; each action but None has its own animator
// flag (CharacterAnimatorController::SetActingFlag).
#include "platform/engine/reflect.h"

namespace garrison::player {

enum class ActionType { None = 0, Burpee = 1, Shooting = 2, Running = 3, Eating = 4, Sleeping = 5, ClearTheGun = 6 };

}  // namespace garrison::player

GARRISON_ENUM_NAMES(garrison::player::ActionType, {"None", garrison::player::ActionType::None},
                    {"Burpee", garrison::player::ActionType::Burpee},
                    {"Shooting", garrison::player::ActionType::Shooting},
                    {"Running", garrison::player::ActionType::Running},
                    {"Eating", garrison::player::ActionType::Eating},
                    {"Sleeping", garrison::player::ActionType::Sleeping},
                    {"ClearTheGun", garrison::player::ActionType::ClearTheGun});
