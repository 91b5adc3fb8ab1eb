#pragma once
// Lets scripted runs say "walk to X": the headless runner's walk_to steps
// push the joystick, relative to the camera's heading, along the navigation
// path to the point (toward the path's first corner more than 0.2 m away,
// asked again every frame; straight at the point when there is no path or
// no such corner), until the player stands within the step's radius.
namespace garrison::player {

class Player;

// Hooks the player into the scripted input (if a timeline is playing).
void InstallScriptedSteering(Player& player);

}  // namespace garrison::player
