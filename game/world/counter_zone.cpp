/*
 * Turns a player standing on a trigger pad into a stream of flying notes that move coins from the
 * purse to the pad's paid amount. Contact starts a routine that fixes a budget and launches notes
 * wave by wave; money changes hands later, when a note's flight callback reaches the landing code.
 * Between launch and landing a note's value is held in two counts, one on the pad and one shared
 * per purse across the engine, and new budgets subtract both. Initialization has to come before
 * contact, or the price and paid amount are not yet the owner's.
 */
#include "game/world/counter_zone.h"

#include <algorithm>

#include "game/frame/constants.h"
#include "game/persistence/game_resources_controller.h"
#include "game/player/player.h"
#include "game/ui/money_vfx.h"
#include "game/ui/num_scaler.h"
#include "game/ui/taptic.h"
#include "game/world/interaction_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/graphic.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(CounterZone);

namespace {

// Keeps the note value finite; no budget comes near it.
constexpr float kMaxNoteValue = 1e9f;

}  // namespace

void CounterZone::Reflect(engine::TypeBuilder<CounterZone>& t) {
  t.Field("_totalCount", &CounterZone::_totalCount)
      .Field("_fillDelay", &CounterZone::_fillDelay)
      .Field("_accelerationMultiplier", &CounterZone::_accelerationMultiplier)
      .Field("_maxCountPerIteration", &CounterZone::_maxCountPerIteration)
      .Field("_spriteFormat", &CounterZone::_spriteFormat)
      .Field("_moneyPrefab", &CounterZone::_moneyPrefab)
      .Field("_interactionZone", &CounterZone::_interactionZone)
      .Field("_countText", &CounterZone::_countText)
      .Field("_icon", &CounterZone::_icon)
      .Field("_vfx", &CounterZone::_vfx)
      .Field("_vfxEmitCount", &CounterZone::_vfxEmitCount)
      .Field("_animationTime", &CounterZone::_animationTime)
      .Field("_stunDelay", &CounterZone::_stunDelay)
      .Field("_smallScale", &CounterZone::_smallScale);
}

void CounterZone::Inject(engine::di::Context& context) { context.Call(this, &CounterZone::Construct); }

void CounterZone::Construct(persistence::GameResourcesController& gameResources) { _gameResources = &gameResources; }

void CounterZone::Awake() {
  if (!_moneyPrefab) {
    engine::Log::Errorf("{}: _moneyPrefab is not set; the pad takes no payments", name());
    _sceneDataOk = false;
  }
  // With a cap of 0 a wave would fly no notes, so the budget would never shrink and the loop would
  // keep pulsing without paying.
  if (_maxCountPerIteration < 1) {
    engine::Log::Errorf("{}: _maxCountPerIteration is {}; a wave needs at least one note, the pad takes no payments",
                        name(), _maxCountPerIteration);
    _sceneDataOk = false;
  }
  if (!_interactionZone) engine::Log::Errorf("{}: _interactionZone is not set", name());
  if (!_countText) engine::Log::Errorf("{}: _countText is not set", name());
}

// ---------------------------------------------------------------- state

void CounterZone::Initialize(int count, int currentCount) {
  // The price goes in before the paid amount because OnChanged fires inside the next call, and a
  // listener asking LeftToFull must get an answer based on the new price.
  _totalCount = count;
  SetCurrentCount(currentCount);
  RefreshLabel();
}

int CounterZone::LeftToFull() const {
  // Subtracting in long long keeps extreme int values from overflowing here. An overpaid pad, 12
  // of 10, gives -2 and reports 0.
  const long long left = static_cast<long long>(_totalCount) - _currentCount;
  return left > 0 ? static_cast<int>(left) : 0;
}

void CounterZone::SetCurrentCount(int value) {
  _currentCount = value;
  OnChanged.Invoke(_currentCount);
}

void CounterZone::MakeImpulse() {
  if (InteractionZone* ring = _interactionZone.get()) ring->Impulse();
}

void CounterZone::SetIcon(const std::string& sprite) {
  if (engine::ui::Image* icon = _icon.get()) icon->SetSprite(sprite);
}

void CounterZone::RefreshLabel() {
  if (engine::ui::Text* text = _countText.get()) text->SetText(ui::NumScaler::IntToText(LeftToFull()) + _spriteFormat);
}

int CoinsInTheAir::Coins(const persistence::GameResourcesController& purse) const {
  const auto it = tally_.find(&purse);
  return it == tally_.end() ? 0 : it->second;
}

void CoinsInTheAir::Add(const persistence::GameResourcesController& purse, int coins) {
  // Indexing creates a missing purse at 0 before adding. Dropping the entry at 0 (5 launched, 5
  // landed) leaves no pointer to a purse that has nothing in the air.
  if ((tally_[&purse] += coins) == 0) tally_.erase(&purse);
}

int CounterZone::CoinsInFlight(const persistence::GameResourcesController& resources) {
  const CoinsInTheAir* tally = engine::Engine::Current().TryService<CoinsInTheAir>();
  return tally ? tally->Coins(resources) : 0;
}

void CounterZone::AddInFlight(int value) {
  // The pad's own count changes even without a purse; only the shared tally needs one as its key.
  _inFlight += value;
  if (!_gameResources) return;
  // Taken once: the service outlives every object of its engine.
  if (!_tally) _tally = &engine::Engine::Current().Service<CoinsInTheAir>();
  _tally->Add(*_gameResources, value);
}

// ---------------------------------------------------------------- the player on the pad

void CounterZone::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(frame::ObjectTags::Player)) return;
  _player = other->GetComponentInParent<player::Player>();
  if (!_player) engine::Log::Errorf("{}: \"{}\" is tagged \"{}\" but has no Player", name(), other->name(),
                            frame::ObjectTags::Player);
  if (InteractionZone* ring = _interactionZone.get()) ring->Increase();
  _isPlayerInZone = true;
  // The flag stays set after the loop finishes by itself, so coins gained while standing here
  // start nothing new until an exit or a disable clears it.
  if (_hasFillCoroutine || !_player || !_sceneDataOk) return;
  if (!_gameResources) {
    engine::Log::Errorf("{}: no resources controller was injected; the pad takes no payments", name());
    return;
  }
  _fillCoroutine = StartRoutine(FillCoroutine(engine::Ref<engine::Transform>(_player->transform())));
  _hasFillCoroutine = true;
}

void CounterZone::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(frame::ObjectTags::Player)) return;
  if (InteractionZone* ring = _interactionZone.get()) ring->Decrease();
  StopRoutine(_fillCoroutine);
  _fillCoroutine = {};
  _hasFillCoroutine = false;
  _isPlayerInZone = false;
}

bool CounterZone::PlayerIsMoving() const {
  return items::PlayerMotion(_player.get()).PlayerIsMoving();
}

// ---------------------------------------------------------------- paying

engine::Routine CounterZone::FillCoroutine(engine::Ref<engine::Transform> spawnPoint) {
  if (LeftToFull() < 1) co_return;
  // Fixed for this stay: coins gained meanwhile wait for the next one. What
  // is already in the air is spoken for, on this pad and on every other.
  const int leftHere = LeftToFull() - _inFlight;
  const int coinsFree = _gameResources->Coins() - CoinsInFlight(*_gameResources);
  // With a price of 7, 5 in the air and 100 coins, this is min(2, 95) = 2. The floor matters when
  // coins were spent elsewhere: 2 coins with 5 in the air would give -3.
  _left = std::max(0, std::min(leftHere, coinsFree));
  float value = 1.0f;

  while (true) {
    // Checked again after every wait, since landings, leaving the pad or losing the player's
    // transform can all happen while the routine is suspended.
    if (LeftToFull() < 1 || !_isPlayerInZone || _left < 1 || !spawnPoint) co_return;
    if (PlayerIsMoving()) {
      co_await engine::WaitForFixedUpdate();
      continue;
    }
    const int notes = std::min(_left, _maxCountPerIteration);
    ui::Taptic::Light();
    for (int i = 0; i < notes; ++i) {
      // A wave of valuable notes can use up the budget before its note count is reached. This also
      // keeps the clamp below valid, as its upper bound must be at least 1.
      if (_left < 1) co_return;
      // A note is worth at least a coin, whatever the multiplier.
      const int c = std::clamp(engine::RoundToIntHalfToEven(value), 1, _left);
      FlyNote(c, i, spawnPoint->position());
      _left -= c;
    }
    // Growth is per wave and unrounded. A multiplier of 2.5 gives 1, 2.5, 6.25, 15.625, flown as
    // 1, 2, 6, 16; with 30 to pay and one note per wave, the fifth carries the last 5.
    value = std::min(value * _accelerationMultiplier, kMaxNoteValue);
    if (_left < 1) co_return;
    co_await engine::WaitForSeconds(_fillDelay);
  }
}

void CounterZone::FlyNote(int value, int index, const engine::Vector3& spawnPoint) {
  engine::GameObject* note =
      engine::pool::ObjectPool::Get().Spawn(_moneyPrefab.get(), spawnPoint, engine::IdentityQuaternion());
  if (!note) return;
  // Counted before the flight starts, so the subtraction in Land has its match however soon the
  // callback runs.
  AddInFlight(value);
  // The callback holds Refs because pad and note can each disappear during the flight. The note
  // returns to the pool even if the pad is gone.
  ui::MoneyVFX::FlyNote(note, spawnPoint, transform()->position(), {_animationTime, _stunDelay, _smallScale}, index,
                        [self = engine::Ref<CounterZone>(this), noteRef = engine::Ref<engine::GameObject>(note), value] {
                          if (engine::GameObject* n = noteRef.get()) engine::pool::ObjectPool::Get().Despawn(n);
                          if (CounterZone* zone = self.get()) zone->Land(value);
                        });
}

void CounterZone::Land(int value) {
  AddInFlight(-value);
  // Never past the price, never more coins than the player has.
  const int coins = _gameResources ? _gameResources->Coins() : 0;
  // A note worth 4 landing with 3 left to pay and 2 coins in the purse pays 2. When this comes to
  // 0, the effects and label refresh still run.
  const int paid = std::min({value, LeftToFull(), coins});
  if (paid > 0) {
    SetCurrentCount(_currentCount + paid);
    _gameResources->SetCoins(coins - paid);
  }
  for (const auto& effect : _vfx)
    if (engine::particles::ParticleSystem* vfx = effect.get()) vfx->Emit(_vfxEmitCount);
  RefreshLabel();
  if (CheckFillingComplete() && !_filledRaised) {
    // Set before the event, so a listener that leads to another landing cannot raise it again.
    _filledRaised = true;
    StopRoutine(_fillCoroutine);
    OnFilled.Invoke();
  }
}

// ---------------------------------------------------------------- lifecycle

void CounterZone::OnDisable() {
  // The loop ends with the object; a new contact starts a new one.
  StopRoutine(_fillCoroutine);
  _fillCoroutine = {};
  // Left set, this would make OnTriggerEnter refuse to start a loop once the pad is enabled again.
  _hasFillCoroutine = false;
  _isPlayerInZone = false;
}

// Only this pad's share leaves the shared tally, so notes flying to other pads stay counted.
void CounterZone::OnDestroy() {
  // Notes that will never land here no longer hold the player's coins.
  if (_inFlight != 0) AddInFlight(-_inFlight);
}

}  // namespace garrison::world
