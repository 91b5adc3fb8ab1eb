/*
 * Exercises Instantiate on live object trees: where references end up, when creation hooks run,
 * where the copy lands and what remains after a failure. MakeTree builds one linked tree for
 * several tests, while the others build their own original or load it from prefab JSON they write
 * first. Hook order is checked through a shared journal, which is taken between steps so that an
 * expectation covers only what was logged since.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_testing.h"

namespace engine::scene_test {
namespace {

using Journal = std::vector<std::string>;

struct InstantiateTest : SceneFixture {
  // root "A" (Mover) with child "B" (Mover) and grandchild "C"; "Outside" apart.
  GameObject* MakeTree() {
    // The open batch holds back the creation hooks until the links are set, so no Mover wakes with
    // half-filled fields.
    engine.BeginBatch();
    outside = engine.CreateObject("Outside");
    outside->AddComponent<Mover>();
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    b->transform()->SetParent(a->transform(), false);
    GameObject* c = engine.CreateObject("C");
    c->transform()->SetParent(b->transform(), false);
    auto* ma = a->AddComponent<Mover>();
    auto* mb = b->AddComponent<Mover>();
    ma->target = b;
    ma->partner = mb;
    ma->anchor = c->transform();
    // Two targets lie inside the tree and one outside, so a single copied list has to hold both
    // remapped and unchanged references.
    ma->targets = {Ref<GameObject>(c), Ref<GameObject>(outside), Ref<GameObject>(a)};
    ma->prefab = outside;
    ma->speed = 4;
    mb->partner = outside->GetComponent<Mover>();
    mb->SetEnabled(false);
    engine.EndBatch({a, outside});
    return a;
  }
  GameObject* outside = nullptr;
};

TEST_F(InstantiateTest, ReferencesInsideTheTreeGoToTheCopyAndOutsideOnesStay) {
  GameObject* a = MakeTree();
  GameObject* copy = Instantiate(a);
  ASSERT_NE(copy, a);
  GameObject* b = copy->transform()->Find("B")->gameObject();
  GameObject* c = copy->transform()->Find("B/C")->gameObject();
  auto* m = copy->GetComponent<Mover>();
  EXPECT_EQ(m->speed, 4);
  EXPECT_EQ(m->target.get(), b);
  EXPECT_EQ(m->partner.get(), b->GetComponent<Mover>());
  EXPECT_EQ(m->anchor.get(), c->transform());
  // Element by element: C becomes the copy's C, Outside stays itself, and A, the root that owns
  // the list, becomes the copy's root.
  EXPECT_EQ(m->targets, (std::vector<Ref<GameObject>>{c, outside, copy}));
  EXPECT_EQ(m->prefab.get(), outside);
  EXPECT_EQ(b->GetComponent<Mover>()->partner.get(), outside->GetComponent<Mover>());
  EXPECT_FALSE(b->GetComponent<Mover>()->enabled());
  // The original is untouched.
  EXPECT_EQ(a->GetComponent<Mover>()->target.get(), a->transform()->Find("B")->gameObject());
}

TEST_F(InstantiateTest, CreationHooksRunAfterTheWholeCopyExistsAndStartNextFrame) {
  engine.BeginBatch();
  GameObject* root = engine.CreateObject("Root");
  GameObject* kid = engine.CreateObject("Kid");
  kid->transform()->SetParent(root->transform(), false);
  GameObject* last = engine.CreateObject("Last");
  last->transform()->SetParent(root->transform(), false);
  auto* p1 = root->AddComponent<Probe>();
  p1->label = "root";
  p1->other = last;
  auto* p2 = kid->AddComponent<Probe>();
  p2->label = "kid";
  p2->other = last;
  engine.EndBatch({});  // the original is never awoken: it stays quiet
  TakeJournal();

  hooks().onObjectsBuilt = [](const std::vector<GameObject*>& roots) {
    g_journal.push_back("built " + roots.at(0)->name());
  };
  GameObject* copy = Instantiate(root);
  // Root, Kid and Last all exist when the first Awake runs, hence tree=3 and a resolved reference
  // to Last, which was created after Kid. Root's Awake and OnEnable both come before Kid's Awake.
  EXPECT_EQ(TakeJournal(), (Journal{"built Root", "root.Awake other=Last tree=3", "root.OnEnable",
                                    "kid.Awake other=Last tree=3", "kid.OnEnable"}));
  engine.Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"root.Start", "kid.Start"}));

  // A hook given to the call replaces the engine-wide one.
  InstantiateOptions o;
  o.onObjectsBuilt = [](const std::vector<GameObject*>&) { g_journal.push_back("own hook"); };
  // The engine-wide hook is still set here, so the missing "built Root" entry shows that it was
  // skipped. The source is itself a copy that has already started, and its copy still gets its own
  // Awake and OnEnable.
  GameObject* second = Instantiate(copy, o);
  EXPECT_EQ(TakeJournal(), (Journal{"own hook", "root.Awake other=Last tree=3", "root.OnEnable",
                                    "kid.Awake other=Last tree=3", "kid.OnEnable"}));
  EXPECT_EQ(second->GetComponent<Probe>()->other.get(), second->transform()->Find("Last")->gameObject());
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
  Write("prefabs/probe.json", R"({"name": "P", "active": false,
                                  "components": [{"type": "Recorder", "fields": {"label": "p"}}]})");
  GameObject* templ = db().LoadPrefab("prefabs/probe");
  GameObject* copy = Instantiate(templ);
  EXPECT_FALSE(copy->activeSelf());
  // The prefab loader creates templates in the persistent scene; a copy without a parent goes to
  // the active scene instead.
  EXPECT_EQ(copy->scene(), engine.activeScene());
  EXPECT_TRUE(TakeJournal().empty());
  copy->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Journal{"p.Awake", "p.OnEnable"}));
  EXPECT_FALSE(templ->GetComponent<Recorder>()->awoken());
}

TEST_F(InstantiateTest, AnUnregisteredComponentFailsLoudlyAndCreatesNothing) {
  GameObject* a = MakeTree();
  a->transform()->Find("B/C")->gameObject()->AddComponent<Unregistered>();
  // Taken after the unregistered component is added, so an object left over from the failed copy
  // would change the count.
  const std::size_t before = engine.ObjectCount();
  try {
    Instantiate(a);
    FAIL() << "expected a failure";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("on \"C\" is not registered"));
  }
  EXPECT_EQ(engine.ObjectCount(), before);
}

TEST_F(InstantiateTest, PlacesTheCopy) {
  Write("prefabs/crate.json", R"({"name": "Crate", "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0]}})");
  GameObject* templ = db().LoadPrefab("prefabs/crate");
  GameObject* parent = engine.CreateObject("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});

  struct Case {
    const char* name;
    InstantiateOptions options;
    Vector3 world;
    Vector3 local;
  };
  InstantiateOptions underParent;
  underParent.parent = parent->transform();
  InstantiateOptions keepWorld = underParent;
  keepWorld.worldPositionStays = true;
  InstantiateOptions atPoint = underParent;
  atPoint.position = Vector3(0, 0, 4);
  atPoint.rotation = Euler(0, 180, 0);
  // The parent maps local x to 10 + 2x: local 1 becomes 12 in the world, and keeping world 1 needs
  // local (1 - 10) / 2 = -4.5. For the world point (0, 0, 4) the local position is (0 - 10) / 2 =
  // -5 on x and 4 / 2 = 2 on z.
  const Case cases[] = {
      {"no parent: the original's world pose", {}, {1, 0, 0}, {1, 0, 0}},
      {"under a parent: the original's local pose", underParent, {12, 0, 0}, {1, 0, 0}},
      {"under a parent, world pose kept", keepWorld, {1, 0, 0}, {-4.5f, 0, 0}},
      {"at a position and rotation under a parent", atPoint, {0, 0, 4}, {-5, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* copy = Instantiate(templ, c.options);
    Transform* t = copy->transform();
    EXPECT_EQ(t->parent(), c.options.parent);
    EXPECT_NEAR(Distance(t->position(), c.world), 0, 1e-4);
    EXPECT_NEAR(Distance(t->localPosition(), c.local), 0, 1e-4);
    // The parent is unrotated, so the prefab's yaw of 90 is the same in local and world terms;
    // only an explicit rotation changes it.
    const float yaw = c.options.rotation ? 180 : 90;
    EXPECT_LT(Angle(t->rotation(), Euler(0, yaw, 0)), 0.01f);
    EXPECT_EQ(copy->scene(), engine.activeScene());
  }
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
  GameObject* a = MakeTree();
  Mover* original = a->transform()->Find("B")->gameObject()->GetComponent<Mover>();
  // The original sits on B, so the copied tree starts at B: it includes C but not A, and without a
  // parent argument B's copy is a root.
  Mover* copy = Instantiate(original, Vector3(0, 5, 0), IdentityQuaternion());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->gameObject()->name(), "B");
  EXPECT_EQ(copy->transform()->position(), Vector3(0, 5, 0));
  EXPECT_NE(copy->gameObject()->transform()->Find("C"), nullptr);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace engine::scene_test
