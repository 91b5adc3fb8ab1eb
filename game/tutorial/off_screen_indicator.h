#pragma once
// The off-screen target indicator: for every target it has been told about
// it keeps a screen indicator, worked out from the main camera after the
// cameras have moved each frame: a box on the target while it is on screen,
// or an arrow on the screen's edge pointing the way to it while it is off
// screen (behind the camera included). The renderer draws these states; it
// may call Refresh() first when it draws before this component's update.
//
// Targets announce themselves through the static TargetStateChanged event,
// which the component subscribes to when it is created (and leaves when it
// is destroyed).
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace engine::cameras {
class Camera;
}

namespace garrison::tutorial {

class Target;

struct TargetIndicator {
  enum class Mode { Hidden, Box, Arrow };
  Mode mode = Mode::Hidden;
  // Pixels from the screen's bottom left: the target itself (box) or the
  // arrow's place on the edge.
  engine::Vector2 screenPosition{0, 0};
  // The way to the target: degrees anticlockwise from the screen's right,
  // in [0, 360).
  float arrowAngle = 0;
  bool showDistance = false;
  float distance = 0;  // from the camera, metres
  engine::Color color{1, 0, 0, 1};
};

class OffScreenIndicator : public engine::Behaviour {
 public:
  // (target, shown): raised through ReportTargetState as targets are
  // enabled and disabled.
  static engine::Event<Target*, bool>& TargetStateChanged();
  // Targets call this as they are enabled and disabled. False when no
  // indicator listens (nothing was raised).
  static bool ReportTargetState(Target* target, bool shown);

  // Works out every indicator from the main camera now. Without a main
  // camera, or while this component is off, every indicator is hidden.
  void Refresh();

  // The indicator of a target this component knows, or null.
  const TargetIndicator* Find(const Target* target) const;
  int Count() const { return static_cast<int>(entries_.size()); }

  static void Reflect(engine::TypeBuilder<OffScreenIndicator>& t) {
    t.Field("edgeMargin", &OffScreenIndicator::edgeMargin);
  }
  GARRISON_TYPE_NAME(OffScreenIndicator)

  // Pixels kept between an edge arrow and the screen's border.
  float edgeMargin = 50;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    engine::Ref<Target> target;
    std::shared_ptr<TargetIndicator> state;
  };

  void OnTargetStateChanged(Target* target, bool shown);
  void Compute(const engine::cameras::Camera& camera, const Target& target, TargetIndicator& state) const;

  std::vector<Entry> entries_;
  int hook_ = 0;
  bool subscribed_ = false;
};

}  // namespace garrison::tutorial
