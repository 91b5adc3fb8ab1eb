#pragma once
// Pieces of the activity tests: recruits equipped as the soldier prefab
// equips them (animator with the character controller, hand point, own
// stack, yell trigger), a meal to carry, a gun prop with a muzzle flash, and
// a lap path; the yell is raised through the yell trigger's relay.
#include <memory>
#include <string>
#include <vector>

#include "game/items/base_item.h"
#include "game/items/item_so.h"
#include "game/items/item_stack.h"
#include "game/items/stack_mode.h"
#include "game/player/character_animator_controller.h"
#include "game/player/player_testing.h"
#include "game/soldiers/action_controller.h"
#include "game/soldiers/action_places.h"
#include "game/soldiers/activity_states.h"
#include "game/soldiers/soldiers_testing.h"
#include "game/world/trigger.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "platform/paths/curve_path.h"
#include "platform/pool/object_pool.h"

namespace garrison::soldiers::testing {

struct ActivityFixture : SoldiersFixture {
  engine::navigation::NavMeshSurface* ground = Ground();
  engine::AssetRef<items::ItemSO> foodType = std::make_shared<items::ItemSO>(0, 0.25f);
  items::BaseItem* foodTemplate = [this] {
    engine::GameObject* go = world::testing::MakeTemplate(engine, templates, "Food");
    auto* item = go->AddComponent<items::BaseItem>();
    item->SetReferenceType(foodType);
    return item;
  }();
  // A gun prop whose muzzle flash (a short, non-looping effect on a child)
  // lights up once per shot.
  engine::GameObject* gunTemplate = [this] {
    engine::GameObject* gun = world::testing::MakeTemplate(engine, templates, "Gun");
    gun->transform()->SetLocalPosition({0, 0, 0.3f});
    engine::GameObject* muzzle = engine.CreateObject("Muzzle");
    muzzle->transform()->SetParent(gun->transform(), false);
    auto* flash = muzzle->AddComponent<engine::particles::ParticleSystem>();
    flash->looping = false;
    flash->playOnAwake = false;
    flash->duration = 0.1f;
    flash->rateOverTime = 0;
    return gun;
  }();
  // Soldier, its walker, the place it is registered at, the manager.
  ActionPlacesManager* manager = nullptr;

  // A recruit as the prefab builds one, living its life under `manager`.
  Soldier* Recruit(const std::string& name, const engine::Vector3& at, std::vector<int> thresholds = {10, 25}) {
    Soldier* s = MakeSoldier(name, at, std::move(thresholds), {0, 0});
    engine::GameObject* go = s->gameObject();
    engine::GameObject* model = engine.CreateObject(name + " model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::animation::Animator>(player::testing::CharacterAnimatorAsset(engine));
    s->_animationController = go->AddComponent<player::CharacterAnimatorController>();
    engine::GameObject* hand = engine.CreateObject(name + " hand");
    hand->transform()->SetParent(go->transform(), false);
    hand->transform()->SetLocalPosition({0.3f, 1.2f, 0.2f});
    auto* actions = go->AddComponent<ActionController>();
    actions->_extraObjectOffset = hand->transform();
    s->_actionController = actions;
    engine::GameObject* stackObject = engine.CreateObject(name + " stack");
    stackObject->SetActive(false);
    stackObject->transform()->SetParent(go->transform(), false);
    auto* stack = stackObject->AddComponent<items::ItemStack>();
    stack->SetStackMode(std::make_shared<items::Stack1DModeSO>(0.3f));
    stack->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, 0.2f));
    stack->SetCapacity(1);
    stackObject->SetActive(true);
    s->SetItemStack(stack);
    engine::GameObject* yell = engine.CreateObject(name + " yell");
    yell->transform()->SetParent(go->transform(), false);
    s->YellTrigger = yell->AddComponent<world::Trigger>();
    s->Initialize({}, nullptr, {}, nullptr, manager);
    return s;
  }

  // The player steps into or out of the soldier's yell trigger.
  static void Yell(Soldier* s, bool on) {
    if (on)
      s->YellTrigger->OnInteractionEnter.Invoke(nullptr);
    else
      s->YellTrigger->OnInteractionExit.Invoke(nullptr);
  }

  // The meal the dinner table puts on a served soldier's stack.
  items::BaseItem* Serve(Soldier* s) {
    auto* food = engine::pool::Spawn(foodTemplate, s->transform()->position(), engine::IdentityQuaternion());
    s->GetItemStack()->SimplePush(food);
    return food;
  }

  // A straight lap of `length` metres along +x from the spot.
  engine::paths::CurvePath* Lap(StayPoint* spot, float length) {
    engine::GameObject* go = engine.CreateObject(spot->name() + " lap");
    go->transform()->SetPosition(spot->transform()->position());
    auto* path = go->AddComponent<engine::paths::CurvePath>();
    path->SetPoints({{0, 0, 0}, {length / 2, 0, 0}, {length, 0, 0}});
    spot->Path = path;
    return path;
  }

  static bool Acting(const Soldier* s) { return !s->MoveController()->Agent()->enabled(); }
  bool Flag(const Soldier* s, const char* name) const {
    return s->AnimationController()->animator()->GetBool(name);
  }
  bool Out(const engine::GameObject* go) const { return engine::pool::ObjectPool::Get().IsSpawned(go); }

  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }
};

}  // namespace garrison::soldiers::testing
