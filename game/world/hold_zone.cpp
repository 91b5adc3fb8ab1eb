/*
 * Makes something happen once a character has stood in a trigger long enough: a bell rings, a
 * queue admits its head, or soldiers are sent off. An accepted enter calls StartHoldCoroutine,
 * while the check routine started in OnEnable grants _continueCheckAllowed through the kind's
 * HoldCheck. FillHold waits for that flag, adds frame times to _currentHoldTime and ends in
 * Complete, which runs the kind's HoldComplete, raises OnFilled and may start the next hold. Real
 * exits and a trigger switched off both go through Leave, so each kind undoes an enter in one
 * place.
 */
#include "game/world/hold_zone.h"

#include <algorithm>
#include <utility>

#include "game/frame/target_marker.h"
#include "game/items/base_item.h"
#include "game/items/item_stack.h"
#include "game/items/stack_item.h"
#include "game/player/character_animator_controller.h"
#include "game/player/player.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/queue_point.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "game/ui/taptic.h"
#include "game/world/bell.h"
#include "game/world/interaction_zone.h"
#include "game/world/money_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(HoldZone);
GARRISON_REGISTER_COMPONENT(BellHoldZone);
GARRISON_REGISTER_COMPONENT(DocumentsHoldZone);
GARRISON_REGISTER_COMPONENT(ExitHoldZone);

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kAssistantTag = "Assistant";
// Frame times summed over the hold time land just short of it.
constexpr float kFullProgress = 1 - 1e-5f;
// The documents hint comes on above this many waiting recruits.
constexpr int kDocumentsHintQueue = 3;

}  // namespace

// ---------------------------------------------------------------- base

void HoldZone::Reflect(engine::TypeBuilder<HoldZone>& t) {
  t.Field("_interactionZone", &HoldZone::_interactionZone)
      .Field("_target", &HoldZone::_target)
      .Field("_assistant", &HoldZone::_assistant)
      .Field("_holdTime", &HoldZone::_holdTime).Positive()
      .Field("_progressBar", &HoldZone::_progressBar)
      .Field("_vfx", &HoldZone::_vfx)
      .Field("isAutoStartAfterComplete", &HoldZone::isAutoStartAfterComplete);
}

void HoldZone::Awake() {
  _trigger = GetComponent<engine::Collider>();
  HideBar();
}

void HoldZone::OnEnable() {
  // Stopped first, so that enabling the zone again does not leave two check routines running side
  // by side.
  if (!_checkCoroutine.empty()) StopRoutine(_checkCoroutine);
  _checkCoroutine = StartRoutine(CheckCoroutine());
}

bool HoldZone::IsHolding() const { return _holdHandleSet; }

void HoldZone::StartHoldCoroutine() {
  if (_holdHandleSet || !FieldsValid()) return;
  if (!gameObject()->activeInHierarchy()) return;  // a routine could not run here
  _holdHandleSet = true;
  // Numbers the starts. If start 1 completes inside StartRoutine and Complete begins start 2, the
  // outer call comes back to a _holdStarts of 2, not 1, and leaves the handle of start 2 alone.
  const std::uint64_t start = ++_holdStarts;
  engine::RoutineHandle handle = StartRoutine(HoldCoroutine());
  // A routine that completed at once has let go of its handle already (and
  // may have started the next hold, whose handle is the one to keep).
  if (_holdHandleSet && _holdStarts == start) _holdCoroutine = handle;
}

// Leaves _currentHoldTime and the permission as they are; a Leave that wants the permission gone
// clears it itself.
void HoldZone::StopHoldCoroutine() {
  StopRoutine(_holdCoroutine);
  _holdCoroutine = {};
  _holdHandleSet = false;
}

// Ends a hold: the kind's effect comes first, then OnFilled, so subscribers find the effect
// already applied. IsHolding still reads true during both, because the handle is forgotten further
// down.
void HoldZone::Complete() {
  if (!FieldsValid()) return;
  ui::Taptic::Light();
  // Without this the next hold would pass FillHold's wait at once, on the permission given to this
  // one.
  _continueCheckAllowed = false;
  HoldComplete();
  OnFilled.Invoke();
  if (soldiers::ActionBar* bar = _progressBar.get()) bar->UpdateBar(0);
  HideBar();
  // The handle flag and the held time must be reset before the restart below: StartHoldCoroutine
  // ignores a call while the flag is set, and a full _currentHoldTime would complete the next hold
  // as soon as it is permitted.
  _holdCoroutine = {};
  _holdHandleSet = false;
  _currentHoldTime = 0;
  // The next hold waits for its permission, also with nobody inside; but a
  // zone switched off has nobody inside, and whoever comes in once it is on
  // again starts a hold of their own.
  const bool switchedOff = _trigger && !_trigger->enabled();
  if (isAutoStartAfterComplete && !switchedOff) StartHoldCoroutine();
}

void HoldZone::SetActiveHoldZone(bool isActive) {
  if (!FieldsValid()) return;
  // Called before the zone's first activation, the collider is looked up here.
  if (!_trigger) _trigger = GetComponent<engine::Collider>();
  // Without a collider there is nothing to switch, so the zone stays as it is.
  if (!_trigger) return;
  _trigger->SetEnabled(isActive);
  if (isActive) return;  // the physics world raises the enters of whoever stands inside
  // A collider switched off raises no exits: whoever the zone counts inside
  // leaves now.
  std::vector<engine::Collider*> inside;
  // The list is emptied before the leaves run, so whoever enters after the zone is switched on
  // again counts as a new arrival. Colliders destroyed in the meantime are dropped.
  for (const engine::Ref<engine::Collider>& c : std::exchange(_inside, {}))
    if (c) inside.push_back(c.get());
  LeaveEveryone(inside);
  // Nobody stands in a switched-off zone, so no hold may go on filling.
  if (IsHolding()) StopHoldCoroutine();
}

void HoldZone::LeaveEveryone(const std::vector<engine::Collider*>& inside) {
  for (engine::Collider* c : inside) Leave(c);
}

bool HoldZone::TriggerOn() const { return _trigger && _trigger->enabled(); }

// Sets the marker both ways: an assistant active in the scene turns it off, and an absent or
// inactive one turns it on. With the trigger off the marker is left alone, which is why switching
// it off has a method of its own without that test.
void HoldZone::TryEnableTarget() {
  if (!_target || !TriggerOn()) return;
  const bool assistantAway = !_assistant || !_assistant->activeInHierarchy();
  _target->SetEnabled(assistantAway);
}

void HoldZone::DisableTarget() {
  if (_target) _target->SetEnabled(false);
}

bool HoldZone::HoldReached() const {
  // Also keeps the division below from running on zero.
  if (_holdTime <= 0) return true;
  // With a _holdTime of 2 the hold counts as full from about 1.99998 seconds.
  return _currentHoldTime / _holdTime >= kFullProgress;
}

engine::Routine HoldZone::FillHold(bool withBar) {
  while (!_continueCheckAllowed) co_await engine::NextFrame();
  if (withBar) SetBarRestriction(0);
  // Permission is not looked at again from here on.
  for (;;) {
    // Tested before time is added, so completion comes one pass after the last addition. With a
    // _holdTime of 1 and frames of 0.25, four passes fill up to 1.0 and the fifth completes, which
    // leaves the full bar visible for a frame.
    if (HoldReached()) {
      // This routine must end right after Complete, which may already have started the next hold
      // on the same _currentHoldTime.
      Complete();
      co_return;
    }
    _currentHoldTime += engine::Time::deltaTime();
    // The last frame can overshoot: 1.1 of 1 second is shown as 1.
    if (withBar && _progressBar) _progressBar->UpdateBar(std::clamp(_currentHoldTime / _holdTime, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
}

// The base hold ends after a frame without completing anything; the kinds return FillHold instead.
engine::Routine HoldZone::HoldCoroutine() { co_await engine::NextFrame(); }
engine::Routine HoldZone::CheckCoroutine() { co_await engine::NextFrame(); }

void HoldZone::RingIncrease() {
  if (_interactionZone) _interactionZone->Increase();
}

void HoldZone::RingDecrease() {
  if (_interactionZone) _interactionZone->Decrease();
}

void HoldZone::ShowBar() {
  if (!_progressBar || _barShown) return;
  _barShown = true;
  _progressBar->Show();
}

// Does not test _barShown as ShowBar does: the flag starts false, so such a test would turn the
// call in Awake into nothing. After a completion the cleared flag lets the next ShowBar reach the
// bar again.
void HoldZone::HideBar() {
  if (!_progressBar) return;
  _barShown = false;
  _progressBar->Hide();
}

void HoldZone::SetBarRestriction(float alpha) {
  // Exact comparison is enough here, since the callers pass 0 or 1; the starting value of -1 lets
  // the first call through.
  if (!_progressBar || _barRestriction == alpha) return;
  _barRestriction = alpha;
  _progressBar->ChangeRestriction(alpha);
}

bool HoldZone::NoteInside(engine::Collider* other) {
  std::erase_if(_inside, [](const engine::Ref<engine::Collider>& c) { return !c; });
  for (const engine::Ref<engine::Collider>& c : _inside)
    if (c.get() == other) return false;
  _inside.emplace_back(other);
  return true;
}

void HoldZone::ForgetInside(engine::Collider* other) {
  std::erase_if(_inside, [other](const engine::Ref<engine::Collider>& c) { return !c || c.get() == other; });
}

bool HoldZone::HasTag(const engine::Collider* other, const char* tag) { return other && other->CompareTag(tag); }

// ---------------------------------------------------------------- bell

void BellHoldZone::Reflect(engine::TypeBuilder<BellHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("_connectedPlace", &BellHoldZone::_connectedPlace).Required()
      .Field("_bell", &BellHoldZone::_bell).Required();
}

void BellHoldZone::OnTriggerEnter(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag) && !HasTag(other, kAssistantTag)) return;
  if (!NoteInside(other)) return;  // already counted: its collider was switched off and on
  RingIncrease();
  // Does nothing while a hold is running, so a second character inside does not make it fill
  // faster.
  StartHoldCoroutine();
}

void BellHoldZone::OnTriggerExit(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag) && !HasTag(other, kAssistantTag)) return;
  ForgetInside(other);
  Leave(other);
}

void BellHoldZone::Leave(engine::Collider*) {
  if (!IsHolding()) return;
  StopHoldCoroutine();
  // Held time is kept, so someone who left at 1.2 of 2 seconds resumes there, once HoldCheck has
  // granted permission again.
  _continueCheckAllowed = false;
  RingDecrease();
}

engine::Routine BellHoldZone::HoldCoroutine() { return FillHold(true); }

engine::Routine BellHoldZone::CheckCoroutine() {
  for (;;) {
    ShowBar();
    // Read before HoldCheck, so a permission granted in this pass reaches the bar on the next one,
    // unless FillHold lifts the restriction earlier.
    SetBarRestriction(_continueCheckAllowed ? 0.0f : 1.0f);
    HoldCheck();
    if (_continueCheckAllowed)
      TryEnableTarget();
    else
      DisableTarget();
    co_await engine::NextFrame();
  }
}

// Grants permission when at least one StayPoint is busy but does not withdraw it; that is left to
// Leave and Complete. Without a place nothing is granted and the hold keeps waiting.
void BellHoldZone::HoldCheck() {
  soldiers::BarracksActionPlace* place = _connectedPlace.get();
  if (!place) return;
  for (const engine::Ref<soldiers::StayPoint>& stay : place->StayPoints())
    if (stay && stay->IsBusy) {
      _continueCheckAllowed = true;
      return;
    }
}

void BellHoldZone::HoldComplete() {
  if (_vfx) _vfx->Play();
  Bell* bell = _bell.get();
  if (!bell) return;
  // The sleepers wake when the swing has ended, not before.
  bell->RingBell([place = _connectedPlace] {
    if (place) place->RingBell();
  });
}

// ---------------------------------------------------------------- documents

void DocumentsHoldZone::Reflect(engine::TypeBuilder<DocumentsHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("_itemPrefab", &DocumentsHoldZone::_itemPrefab)
      .Field("_queue", &DocumentsHoldZone::_queue).Required()
      .Field("_incomeZone", &DocumentsHoldZone::_incomeZone)
      .Field("_income", &DocumentsHoldZone::_income);
}

void DocumentsHoldZone::CharacterRef::Set(items::IStackableCharacter* c) {
  character = c;
  owner = dynamic_cast<engine::Component*>(c);
}

void DocumentsHoldZone::Start() {
  soldiers::WaitingQueue* queue = _queue.get();
  if (!queue) return;
  queue->OnAdded.Subscribe(this, &DocumentsHoldZone::OnQueueAdded);
  queue->OnRemoved.Subscribe(this, &DocumentsHoldZone::OnQueueRemoved);
}

void DocumentsHoldZone::OnDestroy() {
  // The queue may be gone before the zone. If it is still there, it must not keep handlers that
  // point to a destroyed zone.
  if (soldiers::WaitingQueue* queue = _queue.get()) {
    queue->OnAdded.Unsubscribe(this, &DocumentsHoldZone::OnQueueAdded);
    queue->OnRemoved.Unsubscribe(this, &DocumentsHoldZone::OnQueueRemoved);
  }
}

void DocumentsHoldZone::OnQueueAdded() {
  // A count of 4 asks for the marker, and a count of 3 seen in OnQueueRemoved turns it off.
  // TryEnableTarget still has the last word, so an active assistant keeps it dark.
  if (_queue && _queue->Count() > kDocumentsHintQueue) TryEnableTarget();
}

void DocumentsHoldZone::OnQueueRemoved(soldiers::QueuePoint*) {
  if (_queue && _queue->Count() <= kDocumentsHintQueue) DisableTarget();
}

void DocumentsHoldZone::OnTriggerEnter(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag) && !HasTag(other, kAssistantTag)) return;
  auto* character = other->GetComponent<items::IStackableCharacter>();
  if (!character) {
    engine::Log::Errorf("{}: collider of \"{}\" is tagged \"{}\" but carries no IStackableCharacter component",
                        name(), other->name(), other->tag());
    return;
  }
  if (!NoteInside(other)) return;  // already counted: its collider was switched off and on
  // The first character becomes the holder and the second waits in _stackableAssist. A third,
  // arriving while both places are taken, replaces the holder, and the second goes on waiting.
  if (!_stackable.get() || _stackableAssist.get()) {
    _stackable.Set(character);  // a holder replaced here is no longer tracked
    RingIncrease();
    StartHoldCoroutine();
  } else {
    _stackableAssist.Set(character);
  }
}

void DocumentsHoldZone::OnTriggerExit(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag) && !HasTag(other, kAssistantTag)) return;
  ForgetInside(other);
  Leave(other);
}

void DocumentsHoldZone::Leave(engine::Collider* other) {
  auto* character = other->GetComponent<items::IStackableCharacter>();
  // The waiting character leaves without touching the hold, which belongs to the holder.
  if (_stackableAssist.Is(character)) {
    _stackableAssist.Reset();
    return;
  }
  // Covers a character that was replaced as holder: its exit must not stop the hold of its
  // successor.
  if (!IsHolding() || !_stackable.Is(character)) return;
  StopHoldCoroutine();
  if (_stackableAssist.get()) {
    // The other character takes over; held time and permission stay.
    _stackable = _stackableAssist;
    _stackableAssist.Reset();
    // StopHoldCoroutine has cleared the handle, so this starts a new routine. With permission
    // granted and 1.2 of 2 seconds held, the successor needs just 0.8 more.
    StartHoldCoroutine();
    return;
  }
  _stackable.Reset();
  _continueCheckAllowed = false;
  RingDecrease();
}

void DocumentsHoldZone::LeaveEveryone(const std::vector<engine::Collider*>& inside) {
  // The waiting character first, so that nobody takes over from the holder.
  std::vector<engine::Collider*> ordered;
  auto waiting = [this](engine::Collider* c) {
    return _stackableAssist.Is(c->GetComponent<items::IStackableCharacter>());
  };
  for (engine::Collider* c : inside)
    if (waiting(c)) ordered.push_back(c);
  for (engine::Collider* c : inside)
    if (!waiting(c)) ordered.push_back(c);
  HoldZone::LeaveEveryone(ordered);
  // Leave returns early when no hold is running and would keep the holder, so both places are
  // cleared here in any case.
  _stackable.Reset();
  _stackableAssist.Reset();
  _continueCheckAllowed = false;
}

bool DocumentsHoldZone::QueueReady() const {
  const soldiers::WaitingQueue* queue = _queue.get();
  if (!queue) return true;
  // The count is tested first, so point 0 is not asked about in an empty queue. A missing queue
  // counts as ready, an empty one does not.
  return queue->Count() > 0 && queue->GetIndexPointState(0) == soldiers::QueuePoint::PointState::Ready;
}

engine::Routine DocumentsHoldZone::HoldCoroutine() { return FillHold(true); }

engine::Routine DocumentsHoldZone::CheckCoroutine() {
  for (;;) {
    // While the queue is not ready, the bar and the permission both keep their last state.
    if (QueueReady()) {
      ShowBar();
      SetBarRestriction(_continueCheckAllowed ? 0.0f : 1.0f);
      HoldCheck();
      // Repeated so that a grant from the HoldCheck just above shows in the same frame; an
      // unchanged value is ignored.
      SetBarRestriction(_continueCheckAllowed ? 0.0f : 1.0f);
    }
    co_await engine::NextFrame();
  }
}

void DocumentsHoldZone::HoldCheck() {
  items::IStackableCharacter* holder = _stackable.get();
  if (!holder) return;
  const items::ItemStack* stack = holder->GetItemStack();
  if (stack && !stack->IsFull()) _continueCheckAllowed = true;
}

// Whichever return is taken here, Complete carries on: OnFilled is raised and the held time goes
// back to zero.
void DocumentsHoldZone::HoldComplete() {
  items::IStackableCharacter* holder = _stackable.get();
  items::ItemStack* stack = holder ? holder->GetItemStack() : nullptr;
  // Checked again because permission is not withdrawn when the stack fills up during the hold, and
  // a successor takes over a permission granted for someone else's stack.
  if (!stack || stack->IsFull()) return;
  soldiers::WaitingQueue* queue = _queue.get();
  // Nothing else pops this queue, but a completion that finds it empty
  // admits nobody: no pay, no document, no pop.
  if (!queue || queue->Count() == 0) return;
  soldiers::Soldier* head = queue->Peek().Soldier.get();
  // The money and the document start from the soldier at the head, or from the zone itself if that
  // point has no soldier.
  engine::Transform* at = head ? head->transform() : transform();
  if (_incomeZone) _incomeZone->AddMoney(_income, at, 1);
  if (const items::BaseItem* prefab = _itemPrefab.get()) {
    if (items::BaseItem* document =
            engine::pool::Spawn(prefab, at->position(), engine::IdentityQuaternion(), transform()))
      stack->Push(document, false);
  }
  // Popped last, since the steps above still use the head's transform.
  queue->Pop(true);
}

// ---------------------------------------------------------------- exit

void ExitHoldZone::Reflect(engine::TypeBuilder<ExitHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("timeBetweenPop", &ExitHoldZone::timeBetweenPop)
      .Field("_queue", &ExitHoldZone::_queue).Required();
}

void ExitHoldZone::Inject(engine::di::Context& context) { context.Call(this, &ExitHoldZone::Construct); }

// Until both arrive the zone is idle: without a truck HoldCheck grants nothing, and without a
// player HoldComplete returns at once.
void ExitHoldZone::Construct(soldiers::MilitaryTruck* truck, player::Player* player) {
  _truck = truck;
  _player = player;
}

// Undoes the DisableControl and PlaySalute of HoldComplete. The zone does not call this itself; it
// relies on being told that the sending is over.
void ExitHoldZone::SoldierSendComplete() {
  if (!FieldsValid() || !_player) return;
  _player->EnableControl();
  if (auto* animator = _player->AnimatorController()) animator->DisableSalute();
}

void ExitHoldZone::OnTriggerEnter(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag)) return;
  // Tested before NoteInside, so an enter at an empty queue leaves no entry that would make a
  // later enter look like a repeat.
  if (!_queue || _queue->Count() == 0) return;
  if (!NoteInside(other)) return;  // already counted: its collider was switched off and on
  RingIncrease();
  StartHoldCoroutine();
}

void ExitHoldZone::OnTriggerExit(engine::Collider* other) {
  if (!HasTag(other, kPlayerTag)) return;
  ForgetInside(other);
  Leave(other);
}

void ExitHoldZone::Leave(engine::Collider*) {
  if (!IsHolding()) return;
  StopHoldCoroutine();  // permission is left as it is
  RingDecrease();
}

// Fills without the bar, which the check routine of this kind does not show either.
engine::Routine ExitHoldZone::HoldCoroutine() { return FillHold(false); }

engine::Routine ExitHoldZone::CheckCoroutine() {
  for (;;) {
    const soldiers::ExitWaitingQueue* queue = _queue.get();
    // Below AutoPopAmount HoldCheck is skipped, so the permission keeps its last value while the
    // marker goes off.
    const bool ready = !queue || queue->Count() >= queue->AutoPopAmount();
    if (ready) HoldCheck();
    // The hint goes off, then on again while the queue is full enough: set
    // once, to where it ends up, so that it does not flicker every frame.
    if (ready && _target && TriggerOn())
      TryEnableTarget();
    else
      DisableTarget();
    co_await engine::NextFrame();
  }
}

// Unlike the other kinds, this also withdraws permission: when the bus is away, a hold still
// waiting in FillHold goes on waiting, but one already filling is not interrupted.
void ExitHoldZone::HoldCheck() { _continueCheckAllowed = _truck && _truck->BusOnStation; }

void ExitHoldZone::HoldComplete() {
  player::Player* player = _player.get();
  if (!player) return;
  const items::ItemStack* carried = player->GetItemStack();
  if (carried && carried->Count() > 0) return;  // only the base steps
  StartRoutine(SendSoldiers());
  player->DisableControl();
  if (auto* animator = player->AnimatorController()) animator->PlaySalute();
}

engine::Routine ExitHoldZone::SendSoldiers() {
  for (;;) {
    if (_queue && _queue->Count() > 0) _queue->Pop(true);
    // Counted again after the pop, so there is no wait behind the last soldier. Three soldiers at
    // 0.5 seconds leave at 0, 0.5 and 1.0, and the routine ends with the third; soldiers who join
    // in the meantime are sent too.
    if (!_queue || _queue->Count() == 0) co_return;
    co_await engine::WaitForSeconds(timeBetweenPop);
  }
}

}  // namespace garrison::world
