#include "game/world/unlockers_manager.h"

#include "game/frame/coroutine_template.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/publisher/analytics_helper.h"
#include "game/world/unlocker_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(UnlockersManager);

void UnlockersManager::Inject(engine::di::Context& context) { context.Call(this, &UnlockersManager::Construct); }

void UnlockersManager::Construct(persistence::GameUnlocksController& unlocksController) {
  _unlocksController = &unlocksController;
}

void UnlockersManager::Awake() {
  _items.clear();
  for (UnlockerZone* zone : GetComponentsInChildren<UnlockerZone>()) _items.emplace_back(zone);
}

void UnlockersManager::Start() {
  if (!_unlocksController) {
    engine::Log::Errorf("{}: no unlocks controller was injected; the pads stay as the scene placed them", name());
    return;
  }
  _lastNotUnlockedZone.reset();
  for (const auto& [id, node] : _unlocksController->Nodes().Pairs()) {
    if (node && !node->IsUnlocked.Value()) {
      _lastNotUnlockedZone = id;
      break;
    }
  }
  for (const auto& zone : std::vector(_items))
    if (zone) zone->Initialize(this);
  frame::CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] { CompleteSavedPayments(); });
}

void UnlockersManager::CompleteSavedPayments() {
  for (const auto& zone : std::vector(_items))
    if (zone) zone->CompleteSavedPayment();
}

int UnlockersManager::GetIndexOfUnlocker(const UnlockerZone* zone) const {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (_items[i].get() == zone && zone) return static_cast<int>(i);
  return -1;
}

void UnlockersManager::ShowNextZone(const std::vector<engine::Ref<UnlockerZone>>& zones, bool fast) {
  for (const auto& ref : zones) {
    UnlockerZone* zone = ref.get();
    if (!zone || !zone->IsValid()) continue;
    if (zone->isActiveAndEnabled()) continue;
    if (zone->Node() && zone->Node()->IsUnlocked.Value()) continue;
    if (fast) {
      zone->ShowImmediately();
      continue;
    }
    publisher::AnalyticsHelper::UnlockObjectStart(zone->AnalyticsName(), GetIndexOfUnlocker(zone) + 1);
    frame::CoroutineTemplate::WaitAndDoCoroutine(this, zone->ShowDelay, [ref] {
      if (ref) ref->Show();
    });
  }
}

}  // namespace garrison::world
