#pragma once
// Hold zones: floor pads on which a character stands for _holdTime seconds
// to make something happen. The base runs two routines: a check that decides
// every frame whether holding may proceed (_continueCheckAllowed), and a
// hold that fills the time while someone stands inside, then completes.
//
//   BellHoldZone       the barracks bell: wakes the sleepers
//   DocumentsHoldZone  admits the head of the documents queue, pays, hands
//                      the holder a documents item
//   ExitHoldZone       the player salutes the retirees off to the truck
//
// Held time survives leaving; permission is not looked at again once filling
// has begun. Switching a zone's trigger off runs the kind's leave for every
// character it counts inside (a switched-off collider raises no exit of its
// own); switching it on with a character inside is a fresh enter (the physics
// world raises it at its next step, for everything the trigger then
// overlaps). A zone whose trigger is off starts no new hold after a
// completion: nobody can be inside it.
//
// "The hold routine's handle is set" means the zone still holds it: it is
// forgotten only when the routine is stopped by a leave or completes, not
// when the routine merely ends because the zone's object was deactivated.
//
// Scene data faults (declared checks, reported when the zone wakes; such a
// zone gets no hooks and its public operations do nothing): a hold time of
// 0 or less, a documents or exit zone without its queue, a bell zone without
// its barracks or bell.
#include <cstdint>
#include <vector>

#include "platform/di/context.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace engine {
class Collider;
namespace particles {
class ParticleSystem;
}
}  // namespace engine

namespace garrison::frame {
class TargetMarker;
}
namespace garrison::items {
class BaseItem;
class IStackableCharacter;
}  // namespace garrison::items
namespace garrison::player {
class Player;
}
namespace garrison::soldiers {
class ActionBar;
class BarracksActionPlace;
class ExitWaitingQueue;
class MilitaryTruck;
class QueuePoint;
class WaitingQueue;
}  // namespace garrison::soldiers

namespace garrison::world {

class Bell;
class InteractionZone;
class MoneyZone;

class HoldZone : public engine::Behaviour {
 public:
  void StartHoldCoroutine();
  void Complete();

  void Enable() { SetActiveHoldZone(true); }
  void Disable() { SetActiveHoldZone(false); }
  void SetActiveHoldZone(bool isActive);

  void TryEnableTarget();
  void DisableTarget();

  float CurrentProgress() const { return _holdTime > 0 ? _currentHoldTime / _holdTime : 0; }
  bool ContinueCheckAllowed() const { return _continueCheckAllowed; }
  // The hold routine's handle is set (see the top of the file).
  bool IsHolding() const;

  // Raised by every completion.
  engine::Event<> OnFilled;
  // The completion event as subscribers should see it: a kind with an event
  // of its own returns that one.
  virtual engine::Event<>& FilledEvent() { return OnFilled; }

  static void Reflect(engine::TypeBuilder<HoldZone>& t);
  GARRISON_TYPE_NAME(HoldZone)

  engine::Ref<InteractionZone> _interactionZone;
  engine::Ref<frame::TargetMarker> _target;
  // The assistant serving this zone, if any (its object).
  engine::Ref<engine::GameObject> _assistant;
  float _holdTime = 0;
  engine::Ref<soldiers::ActionBar> _progressBar;
  engine::Ref<engine::particles::ParticleSystem> _vfx;
  bool isAutoStartAfterComplete = true;

 protected:
  void Awake() override;
  void OnEnable() override;

  virtual engine::Routine HoldCoroutine();
  virtual engine::Routine CheckCoroutine();
  virtual void HoldCheck() {}
  virtual void HoldComplete() {}

  // The kind's leave for one accepted collider (a real exit or the trigger
  // being switched off).
  virtual void Leave(engine::Collider* /*other*/) {}
  // The leave of everyone counted inside, in the order they came in.
  virtual void LeaveEveryone(const std::vector<engine::Collider*>& inside);

  // Stops the hold routine and forgets its handle.
  void StopHoldCoroutine();
  // Waits for permission, then fills _currentHoldTime frame by frame and
  // completes; `withBar` drives the bar's restriction and fill.
  engine::Routine FillHold(bool withBar);
  // Filled up (float sums of frame times fall just short of the hold time).
  bool HoldReached() const;
  // The trigger is on (a zone without collider counts as on).
  bool TriggerOn() const;
  void RingIncrease();
  void RingDecrease();
  // The bar (if set), told only what changes: the checks run every frame,
  // and each telling starts a fade.
  void ShowBar();
  void HideBar();
  void SetBarRestriction(float alpha);
  // Counting who is inside, for the switch-off only.
  // False when the collider is counted already (a collider switched off
  // and on again inside the zone enters a second time without leaving).
  bool NoteInside(engine::Collider* other);
  void ForgetInside(engine::Collider* other);
  static bool HasTag(const engine::Collider* other, const char* tag);

  bool _continueCheckAllowed = false;
  float _currentHoldTime = 0;
  engine::Ref<engine::Collider> _trigger;
  engine::RoutineHandle _holdCoroutine;
  engine::RoutineHandle _checkCoroutine;

 private:
  bool _holdHandleSet = false;
  bool _barShown = false;
  float _barRestriction = -1;  // none set yet
  std::uint64_t _holdStarts = 0;  // tells a hold started by a nested completion apart
  std::vector<engine::Ref<engine::Collider>> _inside;
};

class BellHoldZone : public HoldZone {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<BellHoldZone>& t);
  GARRISON_TYPE_NAME(BellHoldZone)

  engine::Ref<soldiers::BarracksActionPlace> _connectedPlace;
  engine::Ref<Bell> _bell;

 protected:
  engine::Routine HoldCoroutine() override;
  engine::Routine CheckCoroutine() override;
  void HoldCheck() override;
  void HoldComplete() override;
  void Leave(engine::Collider* other) override;
};

class DocumentsHoldZone : public HoldZone {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<DocumentsHoldZone>& t);
  GARRISON_TYPE_NAME(DocumentsHoldZone)

  engine::Ref<items::BaseItem> _itemPrefab;
  engine::Ref<soldiers::WaitingQueue> _queue;
  engine::Ref<MoneyZone> _incomeZone;
  int _income = 0;

  // The holder and the character waiting to take over (null: none).
  items::IStackableCharacter* Holder() const { return _stackable.get(); }
  items::IStackableCharacter* WaitingCharacter() const { return _stackableAssist.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  engine::Routine HoldCoroutine() override;
  engine::Routine CheckCoroutine() override;
  void HoldCheck() override;
  void HoldComplete() override;
  void Leave(engine::Collider* other) override;
  void LeaveEveryone(const std::vector<engine::Collider*>& inside) override;

  // A character seen through its component, so that it reads null once
  // that component is gone.
  struct CharacterRef {
    engine::Ref<engine::Component> owner;
    items::IStackableCharacter* character = nullptr;

    items::IStackableCharacter* get() const { return owner ? character : nullptr; }
    bool Is(const items::IStackableCharacter* c) const { return c && get() == c; }
    void Set(items::IStackableCharacter* c);
    void Reset() { Set(nullptr); }
  };
  CharacterRef _stackable;
  CharacterRef _stackableAssist;

 private:
  bool QueueReady() const;
  void OnQueueAdded();
  void OnQueueRemoved(soldiers::QueuePoint* point);
};

class ExitHoldZone : public HoldZone, public engine::di::Injectable {
 public:
  void Inject(engine::di::Context& context) override;
  void Construct(soldiers::MilitaryTruck* truck, player::Player* player);

  // The last retiree of the order reached the truck: control back to the
  // player, salute off.
  void SoldierSendComplete();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<ExitHoldZone>& t);
  GARRISON_TYPE_NAME(ExitHoldZone)

  float timeBetweenPop = 0.5f;
  engine::Ref<soldiers::ExitWaitingQueue> _queue;

 protected:
  engine::Routine HoldCoroutine() override;
  engine::Routine CheckCoroutine() override;
  void HoldCheck() override;
  void HoldComplete() override;
  void Leave(engine::Collider* other) override;

  // One departure now, the next after timeBetweenPop while soldiers remain.
  engine::Routine SendSoldiers();

  engine::Ref<soldiers::MilitaryTruck> _truck;
  engine::Ref<player::Player> _player;
};

// Declared for hold zones; nothing raises it.
struct HoldZoneEvent {};

}  // namespace garrison::world
