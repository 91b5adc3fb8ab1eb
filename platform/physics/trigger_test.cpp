/*
 * Runs small scenes through the physics step and compares the trigger messages raised with the
 * exact sequence expected. The scene tests share the PhysicsScene fixture: recorded objects write
 * what they hear into one journal as "Listener.Enter(Other)", and Take hands over what has
 * gathered since the last Take, so a test alternates between changing the scene, stepping and
 * taking. Two parameterised suites run one test body over a table of cases, one for colliders
 * leaving the world and one for which colliders may pair. The rest cover message order, handlers
 * that interfere, the grid against a coarse reference, and state kept per engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "platform/engine/log.h"
#include "platform/physics/physics_testing.h"
#include "platform/scene/scene_data_testing.h"

namespace engine::physics::testing {
namespace {

using TriggerTest = PhysicsScene;

// Within a pair the earlier-created side hears first, and the pairs of a step are sorted the same
// way, so T-B is reported before A-B.
TEST_F(TriggerTest, TwoMovingObjectsGetEnterAndExitInPairOrderExitsFirst) {
  // T (static trigger box, x in [-1, 1]) is created first, then A (moving
  // trigger sphere), then B (moving solid sphere).
  GameObject* t = Object("T");
  Record(t);
  Box(t, {2, 2, 2}, true);
  auto* a = Mover("A", {-3, 0, 0}, 0.25f, true);
  auto* b = Mover("B", {3, 0, 0}, 0.25f, false);

  // `a` and `b` are the x positions of the two movers; `expected` holds the messages of that one
  // step.
  struct Row {
    float a, b;
    Journal expected;
  };
  // With radius 0.25, A at -1 spans -1.25 to -0.75 and cuts T's face. At A = 0, B = 0.4 the
  // centres are 0.4 apart, under the radius sum of 0.5, so B meets both T and A. The same
  // positions again give an empty row, since a lasting contact is silent. At A = 2, B = -0.2 A
  // leaves both others while B stays in T.
  const std::vector<Row> rows = {
      {-3, 3, {}},
      {-1, 3, {"T.Enter(A)", "A.Enter(T)"}},
      {0, 0.4f, {"T.Enter(B)", "B.Enter(T)", "A.Enter(B)", "B.Enter(A)"}},
      {0, 0.4f, {}},
      {2, -0.2f, {"T.Exit(A)", "A.Exit(T)", "A.Exit(B)", "B.Exit(A)"}},
      {2, -3, {"T.Exit(B)", "B.Exit(T)"}},
  };
  // Contacts carry over from row to row, so a row's messages depend on the row before it and the
  // rows cannot be reordered.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    a->transform()->SetPosition({rows[i].a, 0, 0});
    b->transform()->SetPosition({rows[i].b, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), rows[i].expected) << "step " << i;
  }
}

TEST_F(TriggerTest, MovingFromOneTriggerIntoAnotherInOneStepExitsBeforeItEnters) {
  // B is created before A, so the new pair sorts before the old one: only
  // the rule "every exit first" puts A's exit ahead of B's enter.
  GameObject* b = Object("B", {4, 0, 0});
  Record(b);
  Box(b, {2, 2, 2}, true);
  GameObject* a = Object("A");
  Record(a);
  Box(a, {2, 2, 2}, true);
  auto* m = Mover("M", vec::zero, 0.25f, false);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"A.Enter(M)", "M.Enter(A)"}));
  // M jumps from the middle of A (x -1 to 1) to the middle of B (x 3 to 5), so a single step both
  // ends a contact and starts one.
  m->transform()->SetPosition({4, 0, 0});
  world.Step();
  EXPECT_EQ(Take(), (Journal{"A.Exit(M)", "M.Exit(A)", "B.Enter(M)", "M.Enter(B)"}));
}

// The pad spans x -0.5 to 0.5 and the bus has radius 0.5, so they touch while the bus is between
// -1 and 1. From -5 at 6 m/s it gets to -1 after about 0.67 s and to 1 after about 1 s, which puts
// the enter in the first run and the exit in the second.
TEST_F(TriggerTest, ContactsFollowMovesMadeDuringTheFrameLoop) {
  GameObject* pad = Object("Pad");
  Record(pad);
  Box(pad, {1, 1, 1}, true);
  auto* bus = Mover("Bus", {-5, 0, 0}, 0.5f, false);
  // Drive the bus through the pad at 6 m/s from a per-frame hook.
  struct Driver : Behaviour {
    void Update() override { transform()->Translate({6 * Time::deltaTime(), 0, 0}); }
  };
  bus->gameObject()->AddComponent<Driver>();
  engine.RunSeconds(1.0);
  EXPECT_EQ(Take(), (Journal{"Pad.Enter(Bus)", "Bus.Enter(Pad)"}));
  engine.RunSeconds(1.0);
  EXPECT_EQ(Take(), (Journal{"Pad.Exit(Bus)", "Bus.Exit(Pad)"}));
}

// Ways of taking a collider out of the world and bringing it back.
struct Leave {
  const char* name;
  std::function<void(SphereCollider*, GameObject* pool)> away;
  std::function<void(SphereCollider*, GameObject* pool)> back;  // null: gone for good
};

class LeaveTest : public PhysicsScene, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, LeavingRaisesNoExitAndComingBackRaisesEnterAtTheNextStep) {
  GameObject* zone = Object("Zone");
  Record(zone);
  Box(zone, {2, 2, 2}, true);
  GameObject* pool = Object("Pool", {50, 0, 0});
  // The character's collider sits on a child, as on a pooled soldier.
  GameObject* soldier = Object("Soldier");
  soldier->AddComponent<KinematicBody>();
  GameObject* body = Object("Body", vec::zero, soldier);
  Record(body);
  auto* c = Sphere(body, 0.5f, false);

  world.Step();
  EXPECT_EQ(Take(), (Journal{"Zone.Enter(Body)", "Body.Enter(Zone)"}));

  GetParam().away(c, pool);
  // Two steps, so that an exit arriving one step late would show up as well.
  world.Step();
  world.Step();
  EXPECT_EQ(Take(), Journal{});
  EXPECT_TRUE(world.Contacts().empty());

  if (!GetParam().back) return;
  GetParam().back(c, pool);
  EXPECT_EQ(Take(), Journal{}) << "nothing before the physics step";
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Zone.Enter(Body)", "Body.Enter(Zone)"}));
  // A further step with nothing changed shows that the renewed contact is announced once.
  world.Step();
  EXPECT_EQ(Take(), Journal{});
}

// The collider sits on the soldier's child, so its parent is the object carrying the body; this
// switches the whole branch.
void Root(SphereCollider* c, bool active) { c->transform()->parent()->gameObject()->SetActive(active); }

// The first four cases bring the collider back. The last three pass a null `back`, so for them the
// test ends once it has seen that no exit was raised and no contact is left.
INSTANTIATE_TEST_SUITE_P(
    Rules, LeaveTest,
    ::testing::Values(
        Leave{"DisableCollider", [](SphereCollider* c, GameObject*) { c->SetEnabled(false); },
              [](SphereCollider* c, GameObject*) { c->SetEnabled(true); }},
        Leave{"DeactivateObject", [](SphereCollider* c, GameObject*) { c->gameObject()->SetActive(false); },
              [](SphereCollider* c, GameObject*) { c->gameObject()->SetActive(true); }},
        Leave{"DeactivateParent", [](SphereCollider* c, GameObject*) { Root(c, false); },
              [](SphereCollider* c, GameObject*) { Root(c, true); }},
        // Despawned: deactivated and parked under the pool far away; spawned
        // again: placed back in the zone and activated.
        Leave{"PoolAwayAndBack",
              [](SphereCollider* c, GameObject* pool) {
                GameObject* soldier = c->transform()->parent()->gameObject();
                soldier->SetActive(false);
                soldier->transform()->SetParent(pool->transform(), false);
              },
              [](SphereCollider* c, GameObject*) {
                GameObject* soldier = c->transform()->parent()->gameObject();
                soldier->transform()->SetParent(nullptr, false);
                // At x = 0.5 the body's sphere spans 0 to 1, within the zone's -1 to 1. It is
                // placed while still inactive, so it becomes active already inside the zone.
                soldier->transform()->SetPosition({0.5f, 0, 0});
                soldier->SetActive(true);
              }},
        Leave{"DestroyObject", [](SphereCollider* c, GameObject*) { engine::Destroy(c->gameObject()); }, nullptr},
        Leave{"DestroyCollider", [](SphereCollider* c, GameObject*) { engine::Destroy(c); }, nullptr},
        Leave{"DestroyImmediate",
              [](SphereCollider* c, GameObject*) { Engine::Current().DestroyImmediate(c->transform()->parent()->gameObject()); },
              nullptr}),
    [](const ::testing::TestParamInfo<Leave>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenablingBetweenTwoStepsRaisesAFreshEnterWithoutExit) {
  GameObject* zone = Object("Zone");
  Record(zone);
  Box(zone, {2, 2, 2}, true);
  auto* c = Mover("M", vec::zero, 0.5f, false);
  world.Step();
  Take();
  // Both steps see M enabled and in the same place, so comparing just those two states would find
  // no change. Switching off has to end the old contact at once, silently as in LeaveTest, for the
  // next step to raise a new enter.
  c->SetEnabled(false);
  c->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Zone.Enter(M)", "M.Enter(Zone)"}));
}

// Nothing moves once the trigger is turned on, so the enter has to come from the change of its
// enabled state alone. The ten frames before show that a disabled trigger under the player is
// silent.
TEST_F(TriggerTest, BillTurnedOnUnderAStandingCharacterRaisesEnter) {
  GameObject* player = Object("Player", {0, 1, 0});
  Record(player);
  auto* cc = player->AddComponent<CharacterController>();
  cc->SetHeight(2);
  GameObject* bill = Object("Bill", {0, 0.05f, 0});
  Record(bill);
  auto* trigger = Box(bill, {0.5f, 0.1f, 0.3f}, true);
  trigger->SetEnabled(false);
  engine.RunFrames(10);
  EXPECT_EQ(Take(), Journal{});
  trigger->SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(Take(), (Journal{"Player.Enter(Bill)", "Bill.Enter(Player)"}));
}

// Which colliders pair, by the body rules.
struct Pairing {
  const char* name;
  // Builds the two colliders and says whether they should be in contact.
  std::function<std::pair<Collider*, Collider*>(PhysicsScene&)> build;
  bool contact;
};

class PairingTest : public PhysicsScene, public ::testing::WithParamInterface<Pairing> {};

TEST_P(PairingTest, BodyRulesDecideWhoPairs) {
  auto [a, b] = GetParam().build(*this);
  ASSERT_TRUE(a->Overlaps(*b)) << "the case must overlap to mean anything";
  world.Step();
  EXPECT_EQ(world.InContact(a, b), GetParam().contact);
  if (!GetParam().contact) {
    EXPECT_EQ(Take(), Journal{});
  }
}

// Returns its argument, so a body can be added inside the expression that builds a collider.
GameObject* WithKinematic(GameObject* g) {
  g->AddComponent<KinematicBody>();
  return g;
}

// Taken together the cases say that two overlapping colliders pair when at least one is a trigger,
// at least one belongs to a body, and they do not both belong to the same body. Each refused case
// breaks one of these conditions, and the accepted ones sit close to a limit.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairingTest,
    ::testing::Values(
        Pairing{"StaticWallInsideStaticTrigger",
                [](PhysicsScene& s) {
                  // Both sides are recorded here, so the empty journal the test asks for also
                  // shows that neither of them heard anything.
                  auto* checkpoint = s.Box(s.Object("Checkpoint"), {4, 4, 4}, true);
                  s.Record(checkpoint->gameObject());
                  auto* wall = s.Box(s.Object("Wall", {1, 0, 0}), {0.2f, 3, 3}, false);
                  s.Record(wall->gameObject());
                  return std::pair<Collider*, Collider*>(checkpoint, wall);
                },
                false},
        Pairing{"TwoStaticTriggers",
                [](PhysicsScene& s) {
                  return std::pair<Collider*, Collider*>(s.Box(s.Object("A"), {1, 1, 1}, true),
                                                         s.Sphere(s.Object("B"), 1, true));
                },
                false},
        Pairing{"TwoSolidBodies",
                [](PhysicsScene& s) {
                  return std::pair<Collider*, Collider*>(s.Sphere(WithKinematic(s.Object("A")), 1, false),
                                                         s.Sphere(WithKinematic(s.Object("B")), 1, false));
                },
                false},
        Pairing{"StaticTriggerAndBody",
                [](PhysicsScene& s) {
                  return std::pair<Collider*, Collider*>(s.Box(s.Object("A"), {1, 1, 1}, true),
                                                         s.Sphere(WithKinematic(s.Object("B")), 1, false));
                },
                true},
        Pairing{"MovingTriggerAndStaticSolid",
                [](PhysicsScene& s) {
                  return std::pair<Collider*, Collider*>(s.Sphere(WithKinematic(s.Object("A")), 1, true),
                                                         s.Box(s.Object("B"), {1, 1, 1}, false));
                },
                true},
        Pairing{"TwoCollidersOfOneBody",
                [](PhysicsScene& s) {
                  GameObject* bus = WithKinematic(s.Object("Bus"));
                  auto* trigger = s.Box(s.Object("Trigger", vec::zero, bus), {3, 2, 6}, true);
                  auto* hull = s.Box(s.Object("Hull", vec::zero, bus), {2, 2, 5}, false);
                  return std::pair<Collider*, Collider*>(trigger, hull);
                },
                false},
        Pairing{"CharacterAndItsOwnChildTrigger",
                [](PhysicsScene& s) {
                  GameObject* player = s.Object("Player");
                  // The controller is a collider and also acts as the player's body, so the sensor
                  // below it shares that body.
                  auto* cc = player->AddComponent<CharacterController>();
                  auto* sensor = s.Sphere(s.Object("Sensor", vec::zero, player), 1, true);
                  return std::pair<Collider*, Collider*>(cc, sensor);
                },
                false},
        Pairing{"AgentBodyEvenWhenItsComponentIsDisabled",
                [](PhysicsScene& s) {
                  GameObject* soldier = s.Object("Soldier");
                  // A disabled agent still makes the soldier a body. If it did not, the yell and
                  // the wall would both be static and could not pair.
                  soldier->AddComponent<FakeAgent>()->SetEnabled(false);
                  auto* yell = s.Sphere(s.Object("Yell", vec::zero, soldier), 1, true);
                  return std::pair<Collider*, Collider*>(yell, s.Box(s.Object("Wall"), {1, 1, 1}, false));
                },
                true},
        Pairing{"NearestBodyWins",
                [](PhysicsScene& s) {
                  // A collider belongs to the closest body above it: the hook to the crane, the
                  // box to the truck. If the topmost body counted, both would be the truck's and
                  // would not pair.
                  GameObject* truck = WithKinematic(s.Object("Truck"));
                  GameObject* crane = WithKinematic(s.Object("Crane", vec::zero, truck));
                  auto* hook = s.Sphere(s.Object("Hook", vec::zero, crane), 1, true);
                  return std::pair<Collider*, Collider*>(hook, s.Box(truck, {1, 1, 1}, false));
                },
                true},
        Pairing{"HeldItemIsStaticAgainstAStaticTrigger",
                [](PhysicsScene& s) {
                  GameObject* player = s.Object("Player");
                  player->AddComponent<CharacterController>();
                  GameObject* item = s.Object("Item", vec::zero, player);
                  // Detaching cuts the item off from the player's body, so it counts as static.
                  // The station is static too, which leaves the pair without a body.
                  SetDetachedFromBody(item, true);
                  auto* itemCollider = s.Box(item, {0.3f, 0.3f, 0.3f}, false);
                  return std::pair<Collider*, Collider*>(s.Box(s.Object("Station"), {2, 2, 2}, true), itemCollider);
                },
                false},
        Pairing{"HeldItemTriggerMeetsItsCarrier",
                [](PhysicsScene& s) {
                  GameObject* player = s.Object("Player");
                  auto* cc = player->AddComponent<CharacterController>();
                  GameObject* item = s.Object("Item", vec::zero, player);
                  // The same cut has the opposite effect here: the item no longer shares its
                  // carrier's body, so its trigger can meet the controller. In
                  // CharacterAndItsOwnChildTrigger the sensor is still attached and the pair is
                  // refused.
                  SetDetachedFromBody(item, true);
                  return std::pair<Collider*, Collider*>(cc, s.Sphere(item, 0.3f, true));
                },
                true}),
    [](const ::testing::TestParamInfo<Pairing>& info) { return std::string(info.param.name); });

// The two colliders stay enabled and overlapping throughout; what changes is whether the pair
// rules accept them. That ends a contact with an exit, unlike a collider leaving the world, which
// ends it silently.
TEST_F(TriggerTest, APairThatStopsQualifyingRaisesExit) {
  GameObject* station = Object("Station");
  Record(station);
  auto* zone = Box(station, {2, 2, 2}, true);
  GameObject* player = Object("Player", {-3, 1, 0});
  player->AddComponent<CharacterController>();
  // Local (3, -1, 0) under a player at (-3, 1, 0) puts the item at the world origin, in the middle
  // of the station's box, while the player stays outside it.
  GameObject* item = Object("Item", {3, -1, 0}, player);  // held out into the station
  Record(item);
  Box(item, {0.2f, 0.2f, 0.2f}, false);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Station.Enter(Item)", "Item.Enter(Station)"}));
  // Item and station are now both static, so the pair stops qualifying although nothing has moved.
  SetDetachedFromBody(item, true);  // picked up into a stack
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Station.Exit(Item)", "Item.Exit(Station)"}));
  SetDetachedFromBody(item, false);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Station.Enter(Item)", "Item.Enter(Station)"}));
  // The item has its body back, but now both colliders are solid, so this time the missing trigger
  // ends the contact.
  zone->SetIsTrigger(false);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"Station.Exit(Item)", "Item.Exit(Station)"}));
}

TEST_F(TriggerTest, HooksReachDisabledBehavioursAndTheKinematicBodyAbove) {
  GameObject* bus = Object("Bus");
  bus->AddComponent<KinematicBody>();
  Record(bus);
  GameObject* sensor = Object("Sensor", vec::zero, bus);
  // The recorder is switched off and is still expected to hear: trigger messages do not depend on
  // a behaviour being enabled.
  Record(sensor)->SetEnabled(false);
  Box(sensor, {2, 2, 2}, true);
  // A character's child trigger tells only its own object: a controller is
  // a body but not a kinematic one.
  GameObject* player = Object("Player", {0.5f, 0, 0});
  Record(player);
  player->AddComponent<CharacterController>();
  GameObject* feet = Object("Feet", vec::zero, player);
  Sphere(feet, 0.2f, true);
  Record(feet);
  world.Step();
  // For each pair the collider's own object hears first, then the kinematic body above it, then
  // the other side. Feet's contact is not passed up to Player, and Player and Feet raise nothing
  // between them because they share a body.
  EXPECT_EQ(Take(), (Journal{"Sensor.Enter(Player)", "Bus.Enter(Player)", "Player.Enter(Sensor)", "Sensor.Enter(Feet)",
                             "Bus.Enter(Feet)", "Feet.Enter(Sensor)"}));
}

TEST_F(TriggerTest, AHandlerThatSwitchesAColliderOffCancelsItsPendingEvents) {
  GameObject* pad = Object("Pad");
  Box(pad, {2, 2, 2}, true);
  auto* first = Mover("First", {0, 0, 0}, 0.5f, false);
  auto* second = Mover("Second", {0.2f, 0, 0}, 0.5f, false);
  struct Picky : Behaviour {
    Collider* victim = nullptr;
    int enters = 0;
    void OnTriggerEnter(Collider*) override {
      ++enters;
      victim->SetEnabled(false);
    }
  };
  auto* picky = pad->AddComponent<Picky>();
  picky->victim = second;
  // The pairs come as Pad-First, then Pad-Second. During the first one the pad switches Second
  // off; First still gets its own message, but the second pair is dropped for both sides, so
  // `enters` stays at 1.
  world.Step();
  EXPECT_EQ(picky->enters, 1);
  EXPECT_EQ(Take(), (Journal{"First.Enter(Pad)"}));
  second->SetEnabled(true);
  picky->victim = first;
  world.Step();  // Second arrives afresh and takes First away: no exit for First
  EXPECT_EQ(Take(), (Journal{"Second.Enter(Pad)"}));
  EXPECT_EQ(picky->enters, 2);
}

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
  LogCapture log;
  GameObject* pad = Object("Pad");
  Box(pad, {2, 2, 2}, true);
  struct Thrower : Behaviour {
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("pad broke"); }
  };
  // Sits on the same object as the recorder, so the throw must stop neither the recorder beside it
  // nor M on the other side from being told.
  pad->AddComponent<Thrower>();
  Record(pad);
  Mover("M", vec::zero, 0.5f, false);
  world.Step();
  EXPECT_TRUE(log.Contains(LogKind::Exception, "pad broke"));
  EXPECT_EQ(Take(), (Journal{"Pad.Enter(M)", "M.Enter(Pad)"}));
}

// The grid must find exactly the pairs a single cell would: a random scene of
// mixed shapes, bodies, triggers and a few very large volumes. The contacts
// come in pair order (earlier-created side first, then by that side's
// partner's creation) whatever the cell size.
TEST_F(TriggerTest, GridFindsTheSamePairsAsOneBigCell) {
  // The fixed seed gives the same scene on every run with a given standard library; the
  // distributions may produce other values with another one.
  std::mt19937 rng(7);
  std::map<const Collider*, std::size_t> made;  // creation rank
  auto rank = [&](Collider* c) {
    // The size is read before the insertion, so the first collider gets rank 0 and the ranks
    // follow creation order. It has to be called as each collider is made, since the order checks
    // below rely on it.
    made.emplace(c, made.size());
    return c;
  };
  std::uniform_real_distribution<float> pos(-20, 20), size(0.1f, 3), angle(0, 360), unit(0, 1);
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 10; ++i) bodies.push_back(WithKinematic(Object("Body" + std::to_string(i), {pos(rng), 0, pos(rng)})));
  for (int i = 0; i < 400; ++i) {
    // About 30% hang under a shared body and 40% get a body of their own, which mixes static
    // colliders, several colliders of one body, and bodies nested in bodies.
    GameObject* parent = unit(rng) < 0.3f ? bodies[static_cast<std::size_t>(rng() % bodies.size())] : nullptr;
    GameObject* g = Object("C" + std::to_string(i), {pos(rng), pos(rng) * 0.2f, pos(rng)}, parent);
    if (unit(rng) < 0.4f) g->AddComponent<KinematicBody>();
    g->transform()->SetLocalEulerAngles({angle(rng), angle(rng), angle(rng)});
    const bool trigger = unit(rng) < 0.5f;
    const float k = unit(rng);
    // Items 0, 97, 194, 291 and 388 are 15 times larger. A box side can then reach 45, which is 90
    // columns at cell size 0.5 and more than the 64 the grid files, so such an item goes to the
    // list that every query visits.
    const float big = i % 97 == 0 ? 15.0f : 1.0f;
    if (k < 0.4f) {
      rank(Box(g, Vector3(size(rng), size(rng), size(rng)) * big, trigger));
    } else if (k < 0.7f) {
      rank(Sphere(g, size(rng) * big, trigger));
    } else {
      auto* c = g->AddComponent<CapsuleCollider>();
      rank(c);
      c->SetRadius(size(rng) * 0.5f);
      c->SetHeight(size(rng) * 3 * big);
      c->SetDirection(static_cast<CapsuleDirection>(rng() % 3));
      c->SetIsTrigger(trigger);
    }
  }
  // A far-away corner of the map makes the grid coarsen its columns.
  for (int i = 0; i < 6; ++i) {
    // Neighbours are 0.5 apart with a radius sum of 0.8, so each sphere touches just the ones next
    // to it. With bodies on 1, 3 and 5 and triggers on 0 and 3, the pairs 0-1, 2-3 and 3-4
    // qualify, so the far corner adds contacts of its own. At cell size 0.5 the rectangle reaching
    // out here would need about 100000 by 100000 columns.
    GameObject* g = Object("Far" + std::to_string(i), {50000.0f + static_cast<float>(i) * 0.5f, 0, -50000});
    if (i % 2) g->AddComponent<KinematicBody>();
    rank(Sphere(g, 0.4f, i % 3 == 0));
  }
  // Steps once, checks the order of the contacts by creation rank, and returns them as a set, so
  // that the runs can then be compared by content. Nothing moves between calls, so the cell size
  // is the one thing that differs.
  auto pairs = [&] {
    world.Step();
    auto c = world.Contacts();
    std::vector<std::pair<std::size_t, std::size_t>> order;
    for (const auto& [a, b] : c) order.emplace_back(made.at(a), made.at(b));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    for (const auto& [a, b] : order) EXPECT_LT(a, b);
    return std::set<std::pair<Collider*, Collider*>>(c.begin(), c.end());
  };
  // The far spheres lie at about 50000 and -50000, so at this size the scene falls into at most
  // four columns around the origin and the grid rules out next to nothing.
  world.SetCellSize(1e5f);
  const auto reference = pairs();
  // Equal sets would prove little if the scene produced hardly any contacts.
  ASSERT_GT(reference.size(), 50u);
  for (float cell : {0.5f, 2.0f, 4.0f}) {
    world.SetCellSize(cell);
    EXPECT_EQ(pairs(), reference) << "cell size " << cell;
  }
}

// Static colliders do move now and then (a door, a note tweened onto a pile):
// the step notices, also when a query has sampled them in between.
TEST_F(TriggerTest, StaticCollidersThatMoveOrChangeAreTrackedToo) {
  auto* m = Mover("M", vec::zero, 0.5f, false);
  GameObject* note = Object("Note", {5, 0, 0});
  Record(note);
  auto* trigger = Box(note, {0.5f, 0.5f, 0.5f}, true);
  world.Step();
  EXPECT_EQ(Take(), Journal{});
  note->transform()->SetPosition({0.2f, 0, 0});
  world.OverlapSphere({0, 0, 0}, 1);  // samples the note at its new place first
  world.Step();
  EXPECT_EQ(Take(), (Journal{"M.Enter(Note)", "Note.Enter(M)"}));
  // The note stands at x = 0.2, so its box now spans 2.95 to 3.45, clear of M's -0.5 to 0.5. The
  // transform is untouched; the change is in the collider alone.
  trigger->SetCenter({3, 0, 0});
  world.Step();
  EXPECT_EQ(Take(), (Journal{"M.Exit(Note)", "Note.Exit(M)"}));
  // A width of 7 around x = 3.2 reaches from -0.3 to 6.7, back over M.
  trigger->SetSize({7, 1, 1});
  world.Step();
  EXPECT_EQ(Take(), (Journal{"M.Enter(Note)", "Note.Enter(M)"}));
  // A new static collider next to the mover, and one going away.
  GameObject* wall = Object("Wall", {0.5f, 0, 0});
  Record(wall);
  // This box spans x 0 to 1 and overlaps the note's box as well as M, but the two static triggers
  // raise nothing between them.
  auto* pad = Box(wall, {1, 1, 1}, true);
  world.Step();
  EXPECT_EQ(Take(), (Journal{"M.Enter(Wall)", "Wall.Enter(M)"}));
  pad->SetEnabled(false);
  world.Step();
  EXPECT_EQ(Take(), Journal{});
  // Losing the pad must leave M's other contact standing.
  EXPECT_TRUE(world.InContact(trigger, m));
  EXPECT_FALSE(world.InContact(pad, m));
}

TEST(BodySwitchesTest, EachEngineKeepsItsOwnDetachSwitchesAndLayoutCount) {
  Engine second;
  PhysicsWorld& other = second.Service<PhysicsWorld>();
  // Read before `first` exists, so neither starting another engine nor detaching an object in it
  // may change this count.
  const std::uint64_t otherVersion = other.bodyLayoutVersion();
  Engine first;  // the running one from here on
  GameObject* held = first.CreateObject("Held");
  held->AddComponent<KinematicBody>();
  // The call names no world, so it has to reach the right one by itself; the checks below look for
  // the switch in `first` and for no trace of it in `second`.
  SetDetachedFromBody(held, true);
  EXPECT_TRUE(IsDetachedFromBody(held));
  EXPECT_TRUE(first.Service<PhysicsWorld>().IsDetached(held));
  EXPECT_FALSE(other.IsDetached(held));
  EXPECT_EQ(other.bodyLayoutVersion(), otherVersion);
  SetDetachedFromBody(held, false);
  EXPECT_FALSE(IsDetachedFromBody(held));
}

}  // namespace
}  // namespace engine::physics::testing

namespace engine::physics::testing {
namespace {

// Its scene data must name a partner.
class CheckedPad : public Behaviour {
 public:
  // Required makes a load that leaves `partner` unset report an error for this component.
  static void Reflect(TypeBuilder<CheckedPad>& t) { t.Field("partner", &CheckedPad::partner).Required(); }
  GARRISON_TYPE_NAME(CheckedPad)
  Ref<GameObject> partner;
  int enters = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
};
GARRISON_REGISTER_COMPONENT(CheckedPad);

TEST_F(TriggerTest, AComponentWhoseFieldChecksFailedHearsNoContacts) {
  LogCapture log;
  GameObject* pad = Object("Pad");
  Box(pad, {2, 2, 2}, true);
  // Loaded without a partner, so its check fails; it hears nothing, and its count stays at 0. The
  // second component on the same pad has its partner set and is told of the contact, so a failed
  // check silences one component and not the whole object.
  auto* broken = engine::testing::AddFromData<CheckedPad>(*pad);
  auto* sound = engine::testing::AddFromData<CheckedPad>(*pad, [&](CheckedPad& c) { c.partner = pad; });
  Mover("Bus", {0, 0, 0}, 0.5f, false);
  world.Step();
  EXPECT_TRUE(log.Contains(LogKind::Error, "test.json: /Pad: partner is not set"));
  EXPECT_EQ(broken->enters, 0);
  EXPECT_EQ(sound->enters, 1);
}

}  // namespace
}  // namespace engine::physics::testing
