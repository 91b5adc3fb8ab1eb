#pragma once
// A place that needs the player (an empty table, a pad waiting for coins).
// The world's components enable their Target while they need the player and
// disable it when they no longer do.
//
// An enabled target reports itself to the off-screen indicator (its static
// target-state event, raised with (target, true)) and gets a distance hint
// from the level's HintManger; disabling raises (target, false) and gives
// the hint back (also when the indicator has gone meanwhile). With no
// indicator in the level nothing is reported and no hint is made. An
// indicator created in the same load after a target had enabled picks that
// target up when it is created, so the order of objects in a scene does not
// matter.
#include <memory>
#include <string>
#include <utility>

#include "game/frame/target_marker.h"
#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace garrison::tutorial {

class HintManger;
struct TargetIndicator;

class Target : public frame::TargetMarker, public engine::di::Injectable {
 public:
  // Takes the level's hint manager when one is bound.
  void Inject(engine::di::Context& c) override;
  // Null: the target shows on the indicator but gets no distance hint.
  void Construct(HintManger* manager);

  const engine::Color& TargetColor() const { return targetColor; }
  bool NeedBoxIndicator() const { return needBoxIndicator; }
  bool NeedArrowIndicator() const { return needArrowIndicator; }
  bool NeedDistanceText() const { return needDistanceText; }
  // The sprite shown in this target's distance hint.
  const std::string& Icon() const { return _icon; }
  void SetIcon(std::string icon) { _icon = std::move(icon); }

  // Distance from `cameraPosition` to the target's position.
  float GetDistanceFromCamera(const engine::Vector3& cameraPosition) const;

  // The screen indicator the indicator component assigned; null while none.
  const TargetIndicator* indicator() const { return _indicator.get(); }

  static void Reflect(engine::TypeBuilder<Target>& t) {
    t.Field("targetColor", &Target::targetColor)
        .Field("needBoxIndicator", &Target::needBoxIndicator)
        .Field("needArrowIndicator", &Target::needArrowIndicator)
        .Field("needDistanceText", &Target::needDistanceText)
        .Field("Icon", &Target::_icon);
  }
  GARRISON_TYPE_NAME(Target)

  engine::Color targetColor{1, 0, 0, 1};
  bool needBoxIndicator = true;
  bool needArrowIndicator = true;
  bool needDistanceText = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class OffScreenIndicator;
  // Raises (this, true) and asks for a hint.
  void Report();

  std::string _icon;
  engine::Ref<HintManger> hintManger;
  std::shared_ptr<const TargetIndicator> _indicator;
  bool reported_ = false;  // enabled and announced to an indicator
  bool missingManagerLogged_ = false;
};

}  // namespace garrison::tutorial
