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
// own); switching it on with a character inside is a fresh enter.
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
  bool IsHolding() const;

  // Raised by every completion.
  engine::Event<> OnFilled;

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

  bool _continueCheckAllowed = false;
  float _currentHoldTime = 0;
  engine::Ref<engine::Collider> _trigger;
  engine::RoutineHandle _holdCoroutine;
  engine::RoutineHandle _checkCoroutine;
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

 protected:
  void Start() override;
  engine::Routine HoldCoroutine() override;
  engine::Routine CheckCoroutine() override;
  void HoldCheck() override;
  void HoldComplete() override;

  items::IStackableCharacter* _stackable = nullptr;
  items::IStackableCharacter* _stackableAssist = nullptr;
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

  engine::Ref<soldiers::MilitaryTruck> _truck;
  engine::Ref<player::Player> _player;
};

// Declared for hold zones; nothing raises it.
struct HoldZoneEvent {};

}  // namespace garrison::world
