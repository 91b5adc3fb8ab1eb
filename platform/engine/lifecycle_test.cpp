/*
 * Checks the order in which the engine calls behaviour hooks across creation, frames,
 * deactivation, destruction and quit. Recorder components write their label and hook name to one
 * global journal; a case sets up objects, runs frames, then takes the journal and compares it with
 * the expected sequence. Since taking the journal empties it, a Take() whose result is dropped
 * discards setup noise before the part under test. The last case needs no journal and counts
 * frames instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace engine {
namespace {

// Appends "<name>.<hook>" to a shared journal for every hook it receives.
std::vector<std::string> g_journal;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string l = "") : label(std::move(l)) {}
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* hook) { g_journal.push_back(label + "." + hook); }
};

struct LifecycleTest : ::testing::Test {
  LifecycleTest() { g_journal.clear(); }
  Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
    auto* go = engine.CreateObject(name);
    // Parenting comes before the component is added, so hooks that run at once already see the
    // object in its place in the hierarchy.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<Recorder>(name);
  }
  std::vector<std::string> Take() { return std::exchange(g_journal, {}); }
  Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, BatchRunsCreationThenEnablePerObjectInHierarchyOrderAndStartNextFrame) {
  engine.BeginBatch();
  auto* a = Make("a");
  auto* b = Make("b", a->gameObject());
  Make("c", b->gameObject());
  Make("d", a->gameObject());
  Make("e");
  EXPECT_TRUE(Take().empty());
  // Takes the roots; their children are reached through the hierarchy. The expected order is
  // depth-first: c, a child of b, comes before d, although d is a direct child of a.
  engine.EndBatch({a->gameObject(), engine.Find("e")});
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "d.Awake",
                             "d.OnEnable", "e.Awake", "e.OnEnable"}));
  engine.Frame();
  auto j = Take();
  ASSERT_GE(j.size(), 5u);
  // Compares the first five entries alone, because the same frame goes on to journal the update
  // hooks after the Start calls.
  EXPECT_EQ(Journal(j.begin(), j.begin() + 5), (Journal{"a.Start", "b.Start", "c.Start", "d.Start", "e.Start"}));
}

TEST_F(LifecycleTest, FrameOrderOfHooks) {
  Make("a");
  Take();
  engine.Frame();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  engine.Frame();  // 2/60 s > 0.02: one fixed step
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Save files are handed on last, after everything a frame may change, and at
// quit after the behaviours have heard of it.
TEST_F(LifecycleTest, SavesAreTheFramesLastStepAndQuitHooksFollowTheBehaviours) {
  auto* a = Make("a");
  const auto name = [](Phase phase) { return "phase " + std::to_string(static_cast<int>(phase)); };
  // The hooks are added in a different order from the one expected below, so the journal order
  // comes from the phases and not from registration.
  for (Phase phase : {Phase::Saves, Phase::EndOfFrame, Phase::Render, Phase::Quit})
    engine.AddPhaseHook(phase, [phase, name] { g_journal.push_back(name(phase)); });
  engine.Frame();
  Take();
  // The destroy is queued: a still gets Update and LateUpdate in the coming frame, and its disable
  // and destroy hooks run between Render and EndOfFrame.
  engine.Destroy(a->gameObject());
  engine.Frame();
  Journal frame = Take();
  // By the second frame 2/60 s has passed, more than the 0.02 s step, so a fixed update is
  // journaled as well; it is dropped because its place is not the subject here.
  std::erase(frame, "a.FixedUpdate");
  EXPECT_EQ(frame, (Journal{"a.Update", "a.LateUpdate", name(Phase::Render), "a.OnDisable", "a.OnDestroy",
                             name(Phase::EndOfFrame), name(Phase::Saves)}));
  Make("b");
  engine.SendApplicationQuit();
  // b gets no Start, since no frame runs between its creation and the quit.
  EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable", "b.OnApplicationQuit", name(Phase::Quit)}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableEnable) {
  auto* a = Make("a");
  engine.Frame();
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  // Discards the one expected Start along with the toggling hooks, so a Start found after the next
  // frame would be a repeat.
  Take();
  engine.Frame();
  for (auto& e : Take()) EXPECT_NE(e, "a.Start");
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsAndAwakesOnFirstActivation) {
  engine.BeginBatch();
  auto* a = Make("a");
  // Switched off before the batch ends, so the creation hooks are still owed when the object is
  // first activated.
  a->gameObject()->SetActive(false);
  engine.EndBatch({a->gameObject()});
  engine.Frame();
  EXPECT_TRUE(Take().empty());
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndEndsTheirRoutines) {
  auto* a = Make("a");
  auto* b = Make("b", a->gameObject());
  engine.Frame();
  int ticks = 0;
  // The coroutine reaches ticks through the lambda object, so loop must live as long as the
  // routine can still resume.
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  b->StartRoutine(loop());
  // StartRoutine runs the body up to its first co_await at once, so ticks is 1 before another
  // frame has run.
  EXPECT_EQ(ticks, 1);
  Take();
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "b.OnDisable"}));
  engine.Frame();
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(b->gameObject()->activeInHierarchy());
  // Deactivating the parent leaves the child's own flag set; the combined hierarchy state is what
  // turns false.
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(LifecycleTest, DestroyIsDeferredHarmlessTwiceAndNullsHandles) {
  auto* a = Make("a");
  auto* b = Make("b", a->gameObject());
  Ref<GameObject> ra(a->gameObject());
  Ref<Recorder> rb(b);
  engine.Frame();
  Take();
  engine.Destroy(a->gameObject());
  engine.Destroy(a->gameObject());
  EXPECT_TRUE(ra);  // still there until the frame ends
  engine.Frame();
  auto j = Take();
  // The frame still updates both objects first, so only the last four entries matter: the whole
  // subtree is disabled before the parent, then the child, gets OnDestroy.
  Journal tail(j.end() - 4, j.end());
  EXPECT_EQ(tail, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(rb.IsDestroyed());
  engine.Destroy(ra.get());  // null: harmless
}

TEST_F(LifecycleTest, DestroyAfterDelayOfGameTime) {
  auto* a = Make("a");
  Ref<GameObject> ra(a->gameObject());
  engine.Destroy(a->gameObject(), 0.1f);
  engine.RunFrames(5);  // 5/60 s
  EXPECT_TRUE(ra);
  // The delay equals six frames. Five reach about 0.083 s and two more about 0.117 s, so neither
  // check rests on rounding at exactly 0.1 s.
  engine.RunFrames(2);
  EXPECT_FALSE(ra);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      gameObject()->AddComponent<Recorder>("late");
    }
  };
  auto* go = engine.CreateObject("s");
  go->AddComponent<Spawner>();
  engine.Frame();
  // Creation and enable hooks run inside AddComponent, but the newcomer gets neither Start nor
  // Update in the frame that added it.
  EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
  engine.Frame();
  auto j = Take();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), "late.Start");
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  engine.CreateObject("t")->AddComponent<Thrower>();
  Make("a");
  LogCapture log;
  engine.Frame();
  EXPECT_TRUE(log.Contains(LogKind::Exception, "boom"));
  auto j = Take();
  // The throwing object was created first, and a still gets its Update in the same frame.
  EXPECT_NE(std::find(j.begin(), j.end(), "a.Update"), j.end());
}

TEST_F(LifecycleTest, LookupsInChildrenParentsAndScenes) {
  auto* a = Make("a");
  auto* b = Make("b", a->gameObject());
  auto* c = Make("c", b->gameObject());
  b->gameObject()->SetActive(false);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a);
  // By default inactive subtrees are skipped, so b hides c as well, although c's own flag is still
  // on; a alone remains.
  auto active = a->gameObject()->GetComponentsInChildren<Recorder>();
  EXPECT_EQ(active.size(), 1u);
  auto all = a->gameObject()->GetComponentsInChildren<Recorder>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], c);
  // The search begins at the object itself, so c is returned and not b. The flag is needed because
  // c is inactive through its parent.
  EXPECT_EQ(c->GetComponentInParent<Recorder>(true), c);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), a);
}

// A failure stops the run loops like a quit, and the first message is the one kept.
TEST(EngineFailure, StopsTheRunLoopsAndKeepsTheFirstMessage) {
  Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0));
  int frames = 0;
  engine.AddPhaseHook(Phase::EndOfFrame, [&] {
    if (++frames == 3) {
      engine.Fail("the level did not load");
      engine.Fail("a second one");
    }
  });
  // Asks for ten frames but stops after the third, in whose EndOfFrame hook Fail is called.
  engine.RunFrames(10);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.failure(), "the level did not load");
  // The failure persists: a fresh run call adds no frame, and the count stays at 3.
  engine.RunSeconds(1);
  EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace engine
