#include "platform/engine/gizmos.h"

namespace engine {

// Scene activation is the first phase after time advances: the new frame's
// lines start from nothing.
Gizmos::Gizmos(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::SceneActivation, [this] { lines_.clear(); });
}

Gizmos::~Gizmos() { engine_.RemovePhaseHook(hook_); }

}  // namespace engine
