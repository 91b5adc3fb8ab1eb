/*
 * Schedules the owning object's destruction at each enable, with the delay set at that moment.
 */
#include "game/frame/auto_destroy.h"

#include "platform/engine/engine.h"

namespace garrison::frame {

GARRISON_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::OnEnable() { engine::Destroy(gameObject(), delayInSeconds); }

}  // namespace garrison::frame
