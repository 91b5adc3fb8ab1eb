#pragma once
// The effects of a building that an unlock pad opens: one played when it
// opens, one when it is upgraded. Either may be left unset.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/particles/particle_system.h"

namespace garrison::world {

class ObjectVFXController : public engine::Behaviour {
 public:
  void PlayOpenEffects();
  void PlayUpgradeEffects();
  bool HasOpenEffects() const { return static_cast<bool>(_openVFX); }

  static void Reflect(engine::TypeBuilder<ObjectVFXController>& t) {
    t.Field("_openVFX", &ObjectVFXController::_openVFX).Field("_upgradeVFX", &ObjectVFXController::_upgradeVFX);
  }
  GARRISON_TYPE_NAME(ObjectVFXController)

  engine::Ref<engine::particles::ParticleSystem> _openVFX;
  engine::Ref<engine::particles::ParticleSystem> _upgradeVFX;
};

}  // namespace garrison::world
