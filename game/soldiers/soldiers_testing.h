/*
 * Gives tests a small world assembled through one engine. The constructor prepares a note and a
 * slot template, which the piles and queues made later point at. Makers then build on each other:
 * queues go into places through their configure callback, and queues and places go into the
 * manager. Each maker returns a raw pointer to the component, while the objects themselves are
 * created through the fixture's engine, so a test doesn't delete them.
 */
#pragma once
// Shared pieces of the soldiers' tests: a baked ground, buildings with their
// stay points, queues, money piles and soldiers built in code as a scene
// load would build them (settings first, then woken).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/items/item_stack.h"
#include "game/items/money.h"
#include "game/items/stack_mode.h"
#include "game/player/character_animator_controller.h"
#include "game/soldiers/action_controller.h"
#include "game/soldiers/action_place.h"
#include "game/soldiers/action_places_manager.h"
#include "game/soldiers/checkout_action_place.h"
#include "game/soldiers/exit_waiting_queue.h"
#include "game/soldiers/soldier.h"
#include "game/soldiers/soldier_experience_controller.h"
#include "game/soldiers/soldier_move_controller.h"
#include "game/soldiers/stay_point.h"
#include "game/soldiers/waiting_queue.h"
#include "game/ui/coin_testing.h"
#include "game/ui/soldier_rank_ui.h"
#include "game/world/money_testing.h"
#include "game/world/money_zone.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"

namespace garrison::soldiers::testing {

// Member order matters: the engine is declared first, so it exists when the templates object is
// created from it and is destroyed after the other members.
struct SoldiersFixture {
  engine::Engine engine;
  garrison::testing::Purse purse;
  engine::GameObject* templates = world::testing::MakeTemplates(engine);
  engine::AssetRef<items::ItemSO> noteType = std::make_shared<items::ItemSO>(5, 0.05f);
  items::Money* noteTemplate = nullptr;
  QueuePoint* slotTemplate = nullptr;

  // Runs after the member initialisers, so templates and noteType are ready here, while the two
  // template pointers are null until this body sets them.
  SoldiersFixture() {
    engine.Service<engine::physics::PhysicsWorld>();
    noteTemplate = world::testing::MakeTemplate(engine, templates, "BankNote")->AddComponent<items::Money>();
    // The same type object goes into every pile as its item reference, so notes and piles agree on
    // what they hold.
    noteTemplate->SetReferenceType(noteType);
    world::testing::AddTriggerBox(noteTemplate->gameObject(), {0.4f, 0.05f, 0.2f});
    slotTemplate = world::testing::MakeTemplate(engine, templates, "Slot")->AddComponent<QueuePoint>();
  }

  // A flat walkable square of edge `size` around the origin.
  engine::navigation::NavMeshSurface* Ground(float size = 40, float agentRadius = 0.3f) {
    engine::GameObject* g = engine.CreateObject("Surface");
    g->SetActive(false);
    auto* s = g->AddComponent<engine::navigation::NavMeshSurface>();
    // Size and agent radius are set while the surface is switched off, so both are in place when
    // it wakes.
    s->SetSize({size, 4, size});
    s->SetAgentRadius(agentRadius);
    g->SetActive(true);
    return s;
  }

  // The stack sits on a child object of its own, and the pile gets a pointer to it. All piles of
  // one fixture share the purse's resources, so money taken from different piles meets in one
  // balance.
  world::MoneyZone* MakePile(const std::string& name, const engine::Vector3& at, int capacity = 50) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    engine::GameObject* stackObject = engine.CreateObject(name + " stack");
    stackObject->transform()->SetParent(go->transform(), false);
    auto* stack = stackObject->AddComponent<items::ItemStack>();
    stack->SetStackMode(std::make_shared<items::Stack1DModeSO>(0.1f));
    stack->SetStackAnimationPreset(std::make_shared<items::StackAnimationSO>(1.0f, 0.2f));
    stack->SetCapacity(capacity);
    auto* pile = go->AddComponent<world::MoneyZone>();
    pile->_itemPrefab = noteTemplate;
    pile->_itemStack = stack;
    pile->_itemReference = noteType;
    pile->_animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    pile->_animationTime = 0.2f;
    go->SetActive(true);
    // Construct is called only once the pile is awake; the fields above are filled before that.
    pile->Construct(purse.resources, nullptr);
    return pile;
  }

  WaitingQueue* MakeQueue(const std::string& name, const engine::Vector3& at,
                          const std::function<void(WaitingQueue&)>& configure = {}) {
    return MakeQueueOf<WaitingQueue>(name, at, configure);
  }
  // Serves queue kinds other than the plain one. Q needs the fields _queuePointPrefab, _step and
  // _direction.
  template <class Q>
  Q* MakeQueueOf(const std::string& name, const engine::Vector3& at, const std::function<void(Q&)>& configure = {}) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* q = go->AddComponent<Q>();
    // Queues share one slot template by default, so a slot given back by one queue can turn up in
    // another. A test that must tell them apart gives a queue its own prefab, as RoadTest does for
    // the uniforms.
    q->_queuePointPrefab = slotTemplate;
    q->_step = 1;
    q->_direction = {1, 1};
    // Comes after the defaults, so a test can override them, and before the switch-on, so the
    // queue wakes with the final values.
    if (configure) configure(*q);
    go->SetActive(true);
    return q;
  }

  // A place of kind P: its building (an open part, built or not) holds a
  // group of `spots` stay points one metre apart in a row from `at`.
  struct Building {
    engine::GameObject* building;
    engine::GameObject* group;
  };
  template <class P>
  P* MakePlace(const std::string& name, const engine::Vector3& at, int spots, bool built,
               const std::function<void(P&)>& configure = {}) {
    // The place's own object is separate from its building: switching the building off leaves the
    // place component active.
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    auto* place = go->AddComponent<P>();
    engine::GameObject* building = engine.CreateObject(name + " building");
    // With built false every spot reports itself inactive, because StayPoint::IsActive looks at
    // its grandparent, which is this building.
    building->SetActive(built);
    engine::GameObject* group = engine.CreateObject(name + " spots");
    // The chain building, group, spot must keep these two levels, since a stay point checks
    // exactly its parent and grandparent.
    group->transform()->SetParent(building->transform(), false);
    for (int i = 0; i < spots; ++i) {
      engine::GameObject* spot = engine.CreateObject(name + " spot " + std::to_string(i));
      spot->transform()->SetParent(group->transform(), false);
      // For example, four spots from x = -8 stand at x = -8, -7, -6 and -5.
      spot->transform()->SetPosition(at + engine::Vector3(static_cast<float>(i), 0, 0));
      place->_stays.emplace_back(spot->AddComponent<StayPoint>());
    }
    place->openParts.emplace_back(building->transform());
    // The pile lies two units from the first spot along negative z: a place at z = -6 has its pile
    // at z = -8.
    place->_moneyZones.emplace_back(MakePile(name + " pile", at + engine::Vector3(0, 0, -2)));
    place->_incomeAmount = 2;
    // The usual spot for handing the place its waiting queue, which is not set here.
    if (configure) configure(*place);
    go->SetActive(true);
    // Keyed by the place, so a test can later find the building or group and switch or scale it.
    buildings[place] = {building, group};
    return place;
  }
  std::map<const ActionPlace*, Building> buildings;

  ActionPlacesManager* MakeManager(std::vector<ActionPlace*> places, WaitingQueue* documents, WaitingQueue* uniforms,
                                   ExitWaitingQueue* exit, ActionPlace* defaultPlace) {
    engine::GameObject* go = engine.CreateObject("Manager");
    go->SetActive(false);
    auto* m = go->AddComponent<ActionPlacesManager>();
    // More places can be appended to this list after the manager is awake, as the search test does
    // with its shooting range.
    for (ActionPlace* p : places) m->actionPlaces.emplace_back(p);
    m->documents = documents;
    m->uniforms = uniforms;
    // May be null when a test has no use for the exit, as in RoadTest.
    m->exitQueue = exit;
    m->CheckoutActionPlace = engine.CreateObject("Checkout")->AddComponent<CheckoutActionPlace>();
    m->DefaultActionPlace = defaultPlace;
    go->SetActive(true);
    return m;
  }

  // A soldier with its walker on an agent of radius 0.3, its bar, badge and
  // ranks (thresholds `thresholds`, one rank more than thresholds).
  Soldier* MakeSoldier(const std::string& name, const engine::Vector3& at, std::vector<int> thresholds = {10, 25},
                       engine::Vector2 liking = {0, 10}) {
    engine::GameObject* go = engine.CreateObject(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<engine::navigation::NavMeshAgent>();
    agent->SetRadius(0.3f);
    auto* mover = go->AddComponent<SoldierMoveController>();
    mover->agent = agent;
    auto* experience = go->AddComponent<SoldierExperienceController>();
    // The loop runs one step past the thresholds: {10, 25} gives rank0 with 10, rank1 with 25 and
    // rank2 with 1000000, as no threshold is left for the last.
    for (std::size_t i = 0; i <= thresholds.size(); ++i)
      experience->soldierRanks.push_back({"rank" + std::to_string(i), i < thresholds.size() ? thresholds[i] : 1000000});
    experience->minMaxInterestPoint = liking;
    auto* soldier = go->AddComponent<Soldier>();
    soldier->_moveController = mover;
    soldier->_experienceController = experience;
    auto* rank = go->AddComponent<ui::SoldierRankUI>();
    engine::GameObject* icon = engine.CreateObject(name + " rank icon");
    icon->transform()->SetParent(go->transform(), false);
    rank->rankIcon = icon->AddComponent<engine::render::SpriteRenderer>();
    // The badge's content is the icon's transform, so scaling the badge leaves the soldier's own
    // transform alone.
    rank->content = icon->transform();
    soldier->soldierRankUI = rank;
    go->SetActive(true);
    // Initialize is left to the test: the walker tests do without it, while RoadTest::Recruit
    // passes in the queues and the manager.
    return soldier;
  }
};

}  // namespace garrison::soldiers::testing
