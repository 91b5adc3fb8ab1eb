#include "game/world/hold_zone.h"

#include "game/frame/target_marker.h"
#include "game/items/base_item.h"
#include "game/player/character_animator_controller.h"
#include "game/player/player.h"
#include "game/soldiers/action_bar.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/world/bell.h"
#include "game/world/interaction_zone.h"
#include "game/world/money_zone.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"

// First cut: the public contract with trivial bodies; the holding itself
// comes next.

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(HoldZone);
GARRISON_REGISTER_COMPONENT(BellHoldZone);
GARRISON_REGISTER_COMPONENT(DocumentsHoldZone);
GARRISON_REGISTER_COMPONENT(ExitHoldZone);

void HoldZone::Reflect(engine::TypeBuilder<HoldZone>& t) {
  t.Field("_interactionZone", &HoldZone::_interactionZone)
      .Field("_target", &HoldZone::_target)
      .Field("_assistant", &HoldZone::_assistant)
      .Field("_holdTime", &HoldZone::_holdTime)
      .Field("_progressBar", &HoldZone::_progressBar)
      .Field("_vfx", &HoldZone::_vfx)
      .Field("isAutoStartAfterComplete", &HoldZone::isAutoStartAfterComplete);
}

void HoldZone::Awake() { _trigger = GetComponent<engine::Collider>(); }
void HoldZone::OnEnable() {}
void HoldZone::StartHoldCoroutine() {}
void HoldZone::Complete() { OnFilled.Invoke(); }
bool HoldZone::IsHolding() const { return !_holdCoroutine.empty(); }

void HoldZone::SetActiveHoldZone(bool isActive) {
  if (_trigger) _trigger->SetEnabled(isActive);
}

void HoldZone::TryEnableTarget() {}
void HoldZone::DisableTarget() {
  if (_target) _target->SetEnabled(false);
}

engine::Routine HoldZone::HoldCoroutine() { co_await engine::NextFrame(); }
engine::Routine HoldZone::CheckCoroutine() { co_await engine::NextFrame(); }

void BellHoldZone::Reflect(engine::TypeBuilder<BellHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("_connectedPlace", &BellHoldZone::_connectedPlace)
      .Field("_bell", &BellHoldZone::_bell);
}
void BellHoldZone::OnTriggerEnter(engine::Collider*) {}
void BellHoldZone::OnTriggerExit(engine::Collider*) {}
engine::Routine BellHoldZone::HoldCoroutine() { co_await engine::NextFrame(); }
engine::Routine BellHoldZone::CheckCoroutine() { co_await engine::NextFrame(); }
void BellHoldZone::HoldCheck() {}
void BellHoldZone::HoldComplete() {}

void DocumentsHoldZone::Reflect(engine::TypeBuilder<DocumentsHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("_itemPrefab", &DocumentsHoldZone::_itemPrefab)
      .Field("_queue", &DocumentsHoldZone::_queue)
      .Field("_incomeZone", &DocumentsHoldZone::_incomeZone)
      .Field("_income", &DocumentsHoldZone::_income);
}
void DocumentsHoldZone::Start() {}
void DocumentsHoldZone::OnTriggerEnter(engine::Collider*) {}
void DocumentsHoldZone::OnTriggerExit(engine::Collider*) {}
engine::Routine DocumentsHoldZone::HoldCoroutine() { co_await engine::NextFrame(); }
engine::Routine DocumentsHoldZone::CheckCoroutine() { co_await engine::NextFrame(); }
void DocumentsHoldZone::HoldCheck() {}
void DocumentsHoldZone::HoldComplete() {}

void ExitHoldZone::Reflect(engine::TypeBuilder<ExitHoldZone>& t) {
  t.Base<HoldZone>()
      .Field("timeBetweenPop", &ExitHoldZone::timeBetweenPop)
      .Field("_queue", &ExitHoldZone::_queue);
}
void ExitHoldZone::Inject(engine::di::Context& context) { context.Call(this, &ExitHoldZone::Construct); }
void ExitHoldZone::Construct(soldiers::MilitaryTruck* truck, player::Player* player) {
  _truck = truck;
  _player = player;
}
void ExitHoldZone::SoldierSendComplete() {
  if (!_player) return;
  _player->EnableControl();
  if (auto* animator = _player->AnimatorController()) animator->DisableSalute();
}
void ExitHoldZone::OnTriggerEnter(engine::Collider*) {}
void ExitHoldZone::OnTriggerExit(engine::Collider*) {}
engine::Routine ExitHoldZone::HoldCoroutine() { co_await engine::NextFrame(); }
engine::Routine ExitHoldZone::CheckCoroutine() { co_await engine::NextFrame(); }
void ExitHoldZone::HoldCheck() {}
void ExitHoldZone::HoldComplete() {}

}  // namespace garrison::world
