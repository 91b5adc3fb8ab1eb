#pragma once
// The mark a place carries while it needs the player (a pad waiting for
// coins, an empty table): the place enables it while it needs the player and
// disables it when it no longer does. The tutorial's Target is one; places
// find it on their own object as a TargetMarker, so they need not know the
// tutorial that reacts to it.
#include "platform/engine/component.h"

namespace garrison::frame {

class TargetMarker : public engine::Behaviour {};

}  // namespace garrison::frame
