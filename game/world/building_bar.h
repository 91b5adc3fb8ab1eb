#pragma once
// The build bar by a building that an unlock pad opens: it fills while the
// building's tiles pop in, slides its bar towards the door, then fades out
// with a little bounce and lets the doors work again.
//
// Show(pad, startDelay): the fill time becomes the pad's TotalShowTime; fill
// 0, own collider on, doors' collider off; after startDelay: shown (alpha 1),
// the fill runs 0 → 1 over that time and ends in Hide, and the bar moves to
// _movePosition (local) over _moveDuration after _moveDelay.
// Hide: fade to 0 over _fadeTime and switch the bar's object off; bounce the
// group's scale to _scaleSize and back twice (InOutSine); OnBuildComplete;
// doors' collider on.
//
// The bar is hidden (alpha 0, collider off) from the start. It must not sit
// under the pad, which switches itself off when it has opened its building.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"

namespace engine {
class Collider;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace garrison::world {

class UnlockerZone;

class BuildingBar : public engine::Behaviour {
 public:
  void Show(UnlockerZone* unlock, float startDelay);
  void Hide();

  // The fill time taken from the last pad shown.
  float BuildingTime() const { return _buildingTime; }

  // Raised when the fill ends.
  engine::Event<> OnBuildComplete;

  static void Reflect(engine::TypeBuilder<BuildingBar>& t);
  GARRISON_TYPE_NAME(BuildingBar)

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _fill;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Transform> _bar;
  engine::Ref<engine::Collider> _doors;
  float _fadeTime = 0;
  float _scaleTime = 0;
  float _scaleSize = 1;
  engine::Vector3 _movePosition{0, 0, 0};
  float _moveDuration = 0;
  float _moveDelay = 0;
  engine::tween::Ease _moveEase = engine::tween::Ease::Linear;

 protected:
  void Awake() override;

 private:
  void StartBuilding();

  engine::Ref<UnlockerZone> _unlocker;
  float _buildingTime = 0;
};

}  // namespace garrison::world
