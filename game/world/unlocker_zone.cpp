/*
 * Runs a pad that the player pays to open. The cash counter reports each amount, which is copied
 * into a saved node; when the counter is full, the building is switched on, its children pop in,
 * the manager is asked to show the next pads and this pad shrinks away. Awake has to run before
 * Initialize, because it decides valid_, and so does injection. Initialize ties the pad to its
 * node and then opens it at once, leaves it visible or hides it. The node's IsUnlocked flag keeps
 * a pad from opening twice.
 */
#include "game/world/unlocker_zone.h"

#include "game/frame/target_marker.h"
#include "game/persistence/game_progress_controller.h"
#include "game/persistence/game_unlocks_controller.h"
#include "game/publisher/analytics_helper.h"
#include "game/world/building_bar.h"
#include "game/world/camera_link.h"
#include "game/world/counter_zone.h"
#include "game/world/object_identifier_so.h"
#include "game/world/object_vfx_controller.h"
#include "game/world/unlockers_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(UnlockerZone);

namespace {

// Each pop-in ends at exactly this scale, whatever scale the object had before.
const engine::Vector3 kFullScale{1, 1, 1};
const engine::Vector3 kNoScale{0, 0, 0};

}  // namespace

void UnlockerZone::Reflect(engine::TypeBuilder<UnlockerZone>& t) {
  t.Field("_identifier", &UnlockerZone::_identifier)
      .Field("_connectedObject", &UnlockerZone::_connectedObject)
      .Field("_extraObjects", &UnlockerZone::_extraObjects)
      .Field("_disableObjects", &UnlockerZone::_disableObjects)
      .Field("_nextUnlockZones", &UnlockerZone::_nextUnlockZones)
      .Field("_cashCounter", &UnlockerZone::_cashCounter)
      .Field("_cameraLink", &UnlockerZone::_cameraLink)
      .Field("_requiredMoneyCount", &UnlockerZone::_requiredMoneyCount)
      .Field("_isFirstUnlockZone", &UnlockerZone::_isFirstUnlockZone)
      .Field("_buildingBar", &UnlockerZone::_buildingBar)
      .Field("_gameObjectNamePrefix", &UnlockerZone::_gameObjectNamePrefix)
      .Field("_showDuration", &UnlockerZone::_showDuration)
      .Field("_showEase", &UnlockerZone::_showEase)
      .Field("_hideDuration", &UnlockerZone::_hideDuration)
      .Field("_hideEase", &UnlockerZone::_hideEase)
      .Field("_beforeChildSpawnDelay", &UnlockerZone::_beforeChildSpawnDelay)
      .Field("_childSpawnDelay", &UnlockerZone::_childSpawnDelay)
      .Field("_showObjectDuration", &UnlockerZone::_showObjectDuration)
      .Field("_showObjectEase", &UnlockerZone::_showObjectEase)
      .Field("ShowDelay", &UnlockerZone::ShowDelay);
}

void UnlockerZone::Inject(engine::di::Context& context) { context.Call(this, &UnlockerZone::Construct); }

void UnlockerZone::Construct(persistence::GameUnlocksController& unlocksController,
                             persistence::GameProgressController& progressController) {
  _unlocksController = &unlocksController;
  _progressController = &progressController;
}

void UnlockerZone::Awake() {
  target = GetComponent<frame::TargetMarker>();
  // The loop goes on after a gap, so a pad without counter and building logs two errors in one
  // run. An identifier with an empty UniqueId counts as not set, since it is the key of the saved
  // node.
  for (auto [set, field] : {std::pair{_identifier && !_identifier->UniqueId().empty(), "_identifier"},
                            std::pair{static_cast<bool>(_cashCounter), "_cashCounter"},
                            std::pair{static_cast<bool>(_connectedObject), "_connectedObject"}}) {
    if (set) continue;
    engine::Log::Errorf("{}: {} is not set; the pad stays closed", name(), field);
    valid_ = false;
  }
}

// Paired with OnDisable, so a pad that is hidden and shown again holds one subscription to each
// event. While it is inactive it does not hear the counter.
void UnlockerZone::OnEnable() {
  if (_cashCounter) {
    _cashCounter->OnChanged.Subscribe(this, &UnlockerZone::CashCounter_OnChanged);
    _cashCounter->OnFilled.Subscribe(this, &UnlockerZone::CashCounter_OnFilled);
  }
  OnUnlocked.Subscribe(this, &UnlockerZone::Save);
}

void UnlockerZone::OnDisable() {
  if (_cashCounter) {
    _cashCounter->OnChanged.Unsubscribe(this, &UnlockerZone::CashCounter_OnChanged);
    _cashCounter->OnFilled.Unsubscribe(this, &UnlockerZone::CashCounter_OnFilled);
  }
  OnUnlocked.Unsubscribe(this, &UnlockerZone::Save);
}

void UnlockerZone::Initialize(UnlockersManager* manager) {
  // Stored before the branches below, because EnableObjectImmediately already needs it to show the
  // next pads.
  _unlockers = manager;
  if (!valid_) {
    HideImmediately();
    return;
  }
  if (!_unlocksController || !_progressController) {
    engine::Log::Errorf("{}: the progress controllers were not injected; the pad stays closed", name());
    valid_ = false;
    HideImmediately();
    return;
  }

  const std::string& id = _identifier->UniqueId();
  persistence::UnlockNodes& nodes = _unlocksController->Nodes();
  if (!nodes.ContainsKey(id)) nodes.Add(id, std::make_shared<persistence::UnlockNode>(0));
  // The pad and the map share this node, so writing to Money or IsUnlocked changes the record that
  // gets saved.
  _nodeReference = nodes[id];
  if (!_nodeReference) {
    // A record without a node (a damaged save): start the pad afresh.
    engine::Log::Warningf("{}: the saved node \"{}\" is empty; the pad starts unpaid", name(), id);
    _nodeReference = std::make_shared<persistence::UnlockNode>(0);
    // The key exists already with an empty value, so the value is replaced rather than added.
    nodes.SetValue(id, _nodeReference);
  }

  // An open pad leaves here, so its counter is not started and its building is not switched off
  // below.
  if (_nodeReference->IsUnlocked.Value()) {
    EnableObjectImmediately();
    return;
  }

  // Raises OnChanged, so the node gets the same amount and the game is saved.
  _cashCounter->Initialize(_requiredMoneyCount, _nodeReference->Money.Value());
  if (_connectedObject) _connectedObject->SetActive(false);
  for (const auto& extra : _extraObjects)
    if (extra) extra->SetActive(false);

  // A pad stays visible in two cases: nothing is pending and it is the first one, or it is the
  // pending one itself. If "unlock_dinner" is pending, the pad "unlock_barracks" hides even when
  // it is marked as first. An empty pending value equals no id, so without one each pad that is
  // not first hides.
  const auto& pending = manager ? manager->LastNotUnlockedZone() : std::optional<std::string>{};
  if (!pending && _isFirstUnlockZone) {
    publisher::AnalyticsHelper::UnlockObjectStart(AnalyticsName(), AnalyticsIndex());
  } else if (pending != id) {
    HideImmediately();
  }
}

bool UnlockerZone::IsUnlocked() const { return _nodeReference && _nodeReference->IsUnlocked.Value(); }

void UnlockerZone::CashCounter_OnChanged(int paid) {
  if (!_nodeReference || !_unlocksController) return;
  _nodeReference->Money.SetValue(paid);
  _unlocksController->ReportUnlockChanged();
}

void UnlockerZone::CashCounter_OnFilled() {
  if (!_nodeReference) {
    engine::Log::Warningf("{}: filled before it was initialised; ignored", name());
    return;
  }
  if (IsUnlocked()) return;  // opened already: nothing happens twice
  // The building must be active before EnableObject plays the opening effects on it.
  EnableObjectVisual();
  EnableObject();
}

// Covers a save in which the price was paid but the pad never opened, for example 50 of 50 with
// IsUnlocked still false. The result is true only if this call opened the pad.
bool UnlockerZone::CompleteSavedPayment() {
  if (!valid_ || !_nodeReference || IsUnlocked() || !_cashCounter) return false;
  if (!_cashCounter->CheckFillingComplete()) return false;
  engine::Log::Infof("{}: the saved payment ({} of {}) covers the price; opening the pad", name(),
                     _nodeReference->Money.Value(), _requiredMoneyCount);
  // The handler is called directly, so this works even while the pad is inactive and not
  // subscribed to the counter.
  CashCounter_OnFilled();
  return true;
}

void UnlockerZone::EnableObjectVisual() {
  engine::GameObject* building = _connectedObject.get();
  if (building) building->SetActive(true);
  if (_buildingBar) _buildingBar->Show(this, _childSpawnDelay + _beforeChildSpawnDelay);
  if (!building) return;
  int k = 0;
  // Works on a copy of the child list, so a change to the hierarchy during the loop cannot
  // invalidate the iteration.
  for (engine::Transform* child : std::vector(building->transform()->children())) {
    if (!child->gameObject()->activeSelf()) continue;
    engine::tween::KillTweensOf(child);
    child->SetLocalScale(kNoScale);
    engine::tween::DoScale(child, kFullScale, _showObjectDuration)
        .SetEase(_showObjectEase)
        .SetDelay(_childSpawnDelay * static_cast<float>(k) + _beforeChildSpawnDelay);
    // Only children that are animated take a delay step. With 0.5 s before the first and 0.1 s
    // between them, three children with the middle one inactive start at 0.5 s and 0.6 s.
    ++k;
  }
}

void UnlockerZone::EnableObject() {
  if (auto* vfx = _connectedObject ? _connectedObject->GetComponent<ObjectVFXController>() : nullptr;
      vfx && vfx->HasOpenEffects())
    vfx->PlayOpenEffects();
  // Set before the calls below, so the save made through OnUnlocked records the pad as open, and
  // another OnFilled from here on is ignored.
  _nodeReference->IsUnlocked.SetValue(true);
  if (_cameraLink) _cameraLink->LinkCamera();
  publisher::AnalyticsHelper::UnlockObjectComplete(AnalyticsName(), AnalyticsIndex());
  publisher::AnalyticsHelper::CompleteAndStartLevel();

  int k = 0;
  for (const auto& extra : _extraObjects) {
    if (extra) PopIn(extra.get(), _childSpawnDelay * static_cast<float>(k) + _beforeChildSpawnDelay);
    // Unlike the building's children, an empty entry still uses up its step: with the same delays,
    // a gap in the middle gives 0.5 s and 0.7 s.
    ++k;
  }
  for (const auto& object : _disableObjects)
    if (object) ShrinkAway(object.get());

  _progressController->IncreasePlayerLevel();
  OnUnlocked.Invoke();
  if (_unlockers) _unlockers->ShowNextZone(_nextUnlockZones, false);
  // The pad is switched off only when the shrinking ends, and OnDisable removes the Save
  // subscription then, after OnUnlocked has been raised.
  Hide();
}

// Restores a pad opened in an earlier session, so it raises no level, sends no analytics, plays no
// effects and does not raise OnUnlocked. The objects to disable still shrink over
// _showObjectDuration.
void UnlockerZone::EnableObjectImmediately() {
  if (engine::GameObject* building = _connectedObject.get()) {
    building->transform()->SetLocalScale(kFullScale);
    building->SetActive(true);
  }
  for (const auto& extra : _extraObjects)
    if (extra) extra->SetActive(true);
  for (const auto& object : _disableObjects)
    if (object) ShrinkAway(object.get());
  if (_unlockers) _unlockers->ShowNextZone(_nextUnlockZones, true);
  HideImmediately();
}

void UnlockerZone::PopIn(engine::GameObject* object, float delay) const {
  engine::Transform* t = object->transform();
  object->SetActive(true);
  engine::tween::KillTweensOf(t);
  // The object is active from now on but stays at zero scale until its delay has passed, so it
  // cannot be seen before its turn.
  t->SetLocalScale(kNoScale);
  engine::tween::DoScale(t, kFullScale, _showObjectDuration).SetEase(_showObjectEase).SetDelay(delay);
}

void UnlockerZone::ShrinkAway(engine::GameObject* object) const {
  engine::tween::DoScale(object->transform(), kNoScale, _showObjectDuration)
      .SetEase(_showObjectEase)
      .OnComplete([ref = engine::Ref<engine::GameObject>(object)] {
        // The tween ends later, so the object is checked again before it is used.
        if (ref) ref->SetActive(false);
      });
}

void UnlockerZone::Save() {
  if (_unlocksController) _unlocksController->ReportUnlockChanged();
}

void UnlockerZone::Show() {
  engine::Transform* t = transform();
  // This also cancels a Hide still in progress, whose completion would switch the pad off again.
  engine::tween::KillTweensOf(t);
  // Scaled down before activation, so the pad does not flash at full size.
  t->SetLocalScale(kNoScale);
  ShowImmediately();
  engine::tween::DoScale(t, kFullScale, _showDuration).SetEase(_showEase);
  if (target) target->SetEnabled(true);
}

void UnlockerZone::ShowImmediately() { gameObject()->SetActive(true); }

void UnlockerZone::Hide() {
  engine::Transform* t = transform();
  engine::tween::KillTweensOf(t);
  engine::tween::DoScale(t, kNoScale, _hideDuration).SetEase(_hideEase).OnComplete([this] { HideImmediately(); });
  // The marker goes off as the shrinking starts, not when it ends.
  if (target) target->SetEnabled(false);
}

void UnlockerZone::HideImmediately() { gameObject()->SetActive(false); }

// Adds one step for each direct child, inactive ones included, and leaves out the duration of the
// pop-in itself. With 0.5 s, steps of 0.1 s and four active children it gives 0.9 s, while the
// last child starts at 0.8 s.
float UnlockerZone::TotalShowTime() const {
  const int children = _connectedObject ? _connectedObject->transform()->childCount() : 0;
  return _beforeChildSpawnDelay + _childSpawnDelay * static_cast<float>(children);
}

std::string UnlockerZone::AnalyticsName() const {
  const std::string& full = name();
  const std::string& prefix = _gameObjectNamePrefix;
  // An empty prefix is found at every position without moving the search forward, so the loop
  // below would never end.
  if (prefix.empty()) return full;
  // Every occurrence goes, scanning left to right; what the removals join
  // together is not scanned again.
  std::string result;
  // With the prefix "UnlockerZone_" the name "UnlockerZone_Barracks" becomes "Barracks". With the
  // prefix "ab" the name "aabb" becomes "ab", which is left as it is.
  std::size_t from = 0;
  for (std::size_t at = full.find(prefix); at != std::string::npos; at = full.find(prefix, from)) {
    result.append(full, from, at - from);
    from = at + prefix.size();
  }
  result.append(full, from, std::string::npos);
  return result;
}

// Counts from 1, so index 0 is reported as 1, and a pad without a manager reports 0.
int UnlockerZone::AnalyticsIndex() const { return (_unlockers ? _unlockers->GetIndexOfUnlocker(this) : -1) + 1; }

}  // namespace garrison::world
