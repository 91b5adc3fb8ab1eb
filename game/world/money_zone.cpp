/*
 * Moves bills onto a stack and from there to the player's resources. AddMoney pushes pooled bills
 * onto the stack or, when it is full, merges their value into a bill already there. TakeMoney
 * removes a bill, records it as a flight under a fresh ticket and starts the Approach routine,
 * which homes in on the player and ends in Credit. The flight list is the shared state: Credit
 * pays only for a ticket still listed, so the routine and OnDisable can both call it without
 * paying twice.
 */
#include "game/world/money_zone.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "game/frame/run_tally.h"
#include "game/items/item_stack.h"
#include "game/items/money.h"
#include "game/persistence/game_resources_controller.h"
#include "game/player/player.h"
#include "game/ui/taptic.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::world {

GARRISON_REGISTER_COMPONENT(MoneyZone);

namespace {

// Adds in 64 bits and then clamps, so a total at the int maximum stays there instead of wrapping
// to a negative balance.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

engine::Quaternion RandomRotation() {
  return engine::Euler(engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                       engine::Random::Range(0.0f, 360.0f));
}

}  // namespace

void MoneyZone::Reflect(engine::TypeBuilder<MoneyZone>& t) {
  t.Field("_itemPrefab", &MoneyZone::_itemPrefab).Required()
      .Field("_itemStack", &MoneyZone::_itemStack).Required()
      .Field("_itemReference", &MoneyZone::_itemReference).Required()
      .Field("_rotation", &MoneyZone::_rotation)
      .Field("_animationEase", &MoneyZone::_animationEase)
      .Field("_animationCurve", &MoneyZone::_animationCurve)
      .Field("_animationTime", &MoneyZone::_animationTime)
      .Field("_animationDelay", &MoneyZone::_animationDelay)
      .Field("_scaleModifier", &MoneyZone::_scaleModifier)
      .Field("_delayBetweenMoney", &MoneyZone::_delayBetweenMoney)
      .Field("_heightOffset", &MoneyZone::_heightOffset)
      .Field("resType", &MoneyZone::resType);
}

void MoneyZone::Inject(engine::di::Context& context) { context.Call(this, &MoneyZone::Construct); }

void MoneyZone::Construct(persistence::GameResourcesController& gameResources, player::Player* player) {
  _gameResources = &gameResources;
  _player = player;
}

void MoneyZone::Awake() {
  // Unset fields of scene data are reported as the pile wakes (declared
  // checks); a pile built by code without them stays off as well.
  if (_itemStack && _itemStack->Capacity() <= 0) {
    engine::Log::Errorf("{}: _itemStack (\"{}\") has _capacity {}; a pile needs room for at least one bill", name(),
                        _itemStack->name(), _itemStack->Capacity());
    _sceneDataOk = false;
  }
  if (!FieldsValid()) _sceneDataOk = false;
  if (!_sceneDataOk) SetEnabled(false);
}

// AddMoney asks this because switching the component off doesn't stop other code from calling its
// methods directly.
bool MoneyZone::Usable() const { return _sceneDataOk && _itemStack && _itemPrefab; }

int MoneyZone::Count() const { return _itemStack ? _itemStack->Count() : 0; }

int MoneyZone::DefaultPrice() const { return _itemReference ? _itemReference->Price() : 0; }

// ---------------------------------------------------------------- paying in

void MoneyZone::AddMoney(int count, engine::Transform* spawnPosition, int instantDelay) {
  if (count <= 0) return;
  if (!Usable()) {
    engine::Log::Errorf("{}: AddMoney({}) on a pile with broken scene data; the bills are not paid", name(), count);
    return;
  }
  const engine::Vector3 at = spawnPosition ? spawnPosition->position() : transform()->position();
  for (int i = 0; i < count; ++i) {
    items::Money* bill = engine::pool::ObjectPool::Get().Spawn(_itemPrefab.get(), at, engine::IdentityQuaternion(),
                                                              transform());
    if (!bill) return;
    bill->Init(this);
    // With _delayBetweenMoney 0.1 and instantDelay 1, three bills wait 0, 0.1 and 0.2 s.
    const float delay = _delayBetweenMoney * static_cast<float>(i) * static_cast<float>(instantDelay);
    // Tested for each bill, so one call can start by stacking and go on to merging once the pile
    // fills. Merge needs an existing bill to add to, hence the check for an empty stack.
    if (_itemStack->IsFull() && !_itemStack->IsEmpty())
      Merge(bill, delay);
    else
      _itemStack->Push(bill, delay, _rotation);
  }
}

// The pile is full: the new bill's value goes onto a bill on top at once,
// and the bill itself jumps there and vanishes.
void MoneyZone::Merge(items::Money* bill, float delay) {
  items::ItemStack* stack = _itemStack.get();
  items::IStackItem* top = stack->GetRandomTopItem();
  // The value moves before the jump starts, so taking the top bill early loses nothing. A top bill
  // worth 10 with a default price of 5 becomes worth 15, and the jumping bill is later despawned
  // without being credited.
  top->SetPrice(SaturatingAdd(top->GetPrice(), DefaultPrice()));

  // Aim at the top bill's slot, not at where that bill is now: it may still
  // be on its own way onto the pile, or waiting to start under the pile's
  // root. The jump reads its target's local position once, at this call,
  // as a position in the stack's space; for that moment the top bill holds
  // its slot's position.
  const auto& items = stack->GetItems();
  const int index = static_cast<int>(std::find(items.begin(), items.end(), top) - items.begin());
  engine::Transform* topTransform = top->Transform();
  const engine::Vector3 whereItIs = topTransform->localPosition();
  topTransform->SetLocalPosition(stack->SlotPosition(index));
  engine::tween::Sequence jump = stack->JumpToStackAnimation(bill, _rotation, delay, top, false);
  topTransform->SetLocalPosition(whereItIs);

  jump.OnComplete([note = engine::Ref<items::Money>(bill)] {
    if (note) note->Despawn();
  });
}

// ---------------------------------------------------------------- taking out

void MoneyZone::TakeMoney(items::Money* money) {
  if (!money) return;
  // A second touch of the same bill must stop here, before it adds another flight and raises
  // OnTaken again.
  for (const Flight& f : _inFlight)
    if (f.bill.get() == money) return;  // already on its way
  if (_itemStack) _itemStack->Remove(money);
  ui::Taptic::Light();

  engine::Transform* t = money->transform();
  player::Player* player = _player.get();
  engine::Transform* target = player ? player->transform() : nullptr;
  if (!target) engine::Log::Errorf("{}: no player to fly the bill to; it is credited where it is", name());
  // The aim is fixed at the moment of taking, with a random unit offset that spreads out bills
  // taken together; following a moving player is left to Approach.
  const engine::Vector3 aim = (target ? target->position() : t->position()) + engine::vec::up * _heightOffset +
                              engine::Random::onUnitSphere();
  engine::tween::DoMove(t, aim, _animationTime).SetEase(_animationEase);
  engine::tween::DoRotateQuaternion(t, RandomRotation(), _animationTime).SetEase(_animationEase);
  // The delay makes scaling start as the homing in Approach starts. With _animationTime 0.5 and
  // _animationDelay 0.2, the bill rises until 0.5 s, hangs until 0.7 s, then homes and scales
  // until about 1.2 s.
  engine::tween::DoScale(t, t->localScale() * _scaleModifier, _animationTime)
      .SetEase(_animationEase)
      .SetDelay(_animationTime + _animationDelay);

  const std::uint64_t ticket = _nextTicket++;
  // Recorded before the routine starts and OnTaken is raised, so a listener that switches the pile
  // off still gets this bill paid out by OnDisable.
  _inFlight.push_back({ticket, engine::Ref<items::Money>(money), money->GetPrice()});
  StartRoutine(Approach(ticket, engine::Ref<items::Money>(money), engine::Ref<engine::Transform>(target)));
  OnTaken.Invoke();
}

engine::Routine MoneyZone::Approach(std::uint64_t ticket, engine::Ref<items::Money> bill,
                                    engine::Ref<engine::Transform> target) {
  co_await engine::WaitForSeconds(_animationTime + _animationDelay);
  float t = 0;
  // An _animationTime of 0 skips the loop, and with it the division by that time, and the bill is
  // credited right after the wait.
  while (t < _animationTime) {
    // If the bill or the player is gone, only the movement is skipped; the clock runs on and the
    // value is still credited.
    if (bill && target) {
      engine::Transform* bt = bill->transform();
      const engine::Vector3 pos = bt->position();
      const engine::Vector3 q = target->position() + engine::Vector3{0, 1, 0};
      const float k = engine::Clamp01(_animationCurve.Evaluate(t / _animationTime));
      // Moves by a share of the distance left this frame, not of the whole path: with k at 0.5, a
      // gap of 8 becomes 4, then 2 if the target stands still. At k 1 the bill sits on the target.
      bt->SetPosition(pos + (q - pos) * k);
    }
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  Credit(ticket);
}

void MoneyZone::Credit(std::uint64_t ticket) {
  auto it = std::find_if(_inFlight.begin(), _inFlight.end(), [ticket](const Flight& f) { return f.ticket == ticket; });
  if (it == _inFlight.end()) return;
  // Copied because erasing invalidates the iterator. The entry goes before the payment, so a
  // nested call with the same ticket finds nothing.
  const Flight flight = *it;
  _inFlight.erase(it);
  // Uses the bill's current price while it exists, otherwise the value noted when it was taken.
  AddToResource(flight.bill ? flight.bill->GetPrice() : flight.value);
  if (items::Money* bill = flight.bill.get()) bill->Despawn();
}

void MoneyZone::AddToResource(int value) {
  if (!_gameResources) {
    engine::Log::Errorf("{}: no resources controller; a bill worth {} is lost", name(), value);
    return;
  }
  if (resType == ResourseType::GoldMoney)
    _gameResources->SetGoldBadges(SaturatingAdd(_gameResources->GoldBadges(), value));
  else {
    _gameResources->SetCoins(SaturatingAdd(_gameResources->Coins(), value));
    // Only coins count as income in the run tally; gold badges do not.
    frame::RunTally::Current().AddIncome(value);
  }
}

// Credit erases the front flight on each pass, so the loop ends with the list empty.
void MoneyZone::OnDisable() {
  // Routines end with the pile; what is in the air is paid out now.
  StopAllRoutines();
  while (!_inFlight.empty()) Credit(_inFlight.front().ticket);
}

}  // namespace garrison::world
