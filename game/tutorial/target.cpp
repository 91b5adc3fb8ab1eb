#include "game/tutorial/target.h"

#include "game/tutorial/hint_manger.h"
#include "game/tutorial/off_screen_indicator.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace garrison::tutorial {

GARRISON_REGISTER_COMPONENT(Target);

void Target::Inject(engine::di::Context& c) { Construct(c.TryResolve<HintManger>()); }

void Target::Construct(HintManger* manager) { hintManger = manager; }

float Target::GetDistanceFromCamera(const engine::Vector3& cameraPosition) const {
  return engine::Distance(cameraPosition, transform()->position());
}

void Target::OnEnable() {
  reported_ = false;
  Report();
}

void Target::Report() {
  // Nobody listens yet: the indicator asks again when it is set up.
  if (!OffScreenIndicator::ReportTargetState(this, true)) return;
  reported_ = true;
  if (hintManger) {
    hintManger->AddHint(this);
  } else if (!missingManagerLogged_) {
    missingManagerLogged_ = true;
    engine::Log::Warningf("{}: no hint manager in this level, the target gets no distance hint", name());
  }
}

void Target::OnDisable() {
  reported_ = false;
  OffScreenIndicator::ReportTargetState(this, false);
  // Also when the indicator has gone meanwhile: no hint outlives its target.
  if (hintManger) hintManger->RemoveHint(this);
}

}  // namespace garrison::tutorial
