#pragma once
// Pulses that draw the eye to the HUD: the listed objects jump to the start
// scale together and spring out to the end scale (OutElastic). A new pulse
// cuts the running one.
//   CoinsPulseUI: when the coins rise (a fall or a gold-badge change alone
//                 never pulses).
//   RankPulseUI:  on every change of the player level.
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace garrison::persistence {
class GameProgressController;
class GameResourcesController;
}  // namespace garrison::persistence

namespace garrison::ui {

class PulseUI : public engine::Behaviour {
 public:
  static void Reflect(engine::TypeBuilder<PulseUI>& t);
  GARRISON_TYPE_NAME(PulseUI)

  void Pulse();
  bool IsPulsing() const { return sequence.IsActive(); }

  // Scene data.
  std::vector<engine::Ref<engine::Transform>> pulseObjects;
  // x: the scale a pulse starts at, y: the scale it ends at.
  engine::Vector2 pulseMinMax{1, 1.25f};
  float pulseDuration = 0.5f;

 protected:
  engine::tween::Sequence sequence;
};

class CoinsPulseUI : public PulseUI, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<CoinsPulseUI>& t) { t.Base<PulseUI>(); }
  GARRISON_TYPE_NAME(CoinsPulseUI)

  void Inject(engine::di::Context& c) override;
  void Construct(persistence::GameResourcesController& resourcesController) {
    _resourcesController = &resourcesController;
  }

  void OnCoinsChanged();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  persistence::GameResourcesController* _resourcesController = nullptr;
  int previousCoinsCount = 0;
};

class RankPulseUI : public PulseUI, public engine::di::Injectable {
 public:
  static void Reflect(engine::TypeBuilder<RankPulseUI>& t) { t.Base<PulseUI>(); }
  GARRISON_TYPE_NAME(RankPulseUI)

  void Inject(engine::di::Context& c) override;
  void Construct(persistence::GameProgressController& controller) { progressController = &controller; }

  void OnProgressChanged() { Pulse(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  persistence::GameProgressController* progressController = nullptr;
};

}  // namespace garrison::ui
