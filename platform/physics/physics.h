#pragma once
// Everything game code needs from the physics module.
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
