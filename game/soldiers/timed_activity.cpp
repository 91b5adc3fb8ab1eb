/*
 * Runs an activity's progress as a coroutine on the soldier: Start shows the bar and hands over,
 * Progress advances one step a frame, and Step turns frame time into growth.
 */
#include "game/soldiers/timed_activity.h"

#include <algorithm>
#include <utility>

#include "game/soldiers/action_controller.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/stay_point.h"
#include "platform/engine/time.h"

namespace garrison::soldiers {

namespace {

// Parameters are taken by value because the coroutine outlives the call to Start; the two
// references are tested again at each use.
engine::Routine Progress(engine::Ref<Soldier> soldier, engine::Ref<ActionController> bar, TimedActivity::Duration duration,
                         std::function<void()> onComplete, bool hideBar) {
  float progress = 0;
  while (!TimedActivity::Done(progress)) {
    const bool yelledOn = soldier && soldier->IsYelldOn();
    progress += TimedActivity::Step(engine::Time::deltaTime(), duration ? duration(yelledOn) : 0.0f);
    if (bar) bar->UpdateProgressBar(std::min(progress, 1.0f));
    co_await engine::NextFrame();
  }
  // Hidden before the callback, so a callback that shows the bar again is not undone.
  if (hideBar && bar) bar->HideProgressBar();
  if (onComplete) onComplete();
}

}  // namespace

float TimedActivity::Step(float frameTime, float duration) {
  // Written as a negation so that NaN also gives 0.
  if (!(duration > 0)) return 0;
  return std::clamp(frameTime / duration, 0.0f, 1.0f);
}

engine::RoutineHandle TimedActivity::Start(Soldier* soldier, const StayPoint* barIcon, Duration duration,
                                           std::function<void()> onComplete, bool hideBar) {
  if (!soldier || !soldier->isActiveAndEnabled()) return {};
  ActionController* bar = soldier->ActionController();
  if (bar) bar->ShowProgressBar(barIcon);
  return soldier->StartRoutine(Progress(soldier, bar, std::move(duration), std::move(onComplete), hideBar));
}

}  // namespace garrison::soldiers
