#include "game/world/camera_transition_manager.h"

#include "game/player/player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(CameraTransitionManager);

void CameraTransitionManager::Reflect(engine::TypeBuilder<CameraTransitionManager>& t) {
  t.Field("_unzoomCamera", &CameraTransitionManager::_unzoomCamera).Required()
      .Field("_mainCamera", &CameraTransitionManager::_mainCamera)
      .Field("_target", &CameraTransitionManager::_target).Required()
      .Field("_beforeTransitionDelay", &CameraTransitionManager::_beforeTransitionDelay)
      .Field("_transitionTime", &CameraTransitionManager::_transitionTime)
      .Field("_stayTime", &CameraTransitionManager::_stayTime)
      .Field("_backTransitionDelay", &CameraTransitionManager::_backTransitionDelay);
}

void CameraTransitionManager::Inject(engine::di::Context& context) {
  context.Call(this, &CameraTransitionManager::Construct);
}

void CameraTransitionManager::Construct(player::Player* player) { _player = player; }

void CameraTransitionManager::Awake() {
  // Scene data without the tour camera or its target is reported as the
  // manager wakes and tours are off; one built by code without them too.
  if (!FieldsValid()) {
    SetEnabled(false);
    return;
  }
  // Outside a tour the tour camera rests.
  _unzoomCamera->SetPriority(kIdlePriority);
  _unzoomCamera->gameObject()->SetActive(false);
}

void CameraTransitionManager::OnDisable() {
  // Switched off mid-tour: the tours end here and give back what they took.
  StopAllRoutines();
  if (runningTours_ > 0) {
    runningTours_ = 0;
    toursOnCamera_ = 0;
    if (_unzoomCamera) {
      _unzoomCamera->SetPriority(kIdlePriority);
      _unzoomCamera->gameObject()->SetActive(false);
    }
    GiveControlBack();
  }
}

void CameraTransitionManager::ChangeToUnZoomView(const std::vector<engine::Ref<engine::Transform>>& lookObjects) {
  std::vector<engine::Ref<engine::Transform>> points;
  for (const auto& p : lookObjects)
    if (p) points.push_back(p);
  if (points.empty()) {
    engine::Log::Errorf("{}: a camera tour needs at least one point; none given", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    engine::Log::Warningf("{}: camera tour asked for while the manager is off; skipped", name());
    return;
  }
  _pointsOfAttention = points;
  ++runningTours_;
  ++toursOnCamera_;
  StartRoutine(Transition(std::move(points)));
}

void CameraTransitionManager::TakeControl() {
  if (_player) _player->DisableControl();
}

void CameraTransitionManager::GiveControlBack() {
  if (_player) _player->EnableControl();
}

engine::Routine CameraTransitionManager::Transition(std::vector<engine::Ref<engine::Transform>> points) {
  if (_unzoomCamera) _unzoomCamera->gameObject()->SetActive(true);
  if (_target && points[0]) _target->SetPosition(points[0]->position());
  co_await engine::WaitForSeconds(_beforeTransitionDelay);

  TakeControl();
  if (_unzoomCamera) _unzoomCamera->SetPriority(kTourPriority);
  co_await engine::WaitForSeconds(_stayTime);

  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i] && _target)
      engine::tween::DoMove(_target.get(), points[i]->position(), _transitionTime)
          .SetEase(engine::tween::Ease::InOutSine);
    co_await engine::WaitForSeconds(_stayTime);
  }

  // The tour camera goes back once no tour is still on its points; control
  // comes back once no tour is still running at all.
  if (--toursOnCamera_ == 0 && _unzoomCamera) {
    _unzoomCamera->SetPriority(kIdlePriority);
    _unzoomCamera->gameObject()->SetActive(false);
  }
  co_await engine::WaitForSeconds(_backTransitionDelay);

  if (--runningTours_ == 0) GiveControlBack();
}

}  // namespace garrison::world
