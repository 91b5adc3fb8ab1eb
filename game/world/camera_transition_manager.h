#pragma once
// Camera tours: the camera leaves the player, flies over a few points of the
// base and comes back. A second, zoomed-out virtual camera follows `_target`,
// which the tour moves from point to point; the player cannot move from the
// moment the tour camera takes over until the tour has ended.
//
// A tour of n points, all waits in game time:
//   tour camera on, target on point 0, wait _beforeTransitionDelay;
//   player control off, tour camera priority 20 (the brain blends to it),
//   wait _stayTime;
//   for each further point: move the target there over _transitionTime
//   (InOutSine) and wait _stayTime from the start of that move;
//   tour camera priority 0 and off (the brain blends back), wait
//   _backTransitionDelay; player control back.
// That is _beforeTransitionDelay + n * _stayTime + _backTransitionDelay.
//
// Tours that overlap (a second one asked for while one runs) run side by
// side on the same camera and target. Two counts keep them apart: the tours
// still on their points own the tour camera, which goes back to the player
// camera when the last of them is done with its points; every tour not yet
// ended holds the player's control, which comes back when the last one ends.
// So an earlier tour finishing never cuts a later one short, and tours that
// end close together never leave the tour camera live.
#include <vector>

#include "platform/cameras/virtual_camera.h"
#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace garrison::player {
class Player;
}

namespace garrison::world {

class CameraTransitionManager : public engine::Behaviour, public engine::di::Injectable {
 public:
  static constexpr int kTourPriority = 20;
  static constexpr int kIdlePriority = 0;

  void Inject(engine::di::Context& context) override;
  void Construct(player::Player* player);

  // Starts a tour over the points (missing ones are left out). Asking with
  // no point logs an error and does nothing.
  void ChangeToUnZoomView(const std::vector<engine::Ref<engine::Transform>>& lookObjects);

  // Tours started and not yet ended (they hold the player's control).
  int RunningTours() const { return runningTours_; }
  // Tours still on their points (they hold the tour camera).
  int ToursOnCamera() const { return toursOnCamera_; }
  // The points of the tour asked for last.
  const std::vector<engine::Ref<engine::Transform>>& PointsOfAttention() const { return _pointsOfAttention; }

  static void Reflect(engine::TypeBuilder<CameraTransitionManager>& t);
  GARRISON_TYPE_NAME(CameraTransitionManager)

  engine::Ref<engine::cameras::VirtualCamera> _unzoomCamera;
  engine::Ref<engine::cameras::VirtualCamera> _mainCamera;
  engine::Ref<engine::Transform> _target;
  float _beforeTransitionDelay = 0;
  float _transitionTime = 0;
  float _stayTime = 0;
  float _backTransitionDelay = 0;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine Transition(std::vector<engine::Ref<engine::Transform>> points);
  void TakeControl();
  void GiveControlBack();

  engine::Ref<player::Player> _player;
  std::vector<engine::Ref<engine::Transform>> _pointsOfAttention;
  int runningTours_ = 0;
  int toursOnCamera_ = 0;
};

}  // namespace garrison::world
