#pragma once
// Lets scripted runs say "walk to X": the headless runner's walk_to steps
// push the joystick toward a point, relative to the camera's heading, until
// the player stands within the step's radius.
namespace garrison::player {

class Player;

// Hooks the player into the scripted input (if a timeline is playing).
void InstallScriptedSteering(Player& player);

}  // namespace garrison::player
