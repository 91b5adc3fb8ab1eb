/*
 * Runs a build bar from a pad's opening to the doors working again. Show prepares the bar and
 * starts a delay, StartBuilding then runs the fill, and the end of the fill calls Hide. Each stage
 * starts the next, so the doors stay off until Hide is reached. Most references are checked before
 * use, so a bar lacking some parts still goes through all the stages.
 */
#include "game/world/building_bar.h"

#include "game/frame/coroutine_template.h"
#include "game/world/unlocker_zone.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(BuildingBar);

void BuildingBar::Reflect(engine::TypeBuilder<BuildingBar>& t) {
  t.Field("_canvasGroup", &BuildingBar::_canvasGroup).Required()
      .Field("_fill", &BuildingBar::_fill).Required()
      .Field("_collider", &BuildingBar::_collider)
      .Field("_bar", &BuildingBar::_bar)
      .Field("_doors", &BuildingBar::_doors)
      .Field("_fadeTime", &BuildingBar::_fadeTime)
      .Field("_scaleTime", &BuildingBar::_scaleTime)
      .Field("_scaleSize", &BuildingBar::_scaleSize)
      .Field("_movePosition", &BuildingBar::_movePosition)
      .Field("_moveDuration", &BuildingBar::_moveDuration)
      .Field("_moveDelay", &BuildingBar::_moveDelay)
      .Field("_moveEase", &BuildingBar::_moveEase);
}

void BuildingBar::Awake() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_collider) _collider->SetEnabled(false);
}

void BuildingBar::Show(UnlockerZone* unlock, float startDelay) {
  _unlocker = unlock;
  // Read once here, so a change to the pad's time during the delay does not alter the fill.
  _buildingTime = unlock ? unlock->TotalShowTime() : 0;
  if (_fill) _fill->SetFillAmount(0);
  if (_collider) _collider->SetEnabled(true);
  if (_doors) _doors->SetEnabled(false);
  frame::CoroutineTemplate::WaitAndDoCoroutine(this, startDelay, [this] { StartBuilding(); });
}

void BuildingBar::StartBuilding() {
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  if (_fill) {
    engine::tween::KillTweensOf(_fill.get());
    engine::tween::DoFillAmount(_fill.get(), 1, _buildingTime).From(0.0f).SetLink(this).OnComplete([this] { Hide(); });
  } else {
    // Without a fill image a timer of the same length calls Hide, as otherwise the doors would
    // never come back on.
    Invoke([this] { Hide(); }, _buildingTime);
  }
  if (_bar) engine::tween::DoLocalMove(_bar.get(), _movePosition, _moveDuration).SetEase(_moveEase).SetDelay(_moveDelay);
}

void BuildingBar::Hide() {
  if (_canvasGroup) {
    engine::tween::KillTweensOf(_canvasGroup.get());
    engine::GameObject* object = gameObject();
    engine::tween::DoFade(_canvasGroup.get(), 0, _fadeTime).SetLink(object).OnComplete([object] {
      object->SetActive(false);
    });
    // Two yoyo loops are one trip out and one back: from 1 to a size of 1.2 and to 1 again, in
    // twice _scaleTime.
    engine::tween::DoScale(_canvasGroup->transform(), _scaleSize, _scaleTime)
        .SetLoops(2, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::InOutSine);
  } else {
    gameObject()->SetActive(false);
  }
  // Raised as the fade begins, not when it ends, and before the doors' collider is on again.
  OnBuildComplete.Invoke();
  if (_doors) _doors->SetEnabled(true);
}

}  // namespace garrison::world
