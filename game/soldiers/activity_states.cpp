/*
 * Runs a soldier's stay at an action place as a chain of callbacks. Entering claims a spot and
 * starts the walk, the mover's arrival event leads to Arrived, and a timer or the barracks bell
 * calls the finishing handler. That handler undoes the pose, settles pay, spot and experience, and
 * hands over through SearchNext, which therefore comes last. The base class owns the arrival
 * subscription and the timed routine; an activity that needs more adds its own and drops them in
 * its StateExit. The queue states at the top are the way in: a pick of the soldier's own point
 * starts the activity.
 */
#include "game/soldiers/activity_states.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "game/frame/coroutine_template.h"
#include "game/items/item_stack.h"
#include "game/player/character_animator_controller.h"
#include "game/soldiers/action_controller.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/paths/curve_path.h"
#include "platform/pool/object_pool.h"

namespace garrison::soldiers {

namespace {

// The place's normal and yelled durations, read at every step.
template <class P>
TimedActivity::Duration DurationsOf(P* place) {
  return [place = engine::Ref<P>(place)](bool yelledOn) {
    // The Ref is tested on each call, not just once at capture, so an empty one gives 0 seconds
    // instead of a read through null.
    if (!place) return 0.0f;
    return yelledOn ? place->yiellExerciszeDuration : place->exerciszeDuration;
  };
}

}  // namespace

// ---------------------------------------------------------------- queue states of the places

template <class Place, class Action>
PlaceQueueState<Place, Action>::PlaceQueueState(Soldier* context, Place* place)
    : SoldierQueueTypeState(context), place_(place) {}

template <class Place, class Action>
void PlaceQueueState<Place, Action>::StateEnter() {
  GetInQueue(place_ ? place_->QueueToJoin() : nullptr);
}

template <class Place, class Action>
void PlaceQueueState<Place, Action>::OnPicked(QueuePoint* point) {
  // A pick of some other point only re-aims this soldier at its own point; a pick of its own point
  // is its turn to act.
  if (point != queuePoint.get()) {
    UpdateTargetPosition(queuePoint.get());
    return;
  }
  // The switch comes last, because it ends this state.
  Context()->SetCurrentState(std::make_unique<Action>(Context(), place_.get()));
}

// The template bodies live in this .cpp, so each pair of place and action needs its line here; a
// new pair without one fails at link time.
template class PlaceQueueState<BarracksActionPlace, BarracksActionState>;
template class PlaceQueueState<DinningRoomActionPlace, DinnerRoomActionState>;
template class PlaceQueueState<RunningActionPlace, SoldierRunningActionState>;
template class PlaceQueueState<ShootingActionPlace, ShootingAreaActionState>;
template class PlaceQueueState<TraningActionPlace, TraningGroundsActionState>;

// ---------------------------------------------------------------- the shared part

PlaceActionState::PlaceActionState(Soldier* context, ActionPlace* place)
    : SoldierBaseBehaviourState(context), place_(place) {}

// Needs a place with a free spot. The spot is marked busy before the walk starts, so a second
// soldier entering in the same frame is given another one.
void PlaceActionState::StateEnter() {
  if (!place_) return;
  place_->Add(Context());
  stayPoint = place_->GetFreeStay();
  stayPoint->IsBusy = true;
  WalkTo(stayPoint.get());
  if (SoldierMoveController* mover = Context()->MoveController()) {
    // The mover is remembered so that the unsubscribe later goes to the very object that was
    // subscribed to, whatever MoveController() returns by then.
    arrivalSource_ = mover;
    arrivalSubscription_ = mover->OnDestinationTarget.Subscribe([this] { OnDestination(); });
  }
}

// Neither unregisters the soldier nor frees the spot: those belong to the finishing handlers, so a
// soldier taken out midway brings no pay and no experience.
void PlaceActionState::StateExit() {
  if (arrivalSource_) arrivalSource_->OnDestinationTarget.Unsubscribe(arrivalSubscription_);
  arrivalSubscription_ = 0;
  if (Soldier* soldier = Context()) soldier->StopRoutine(timedRoutine);
}

void PlaceActionState::WalkTo(StayPoint* stay) {
  if (SoldierMoveController* mover = Context()->MoveController())
    mover->SetTarget(stay->transform()->position(), stay->transform()->rotation());
}

// Works once per entry: the subscription is dropped before Arrived runs, so a later walk of the
// same soldier cannot start the activity again.
void PlaceActionState::OnDestination() {
  if (arrivalSource_) arrivalSource_->OnDestinationTarget.Unsubscribe(arrivalSubscription_);
  arrivalSubscription_ = 0;
  if (Exited()) return;
  Arrived();
}

void PlaceActionState::SetActingFlag(player::ActionType action) {
  if (auto* animator = Context()->AnimationController()) animator->SetActingFlag(action);
}

void PlaceActionState::SetAgentEnabled(bool enabled) {
  if (SoldierMoveController* mover = Context()->MoveController()) mover->SetAgentEnabled(enabled);
}

void PlaceActionState::StopWalkAnimation() {
  if (auto* animator = Context()->AnimationController()) animator->PlayMoveAnimation(0, false);
}

// Used in pairs, by the spot's offset on arrival and by its negative at the end: {0, 0, 0.4} and
// then {0, 0, -0.4} leave the soldier where it stood. Both calls fall in the span where the agent
// is off.
void PlaceActionState::Shift(const engine::Vector3& by) {
  engine::Transform* t = Context()->transform();
  t->SetPosition(t->position() + by);
}

// The payment comes from taking the soldier off the place's list, the counterpart of Add in
// StateEnter; calling it once per stay is what keeps the pay to one income.
void PlaceActionState::Pay() {
  if (place_) place_->Remove(Context());
}

void PlaceActionState::FreeSpot() {
  if (stayPoint) stayPoint->IsBusy = false;
}

void PlaceActionState::GainExperience() {
  if (auto* experience = Context()->ExperienceController())
    experience->AddEXP(place_ ? place_->ExpPerComplete() : 0);
}

// Callers do nothing after this, since the soldier then belongs to the new state.
void PlaceActionState::SearchNext() {
  Context()->SetCurrentState(std::make_unique<SoldierSearchForActivityState>(Context()));
}

void PlaceActionState::StartTimed(TimedActivity::Duration duration, std::function<void()> onComplete) {
  timedRoutine = TimedActivity::Start(Context(), stayPoint.get(), std::move(duration),
                                      [this, onComplete = std::move(onComplete)] {
                                        // Tested when the time is up, not when the routine starts,
                                        // because the state can be left in between.
                                        if (!Exited()) onComplete();
                                      });
}

// ---------------------------------------------------------------- barracks

BarracksActionState::BarracksActionState(Soldier* context, BarracksActionPlace* place)
    : PlaceActionState(context, place), barracksActionPlace(place) {}

// The argument can be ignored because StateEnter sets stayPoint before it calls this.
void BarracksActionState::WalkTo(StayPoint* /*stay*/) { Retarget(); }

// Aims at the bed and books its own next call, so a walker that was stopped gets going again: at 0
// s, 10 s, 20 s and so on, until Arrived or StateExit stops the pending call.
void BarracksActionState::Retarget() {
  if (Exited() || !stayPoint) return;
  Soldier* soldier = Context();
  if (SoldierMoveController* mover = soldier->MoveController())
    mover->SetTarget(stayPoint->transform()->position(), stayPoint->transform()->rotation());
  // A soldier that is switched off books nothing, which ends the chain.
  if (soldier->isActiveAndEnabled())
    fixbuilding = frame::CoroutineTemplate::WaitAndDoCoroutine(soldier, kRetargetDelay, [this] { Retarget(); });
}

void BarracksActionState::Arrived() {
  // A re-target still pending would give a sleeping soldier a new walk target.
  if (fixbuilding) fixbuilding->Stop();
  SetActingFlag(player::ActionType::Sleeping);
  // The agent goes off before the shift, so that it does not steer the soldier while the offset
  // holds it away from the spot.
  SetAgentEnabled(false);
  Shift(stayPoint->OffsetPosition);
  // Tied to the soldier, which outlives this state.
  if (barracksActionPlace)
    bellSubscription_ = barracksActionPlace->OnRingBell.Subscribe(Context(), [this] { OnBell(); });
}

void BarracksActionState::OnBell() {
  if (barracksActionPlace) barracksActionPlace->OnRingBell.Unsubscribe(bellSubscription_);
  bellSubscription_ = 0;
  if (Exited()) return;
  // Undoes the arrival while the agent is still off, so the agent takes over at the bed's own
  // spot. With an offset of {0, 0.6, 0.5} it would otherwise start 0.6 above it.
  Shift(-stayPoint->OffsetPosition);
  SetActingFlag(player::ActionType::None);
  SetAgentEnabled(true);
  StopWalkAnimation();
  Pay();
  FreeSpot();
  GainExperience();
  SearchNext();
}

// Covers both ways of leaving early: on the walk, where a re-target is pending, and asleep, where
// the bell is subscribed.
void BarracksActionState::StateExit() {
  PlaceActionState::StateExit();
  if (fixbuilding) fixbuilding->Stop();
  if (barracksActionPlace) barracksActionPlace->OnRingBell.Unsubscribe(bellSubscription_);
  bellSubscription_ = 0;
}

// ---------------------------------------------------------------- dining room

DinnerRoomActionState::DinnerRoomActionState(Soldier* context, DinningRoomActionPlace* place)
    : PlaceActionState(context, place), dinningRoomActionPlace(place) {}

void DinnerRoomActionState::ShowSeatProp(bool shown) {
  if (stayPoint && stayPoint->InteractObject) stayPoint->InteractObject->SetActive(shown);
}

void DinnerRoomActionState::Arrived() {
  // The food the dinner table put on the soldier's stack is eaten up.
  items::ItemStack* stack = Context()->GetItemStack();
  // One item is eaten per sitting. A soldier without a stack or with an empty one still sits down
  // and eats for the full time.
  if (stack && !stack->IsEmpty())
    if (items::IStackItem* food = stack->Pop()) food->Despawn();
  SetActingFlag(player::ActionType::Eating);
  SetAgentEnabled(false);
  ShowSeatProp(true);
  StartTimed(DurationsOf(dinningRoomActionPlace.get()), [this] { Eaten(); });
}

// There is no step back here, because this activity does not shift the soldier on arrival.
void DinnerRoomActionState::Eaten() {
  SetActingFlag(player::ActionType::None);
  SetAgentEnabled(true);
  ShowSeatProp(false);
  GainExperience();
  Pay();
  FreeSpot();
  SearchNext();
}

// ---------------------------------------------------------------- running track

SoldierRunningActionState::SoldierRunningActionState(Soldier* context, RunningActionPlace* place)
    : PlaceActionState(context, place), runningActionPlace(place) {}

void SoldierRunningActionState::WalkTo(StayPoint* stay) {
  SoldierMoveController* mover = Context()->MoveController();
  if (!mover) return;
  // Position 0 is the start of the path, where Lap places the runner first, so the walk runs into
  // the lap without a jump.
  mover->SetTarget(stay->Path ? stay->Path->GetPosition(0) : stay->transform()->position());
}

void SoldierRunningActionState::Arrived() {
  // The timer is started inside Lap, so a soldier that is switched off gets neither the run nor
  // the timer.
  if (Context()->isActiveAndEnabled()) runningRoutine = Context()->StartRoutine(Lap());
}

// The loop has no end of its own: RunOver stops the routine when the time is up, StateExit when
// the state is left before that.
engine::Routine SoldierRunningActionState::Lap() {
  SetAgentEnabled(false);
  SetActingFlag(player::ActionType::Running);
  StartTimed(DurationsOf(runningActionPlace.get()), [this] { RunOver(); });
  // A spot without its lap (reported when the track wakes) runs in place.
  const engine::Ref<engine::paths::CurvePath> path = stayPoint->Path;
  const float speed = runningActionPlace ? runningActionPlace->runningSpeed : 0.0f;
  // Seconds for one lap: 4 m at speed 4 take 1 s, at speed 1 they take 4 s. A missing path or a
  // speed of 0 gives 0, which the loop reads as no progress and never divides by.
  const float lapDuration = path && speed > 0 ? path->GetLength() / speed : 0.0f;
  float p = 0;
  for (;;) {
    // The share of the lap done in this frame; with a 4 s lap, 2 s of running bring p to 0.5. The
    // clamp keeps one long frame to a single lap at most.
    if (lapDuration > 0) p += std::clamp(engine::Time::deltaTime() / lapDuration, 0.0f, 1.0f);
    if (path) {
      // p itself goes on growing, so the cap holds the runner at the end: a 1 s lap in 2 s of
      // running takes p to about 2 while the position stays at 1.
      const float at = std::min(p, 1.0f);
      const engine::Vector3 position = path->GetPosition(at);
      const engine::Quaternion rotation = engine::LookRotation(path->GetDirection(at), path->GetUp(at));
      if (SoldierMoveController* mover = Context()->MoveController())
        mover->SetPositionAndRotation(position, rotation);
      else
        Context()->transform()->SetPosition(position);
    }
    co_await engine::NextFrame();
  }
}

void SoldierRunningActionState::RunOver() {
  // The lap stops before the agent comes back, or the two would both move the soldier.
  Context()->StopRoutine(runningRoutine);
  SetAgentEnabled(true);
  SetActingFlag(player::ActionType::None);
  StopWalkAnimation();
  Pay();
  GainExperience();
  FreeSpot();
  SearchNext();
}

void SoldierRunningActionState::StateExit() {
  PlaceActionState::StateExit();
  if (Soldier* soldier = Context()) soldier->StopRoutine(runningRoutine);
}

// ---------------------------------------------------------------- shooting range

namespace {

// Plays at once and then after each interval, until its routine is stopped. The arguments are
// taken by value, so the loop does not read the state that started it.
engine::Routine ShotLoop(engine::Ref<engine::particles::ParticleSystem> effect, float interval) {
  for (;;) {
    if (effect) effect->Play();
    co_await engine::WaitForSeconds(interval);
  }
}

}  // namespace

ShootingAreaActionState::ShootingAreaActionState(Soldier* context, ShootingActionPlace* place)
    : PlaceActionState(context, place), shootingActionPlace(place) {}

void ShootingAreaActionState::Arrived() {
  SetActingFlag(player::ActionType::None);
  // Permission given during the walk raised its event before this state listened, so the flag has
  // to be read first; only a stand not yet allowed is waited for.
  if (stayPoint->IsAllowedToAct()) {
    StartShooting();
    return;
  }
  allowSubscription_ = stayPoint->OnAllowInteract.Subscribe(Context(), [this] { OnAllowed(); });
}

void ShootingAreaActionState::OnAllowed() {
  if (stayPoint) stayPoint->OnAllowInteract.Unsubscribe(allowSubscription_);
  allowSubscription_ = 0;
  if (Exited()) return;
  StartShooting();
}

void ShootingAreaActionState::StartShooting() {
  Soldier* soldier = Context();
  SetAgentEnabled(false);
  if (stayPoint->InteractObject) stayPoint->InteractObject->SetActive(false);
  SetActingFlag(player::ActionType::Shooting);
  engine::particles::ParticleSystem* effect = nullptr;
  if (stayPoint->ExtraObject) {
    ActionController* hands = soldier->ActionController();
    // Without a hand mount the gun hangs on the soldier's own transform.
    engine::Transform* mount = hands && hands->ExtraObjectOffset() ? hands->ExtraObjectOffset() : soldier->transform();
    gun = engine::pool::Spawn(stayPoint->ExtraObject.get(), mount);
    // A prop without an effect (reported when the range wakes) shoots silently.
    if (gun) effect = gun->transform()->GetComponentInChildren<engine::particles::ParticleSystem>();
  }
  StartTimed(DurationsOf(shootingActionPlace.get()), [this] { ShootingOver(); });
  if (soldier->isActiveAndEnabled()) shootRoutine = soldier->StartRoutine(ShotLoop(effect, kShotInterval));
}

void ShootingAreaActionState::ShootingOver() {
  SetActingFlag(player::ActionType::None);
  SetAgentEnabled(true);
  if (stayPoint->InteractObject) stayPoint->InteractObject->SetActive(false);
  Pay();
  FreeSpot();
  if (gun) engine::pool::Despawn(gun.get());
  // Cleared after the return to the pool, so that Gun() no longer hands out a prop the pool may
  // give to another soldier.
  gun = nullptr;
  Context()->StopRoutine(shootRoutine);
  // One permission lasts for one stay: the next soldier to arrive finds false and waits for the
  // event.
  stayPoint->SetIsAllowedToAct(false);
  GainExperience();
  SearchNext();
}

void ShootingAreaActionState::StateExit() {
  PlaceActionState::StateExit();
  // The subscription is still live when a soldier is taken away while waiting for permission.
  if (stayPoint) stayPoint->OnAllowInteract.Unsubscribe(allowSubscription_);
  allowSubscription_ = 0;
  if (Soldier* soldier = Context()) soldier->StopRoutine(shootRoutine);
}

// ---------------------------------------------------------------- training ground

TraningGroundsActionState::TraningGroundsActionState(Soldier* context, TraningActionPlace* place)
    : PlaceActionState(context, place), traningActionPlace(place) {}

void TraningGroundsActionState::Arrived() {
  SetActingFlag(player::ActionType::Burpee);
  SetAgentEnabled(false);
  Shift(stayPoint->OffsetPosition);
  StartTimed(DurationsOf(traningActionPlace.get()), [this] { Exercised(); });
}

void TraningGroundsActionState::Exercised() {
  // The same order as for the sleeper: back to the spot first, then the agent on.
  Shift(-stayPoint->OffsetPosition);
  SetAgentEnabled(true);
  SetActingFlag(player::ActionType::None);
  StopWalkAnimation();
  Pay();
  GainExperience();
  FreeSpot();
  SearchNext();
}

}  // namespace garrison::soldiers
