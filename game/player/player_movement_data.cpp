/*
 * Registers the settings asset and starts its curve as a straight line.
 */
#include "game/player/player_movement_data.h"

namespace garrison::player {

GARRISON_REGISTER_ASSET(PlayerMovementData);

PlayerMovementData::PlayerMovementData() : accelerationCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

}  // namespace garrison::player
