/*
 * Checks the pool from the outside, through spawns, despawns and handles on a template named Coin.
 * The template carries a component that counts its hooks, so a test can tell a reused instance
 * (one awake, several enables) from a newly made one. Each test has an engine of its own, and time
 * passes only where a test runs frames or seconds. Several tests depend on the pool handing back
 * the very object that was parked just before.
 */
#include "platform/pool/object_pool.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/tween/transform_tweens.h"

namespace engine::pool {
namespace {

// Counts its hooks and remembers where it was when enabled.
class Counter : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Counter>&) {}
  GARRISON_TYPE_NAME(Counter)
  int awakes = 0, enables = 0, disables = 0, starts = 0;
  Vector3 enabledAt{0};
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    // Overwritten at each enable, so it tells where the latest spawn had put the object at the
    // moment it was activated.
    enabledAt = transform()->position();
  }
  void OnDisable() override { ++disables; }
  void Start() override { ++starts; }
};
GARRISON_REGISTER_COMPONENT(Counter);

// The engine is a member, so pools, scenes and objects never carry over from one test to the next.
// The two pointers are plain ones to objects the engine holds.
struct PoolTest : ::testing::Test {
  PoolTest() {
    // A template the way a prefab keeps one: inactive holder, active root.
    holder = engine.CreateObject("Templates");
    holder->SetActive(false);
    coin = engine.CreateObject("Coin");
    coin->transform()->SetParent(holder->transform(), false);
    // Position, rotation and scale all differ from the defaults, so a spawn that failed to copy
    // one of them would show. They are set after the parenting and so are local to the holder.
    coin->transform()->SetLocalPosition({1, 2, 3});
    coin->transform()->SetLocalEulerAngles({0, 90, 0});
    coin->transform()->SetLocalScale({2, 2, 2});
    coin->AddComponent<Counter>();
    // A child, for the tests that reach below the instance's root.
    GameObject* shine = engine.CreateObject("Shine");
    shine->transform()->SetParent(coin->transform(), false);
    shine->transform()->SetLocalPosition({0, 1, 0});
  }
  ObjectPool& pool() { return engine.Service<ObjectPool>(); }

  Engine engine;
  GameObject* holder;
  GameObject* coin;
};

// Compares with a tolerance, since the values have been through rotations and scales in floating
// point.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PoolTest, InstancesAreReusedAndCreatedOnlyOnce) {
  GameObject* a = pool().Spawn(coin, {5, 0, 0}, IdentityQuaternion());
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, coin);
  auto* ca = a->GetComponent<Counter>();
  EXPECT_EQ(ca->awakes, 1);
  EXPECT_EQ(ca->enables, 1);
  EXPECT_TRUE(pool().IsSpawned(a));

  pool().Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  // The pool's root takes its name from the template, here Coin.
  EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "Coin Pool");
  EXPECT_EQ(ca->disables, 1);
  EXPECT_FALSE(pool().IsSpawned(a));

  GameObject* b = pool().Spawn(coin, {6, 0, 0}, IdentityQuaternion());
  EXPECT_EQ(b, a);  // the same object again
  EXPECT_EQ(ca->awakes, 1);
  EXPECT_EQ(ca->enables, 2);
  GameObject* c = pool().Spawn(coin, {7, 0, 0}, IdentityQuaternion());
  EXPECT_NE(c, a);  // a is out: a new one
  EXPECT_EQ(pool().CreatedCount(coin, engine.activeScene()), 2);
  // The first instance was parked and spawned again before any frame ran, and its start hook must
  // still run only once. The second frame would show a repeated start.
  engine.RunFrames(2);
  EXPECT_EQ(ca->starts, 1);
  EXPECT_EQ(c->GetComponent<Counter>()->starts, 1);

  // Spawning through a component hands back the copy's component.
  pool().Despawn(c);
  // The first instance is still out, so the parked c is the one that comes back, and its counter
  // matches the template's by position among components of that type.
  Counter* viaComponent = pool().Spawn(coin->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(viaComponent, c->GetComponent<Counter>());
}

TEST_F(PoolTest, EverySpawnStartsFromTheTemplatesPlacement) {
  GameObject* hand = engine.CreateObject("Hand");
  hand->transform()->SetPosition({10, 0, 0});
  // A scaled and shifted parent keeps local and world placement apart: local {1, 2, 3} under this
  // hand is world {13, 6, 9}.
  hand->transform()->SetLocalScale({3, 3, 3});

  GameObject* a = pool().Spawn(coin, hand->transform());
  ExpectNear(a->transform()->localPosition(), {1, 2, 3});
  ExpectNear(a->transform()->localScale(), {2, 2, 2});
  // Rotations are compared by the angle between them, because a quaternion and its negation are
  // the same rotation.
  EXPECT_LT(Angle(a->transform()->localRotation(), coin->transform()->localRotation()), 0.1f);
  // Enable hooks already see the final place.
  ExpectNear(a->GetComponent<Counter>()->enabledAt, hand->transform()->TransformPoint({1, 2, 3}));

  // Whatever the last owner did to it, the next spawn starts afresh.
  a->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
  a->transform()->SetLocalEulerAngles({45, 0, 0});
  a->transform()->Find("Shine")->SetLocalScale({5, 5, 5});
  pool().Despawn(a);
  // With a parent and a position, the position is still in world space: {0, 4, 0} lies at about
  // {-3.33, 1.33, 0} in the hand's own space. The scale stays the template's local one and is not
  // corrected for the hand's.
  GameObject* b = pool().Spawn(coin, {0, 4, 0}, Euler(0, 0, 30), hand->transform());
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->transform()->parent(), hand->transform());
  ExpectNear(b->transform()->position(), {0, 4, 0});
  EXPECT_LT(Angle(b->transform()->rotation(), Euler(0, 0, 30)), 0.1f);
  ExpectNear(b->transform()->localScale(), {2, 2, 2});
  ExpectNear(b->GetComponent<Counter>()->enabledAt, {0, 4, 0});

  pool().Despawn(b);
  GameObject* c = pool().Spawn(coin, {1, 1, 1}, IdentityQuaternion());  // no parent: a root of the scene
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_EQ(c->scene(), engine.activeScene());
}

TEST_F(PoolTest, DespawnKillsTweensOfTheInstanceAndItsChildren) {
  GameObject* a = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  Transform* shine = a->transform()->Find("Shine");
  tween::DoLocalMove(a->transform(), {0, 10, 0}, 1);
  tween::DoScale(shine, Vector3{0, 0, 0}, 1);
  engine.RunFrames(3);
  // Makes sure the tweens are really running; otherwise the checks after the despawn would pass
  // without proving anything.
  ASSERT_TRUE(tween::IsTweening(shine));
  pool().Despawn(a);
  EXPECT_FALSE(tween::IsTweening(a->transform()));
  EXPECT_FALSE(tween::IsTweening(shine));
  // Read after the despawn, when the tween has been stopped part way. Neither the respawn nor the
  // frames that follow may change it.
  const Vector3 shineScale = shine->localScale();
  GameObject* b = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  engine.RunFrames(10);
  ExpectNear(b->transform()->position(), {0, 0, 0});  // nothing moves it any more
  ExpectNear(shine->localScale(), shineScale);
}

TEST_F(PoolTest, DelayedDespawnAndDespawnsThatDoNothing) {
  GameObject* a = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  pool().Despawn(a, 0.5f);
  engine.RunSeconds(0.4);
  EXPECT_TRUE(a->activeSelf());
  // 0.4 and 0.15 make 0.55 seconds, just past the delay of 0.5.
  engine.RunSeconds(0.15);
  EXPECT_FALSE(a->activeSelf());
  pool().Despawn(a);  // already parked: nothing
  EXPECT_FALSE(pool().IsSpawned(a));

  // A delayed despawn of an earlier use does not take the object from its next owner.
  GameObject* b = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  // This despawn belongs to the current spawn. The immediate one ends that spawn, and the next
  // starts a new generation, so when 0.2 seconds are up the pending entry no longer matches and is
  // dropped.
  pool().Despawn(b, 0.2f);
  pool().Despawn(b);
  GameObject* again = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  ASSERT_EQ(again, b);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(again->activeSelf());

  LogCapture log;
  GameObject* stranger = engine.CreateObject("Stranger");
  pool().Despawn(stranger);
  EXPECT_FALSE(stranger->activeSelf());
  EXPECT_TRUE(log.Contains(LogKind::Error, "was not spawned by the pool"));
  EXPECT_EQ(pool().Spawn(static_cast<GameObject*>(nullptr), nullptr), nullptr);
}

TEST_F(PoolTest, ASpawnHandleReadsNullOnceItsSpawnIsOverEvenWhenTheObjectIsOutAgain) {
  GameObject* a = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  SpawnHandle first = pool().HandleOf(a);
  EXPECT_EQ(first.get(), a);
  EXPECT_FALSE(pool().HandleOf(holder)) << "not made by the pool";

  pool().Despawn(a);
  EXPECT_FALSE(first);
  EXPECT_FALSE(pool().HandleOf(a)) << "parked";
  GameObject* again = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  ASSERT_EQ(again, a);
  // The object is the same and is handed out, so only the generation tells the two spawns apart.
  EXPECT_FALSE(first) << "someone else's spawn now";
  SpawnHandle second = pool().HandleOf(again);
  EXPECT_EQ(second.get(), a);

  // Destroyed without a despawn: the handle has to notice that as well.
  engine.DestroyImmediate(a);
  EXPECT_FALSE(second);
  EXPECT_FALSE(SpawnHandle{});
}

TEST_F(PoolTest, PoolAndInstancesGoWithTheirScene) {
  Scene* level = engine.CreateScene("Level", 1);
  engine.SetActiveScene(level);
  // Held by Ref, since the test asks about both objects after the unload has destroyed them.
  Ref<GameObject> out(pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion()));
  Ref<GameObject> parked(pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion()));
  pool().Despawn(parked.get());
  EXPECT_EQ(parked->transform()->parent()->gameObject()->scene(), level);
  ASSERT_EQ(out->scene(), level);

  engine.UnloadScene(level);
  EXPECT_TRUE(out.IsDestroyed());
  EXPECT_TRUE(parked.IsDestroyed());
  engine.Frame();

  // Same name and number as the unloaded scene, yet the pool must start afresh: one instance
  // counted, awakened once, and none taken from the old scene.
  Scene* next = engine.CreateScene("Level", 1);
  engine.SetActiveScene(next);
  GameObject* fresh = pool().Spawn(coin, {0, 0, 0}, IdentityQuaternion());
  EXPECT_EQ(fresh->scene(), next);
  EXPECT_EQ(pool().CreatedCount(coin, next), 1);
  EXPECT_EQ(fresh->GetComponent<Counter>()->awakes, 1);
}

}  // namespace
}  // namespace engine::pool
