/*
 * Fetches the tally from the running engine, which holds it as a service.
 */
#include "game/frame/run_tally.h"

#include "platform/engine/engine.h"

namespace garrison::frame {

RunTally& RunTally::Current() { return engine::Engine::Current().Service<RunTally>(); }

}  // namespace garrison::frame
