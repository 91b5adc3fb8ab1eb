/*
 * Runs one recruit's life on a pooled object. Start subscribes to the experience and yell events,
 * and Initialize resets the visible parts and references for each new life, then enters the first
 * behaviour state. From there SetCurrentState drives what the soldier does, Update frees the
 * states it has replaced, and Despawn takes the soldier off the spawner's list and returns it to
 * the pool. The change of clothes is split between the item's tweens and two timed routines on the
 * soldier.
 */
#include "game/soldiers/soldier.h"

#include <functional>

#include "game/items/item_stack.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/bus.h"
#include "game/soldiers/waiting_queue.h"
#include "platform/particles/particle_system.h"
#include "game/player/character_animator_controller.h"
#include "game/soldiers/action_controller.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/soldier_spawner.h"
#include "game/soldiers/soldier_states.h"
#include "game/ui/soldier_rank_ui.h"
#include "game/world/trigger.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/tween.h"
#include "platform/tween/transform_tweens.h"

namespace garrison::soldiers {

GARRISON_REGISTER_COMPONENT(Soldier);

// Defined here and not in the header because the unique_ptr members need the complete state type,
// which the header only forward-declares.
Soldier::Soldier() = default;
Soldier::~Soldier() = default;

// The four controllers are registered without the underscore their members carry, so renaming a
// member and renaming its field are separate changes.
void Soldier::Reflect(engine::TypeBuilder<Soldier>& t) {
  t.Field("_uniform", &Soldier::_uniform)
      .Field("_civil", &Soldier::_civil)
      .Field("_hair", &Soldier::_hair)
      .Field("_stack", &Soldier::_stack)
      .Field("_setMaterialDelay", &Soldier::_setMaterialDelay)
      .Field("_wearingTime", &Soldier::_wearingTime)
      .Field("_vfx", &Soldier::_vfx)
      .Field("soldierRankUI", &Soldier::soldierRankUI)
      .Field("YellTrigger", &Soldier::YellTrigger)
      .Field("AnimationController", &Soldier::_animationController)
      .Field("ActionController", &Soldier::_actionController)
      .Field("MoveController", &Soldier::_moveController)
      .Field("ExperienceController", &Soldier::_experienceController);
}

// _stack keeps the scene's value; ItemStack is the working reference that SetItemStack may replace
// later.
void Soldier::Awake() { ItemStack = _stack; }

void Soldier::SetItemStack(items::ItemStack* stack) { ItemStack = stack; }

void Soldier::Start() {
  // Wired once: the object is reused by the pool and keeps these.
  if (_experienceController) {
    _experienceController->OnRankChanged.Subscribe(this, [this] { UpdateRankIcon(); });
    _experienceController->OnEXPChanged.Subscribe(this, [this](int amount) {
      if (soldierRankUI) soldierRankUI->PlayExpAnimation(amount);
    });
  }
  if (YellTrigger) {
    YellTrigger->OnInteractionEnter.Subscribe(this, [this](engine::Collider*) {
      _isYelldOn = true;
      if (_actionController) _actionController->UpdateProgressBarScale(true);
    });
    YellTrigger->OnInteractionExit.Subscribe(this, [this](engine::Collider*) {
      _isYelldOn = false;
      if (_actionController) _actionController->UpdateProgressBarScale(false);
    });
  }
}

void Soldier::Update() {
  // Replaced states die here, so a raw pointer taken from CurrentState() must not be kept across a
  // switch and a frame.
  _replacedStates.clear();
  if (_animationController)
    _animationController->SetHoldLayerWeight(ItemStack && !ItemStack->IsEmpty());
}

void Soldier::SetParts(const std::vector<engine::Ref<engine::Transform>>& parts, bool shown) {
  for (const auto& part : parts)
    if (part) part->gameObject()->SetActive(shown);
}

// One part whose own active flag is set is enough; an empty _uniform list always gives false.
bool Soldier::InUniform() const {
  for (const auto& part : _uniform)
    if (part && part->gameObject()->activeSelf()) return true;
  return false;
}

void Soldier::Initialize(const std::vector<WaitingQueue*>& queues, BaseExit* exit,
                         const std::vector<ActionPlace*>& places, SoldierSpawner* spawner,
                         soldiers::ActionPlacesManager* manager) {
  if (soldierRankUI) soldierRankUI->Hide();
  _spawner = spawner;
  _actionPlaces.assign(places.begin(), places.end());
  _queues.assign(queues.begin(), queues.end());
  _exit = exit;
  if (_actionController) _actionController->HideImmediately();
  if (_hair) _hair->gameObject()->SetActive(true);
  SetParts(_uniform, false);
  SetParts(_civil, true);
  _actionPlacesManager = manager;
  // StateEnter runs inside this call, so the spawner, places, queues, exit and manager must be
  // assigned before it.
  SetCurrentState(std::make_unique<SoldierSpawnedState>(this));
  if (_experienceController) _experienceController->Init(manager);
  // Init resets the rank without raising OnRankChanged, so the badge left from the previous life
  // is cleared by hand.
  if (soldierRankUI) soldierRankUI->SetRankUI({});
}

void Soldier::SetCurrentState(std::unique_ptr<SoldierBaseBehaviourState> state) {
  // The old state is moved out first, so CurrentState() is null while its StateExit runs.
  std::unique_ptr<SoldierBaseBehaviourState> old = std::move(_currentState);
  if (old) {
    old->exited_ = true;
    old->StateExit();
    // The switch may have been requested from inside one of the old state's own methods;
    // destroying it here would pull the object out from under that call.
    _replacedStates.push_back(std::move(old));
  }
  _currentState = std::move(state);
  // If StateEnter switches again, the entered state moves to _replacedStates, so it is still alive
  // when control returns to the rest of its StateEnter.
  if (SoldierBaseBehaviourState* entered = _currentState.get()) entered->StateEnter();
}

void Soldier::ShowRankUI() {
  if (soldierRankUI) soldierRankUI->Show();
}

void Soldier::UpdateRankIcon() {
  if (soldierRankUI && _experienceController) soldierRankUI->SetRankUI(_experienceController->CurrentRankSprite());
}

void Soldier::DisableHairCut() {
  if (_hair) _hair->gameObject()->SetActive(false);
}

void Soldier::Despawn() {
  // CanSpawn counts the spawner's list, so this removal is what frees room for another recruit.
  if (_spawner) _spawner->Remove(this);
  engine::pool::ObjectPool::Get().Despawn(gameObject());
}

namespace {

// Runs `then` after `seconds` of game time, as the soldier's own routine.
engine::Routine After(float seconds, std::function<void()> then) {
  // Both parameters are taken by value so the coroutine owns them; the caller's temporary lambda
  // is gone before the wait ends.
  co_await engine::WaitForSeconds(seconds);
  then();
}

}  // namespace

void Soldier::PlayUniformVfx() {
  if (_vfx) _vfx->Play();
}

void Soldier::PutOnUniform() {
  SetParts(_uniform, true);
  SetParts(_civil, false);
  DisableHairCut();
}

// A null item still returns the full time, so a caller can wait the same way in either case. An
// inactive soldier uses up the item but keeps its clothes.
float Soldier::WearUniform(items::IStackItem* item) {
  if (!item) return _wearingTime;
  engine::Transform* t = item->Transform();
  // The landing point is computed once, 1.5 above where the soldier stands now; it does not follow
  // a soldier that moves.
  engine::tween::DoJump(t, transform()->position() + engine::Vector3(0, 1.5f, 0), 1, 1, _wearingTime);
  engine::tween::DoScale(t, 0.7f, _wearingTime);
  engine::tween::DoLocalRotate(t, {0, 360, 0}, _wearingTime);
  // The uniform is used up after the change whatever becomes of the soldier
  // meanwhile (inactive now, switched off or pooled before the end), so the
  // call is not the soldier's. It holds the item's spawn, not the item: an
  // item that went back to the pool and out again belongs to someone else.
  const engine::pool::SpawnHandle spawn = engine::pool::ObjectPool::Get().HandleOf(t->gameObject());
  engine::tween::DelayedCall(_wearingTime, [spawn, item] {
    if (spawn) item->Despawn();
  });
  // The change of clothes is the soldier's own: the sparkle part-way
  // through, the uniform at the end.
  if (isActiveAndEnabled()) {
    // With a _wearingTime of 3, the sparkle plays at 2 seconds and the clothes change at 3.
    StartRoutine(After(_wearingTime / 1.5f, [this] { PlayUniformVfx(); }));
    StartRoutine(After(_wearingTime, [this] { PutOnUniform(); }));
  }
  return _wearingTime;
}

}  // namespace garrison::soldiers
