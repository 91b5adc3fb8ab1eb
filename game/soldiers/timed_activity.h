#pragma once
// The timed part of an activity (eating, running, shooting, training, and
// later the car repair and the gun cleaning): a progress routine hosted on
// the soldier, with the progress bar over the soldier.
//
// At the start the progress is 0 and the bar is shown with the spot's icon.
// Each step, the first one at once in the frame that starts the routine and
// then one a frame: while the progress is short of 1 it grows by the frame
// time ÷ the duration that applies at this step (the yelled one while the
// player stands in the soldier's yell trigger), the step clamped to 0 … 1
// and 0 for a duration of 0 or less, and the bar shows it (clamped to 1);
// once the progress has reached 1 the bar hides (unless the caller hides it
// itself) and the callback runs. So the callback comes one frame after the
// progress reached 1, and stepping into or out of the yell trigger changes
// the pace of what is left at once.
//
// A sum of float steps tends to end just short of 1 (600 steps of 1/600
// give 0.9999...), so progress counts as 1 from 1 − 1e-5.
//
// Stopping the returned handle (or switching the soldier off) ends the
// routine without the callback.
#include <functional>

#include "platform/engine/routine.h"

namespace garrison::soldiers {

class Soldier;
class StayPoint;

class TimedActivity {
 public:
  static constexpr float kDoneFrom = 1.0f - 1e-5f;

  // The duration in seconds that applies now; `yelledOn` tells whether the
  // player yells at the soldier at this step.
  using Duration = std::function<float(bool yelledOn)>;

  // One step's growth: frameTime ÷ duration clamped to 0 … 1, 0 when the
  // duration is 0 or less.
  static float Step(float frameTime, float duration);
  static bool Done(float progress) { return progress >= kDoneFrom; }

  // Starts the routine on the soldier; `barIcon` is the spot whose icon the
  // bar shows. With `hideBar` false the bar stays up for the callback to
  // deal with. An inactive soldier starts nothing (empty handle).
  static engine::RoutineHandle Start(Soldier* soldier, const StayPoint* barIcon, Duration duration,
                                     std::function<void()> onComplete, bool hideBar = true);

  TimedActivity() = delete;
};

}  // namespace garrison::soldiers
