/*
 * Keeps the scene's unlock pads and the saved unlock nodes in step. Awake collects the pads, and
 * Start reads the saved nodes, adds the absent ones and initialises the pads. Construct must have
 * run by then, because Start gives up without the controller. The order of _items, taken in Awake,
 * drives both initialisation and the position sent to analytics.
 */
#include "game/world/unlockers_manager.h"

#include <algorithm>

#include "game/frame/coroutine_template.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/publisher/analytics_helper.h"
#include "game/world/object_identifier_so.h"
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
  // Decided before any node is added: in a new game the fresh, locked nodes would otherwise make
  // the first of them look like a pad left pending by an earlier session.
  _lastNotUnlockedZone.reset();
  for (const auto& [id, node] : _unlocksController->Nodes().Pairs()) {
    if (node && !node->IsUnlocked.Value()) {
      _lastNotUnlockedZone = id;
      break;
    }
  }
  AddMissingNodesInUnlockOrder();
  // Walks a copy, so a change to _items during Initialize cannot invalidate the loop.
  for (const auto& zone : std::vector(_items))
    if (zone) zone->Initialize(this);
  frame::CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] { CompleteSavedPayments(); });
}

void UnlockersManager::AddMissingNodesInUnlockOrder() {
  // The first pads, then those each reveals, breadth first; pads that no
  // chain reaches come last, in hierarchy order.
  std::vector<UnlockerZone*> order;
  // Skipping pads already in the list also ends the walk when pads reveal each other in a circle.
  auto visit = [&order](UnlockerZone* zone) {
    if (zone && std::find(order.begin(), order.end(), zone) == order.end()) order.push_back(zone);
  };
  for (const auto& zone : _items)
    if (zone && zone->_isFirstUnlockZone) visit(zone.get());
  // Indexed because visit appends to order while the loop runs, which could invalidate iterators.
  // Pads outside this manager are dropped.
  for (std::size_t i = 0; i < order.size(); ++i)
    for (const auto& next : order[i]->_nextUnlockZones)
      if (GetIndexOfUnlocker(next.get()) >= 0) visit(next.get());
  for (const auto& zone : _items) visit(zone.get());

  persistence::UnlockNodes& nodes = _unlocksController->Nodes();
  auto missing = [&nodes](const std::vector<UnlockerZone*>& zones) {
    std::vector<UnlockerZone*> out;
    for (UnlockerZone* zone : zones)
      if (zone && zone->IsValid() && zone->Identifier() && !nodes.ContainsKey(zone->Identifier()->UniqueId()))
        out.push_back(zone);
    return out;
  };
  std::vector<UnlockerZone*> inHierarchy;
  for (const auto& zone : _items) inHierarchy.push_back(zone.get());
  // With pads A, B, C in the hierarchy, A first, A revealing C and C revealing B, order is A, C,
  // B. With nothing saved the two lists differ and the nodes are added as A, C, B. With B already
  // saved both lists are A, C and nothing is added here.
  const std::vector<UnlockerZone*> toAdd = missing(order);
  // Pads standing in their unlock order add their own nodes as they are
  // initialised, each saved with its first report.
  if (toAdd == missing(inHierarchy)) return;
  for (UnlockerZone* zone : toAdd) nodes.Add(zone->Identifier()->UniqueId(), std::make_shared<persistence::UnlockNode>(0));
}

void UnlockersManager::CompleteSavedPayments() {
  for (const auto& zone : std::vector(_items))
    if (zone) zone->CompleteSavedPayment();
}

int UnlockersManager::GetIndexOfUnlocker(const UnlockerZone* zone) const {
  // A dead reference in _items also yields null, so the extra test keeps a null argument from
  // matching it.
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
    // Positions count from 1, so a pad this manager does not hold is reported as 0.
    publisher::AnalyticsHelper::UnlockObjectStart(zone->AnalyticsName(), GetIndexOfUnlocker(zone) + 1);
    // Captures the reference by value and tests it again, since the pad may be gone once the delay
    // has passed.
    frame::CoroutineTemplate::WaitAndDoCoroutine(this, zone->ShowDelay, [ref] {
      if (ref) ref->Show();
    });
  }
}

}  // namespace garrison::world
