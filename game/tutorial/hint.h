#pragma once
// One distance hint: a small marker at the player's feet that turns towards
// its target and shows the target's icon and its distance in metres.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/graphic.h"

namespace garrison::tutorial {

class Hint : public engine::Behaviour {
 public:
  void SetIcon(const std::string& icon);
  // The text becomes the nearest whole number of metres (halves to the even
  // neighbour) and "m": 2.5 shows "2m", 3.5 shows "4m".
  void SetDistance(float magnitude);
  // The alpha of the icon, the text and the arrow; their colours stay.
  void SetFadeAmount(float fadeAmount);

  // A missing part is reported when the hint wakes (declared checks); the
  // setters skip it.
  static void Reflect(engine::TypeBuilder<Hint>& t) {
    t.Field("hintTargetIcon", &Hint::hintTargetIcon).Required()
        .Field("distanceToTarget", &Hint::distanceToTarget).Required()
        .Field("arrow", &Hint::arrow).Required();
  }
  GARRISON_TYPE_NAME(Hint)

  engine::Ref<engine::ui::Image> hintTargetIcon;
  engine::Ref<engine::ui::Text> distanceToTarget;
  engine::Ref<engine::ui::Image> arrow;
};

}  // namespace garrison::tutorial
