/*
 * Runs scene loads through whole engine frames and checks the order in which old objects go, new
 * ones wake and awaiting code resumes. The scenes are small JSON files whose Recorder components
 * append their hooks to one shared journal, and the coroutines below add entries with a frame
 * number. TakeJournal empties that journal, so a comparison covers only what happened since it was
 * last taken, and an exact one also shows that nothing else was noted. Most tests begin with
 * StartAtBoot, then request a load and step the frames by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/scene/scene_testing.h"

namespace engine::scene_test {
namespace {

using Journal = std::vector<std::string>;

// The two hooks below are static and exist for the whole test program, so this flag confines their
// entries to the test that turns it on.
bool g_recordStartup = false;
const StartupHook kBefore(StartupStage::BeforeSceneLoad, [] {
  if (g_recordStartup) g_journal.push_back("before scene load");
});
const StartupHook kAfter(StartupStage::AfterSceneLoad, [] {
  if (g_recordStartup) g_journal.push_back("after scene load");
});

// The frame is read when the caller runs, so a coroutine's entry tells in which frame it resumed.
std::string FrameText() { return " frame=" + std::to_string(Time::frameCount()); }

// Takes the operation by value: the copy lives in the coroutine and shares the load's state. Some
// callers drop the returned Task and rely on it running from the call itself. A load that has
// already failed does not suspend, so its entry is in the journal before the call returns.
Task<> AwaitLoad(AsyncOperation op, std::string label) {
  try {
    co_await op;
    g_journal.push_back(label + " done" + FrameText());
  } catch (const std::exception& e) {
    g_journal.push_back(label + " failed: " + e.what());
  }
}

Task<> RequestNextFrame(SceneManager* manager, int index) {
  co_await NextFrame();
  g_journal.push_back("request" + FrameText());
  co_await manager->LoadSceneAsync(index);
  g_journal.push_back("done" + FrameText());
}

// Has no catch, so it suits only loads that are expected to succeed.
Routine AwaitInRoutine(AsyncOperation op) {
  co_await op;
  g_journal.push_back("routine done" + FrameText());
}

// The wait outlasts the single frame its test runs before checking the handle, so the routine can
// have stopped only because its owner was destroyed.
Routine WaitLong() {
  co_await WaitForSeconds(100);
  g_journal.push_back("never");
}

// Loops until the routine is stopped and writes through the pointer on each resume, so the counter
// must outlive the last frame that is run.
Routine CountFrames(int* frames) {
  for (;;) {
    co_await NextFrame();
    ++*frames;
  }
}

std::string RecorderScene(const std::vector<std::pair<std::string, std::string>>& objects) {
  Json list = Json::array();
  // A braced list of key and value pairs becomes a JSON object; the additional braces around the
  // component are what make "components" an array with one element.
  for (auto& [name, label] : objects)
    list.push_back({{"name", name}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", label}}}}}}});
  return Json{{"objects", list}}.dump();
}

struct SceneManagerTest : SceneFixture {
  SceneManagerTest() {
    Write("scenes/boot.json", RecorderScene({{"Old", "old"}}));
    Write("scenes/level_1.json", R"({"objects": [{"name": "New",
      "components": [{"type": "Recorder", "fields": {"label": "new"}}],
      "children": [{"name": "Kid", "components": [{"type": "Recorder", "fields": {"label": "kid"}}]}]}]})");
    Write("scenes/level_2.json", RecorderScene({{"Other", "other"}}));
    // The position in this list is the build index: 0 is boot, 1 is level_1 and 2 is level_2.
    Build({"scenes/boot", "scenes/level_1", "scenes/level_2"});
  }
  // Loads the boot scene and runs its first frame.
  void StartAtBoot() {
    scenes().LoadSceneNow(0);
    engine.Frame();
    // Drops old.Awake, old.OnEnable, old.Start and old.Update, so that a test's first comparison
    // starts with the effects of its own load.
    TakeJournal();
  }
};

TEST_F(SceneManagerTest, AsyncLoadReplacesTheSceneInTheNextFrame) {
  StartAtBoot();
  RoutineHandle waiting = engine.Find("Old")->GetComponent<Recorder>()->StartRoutine(WaitLong());
  hooks().onSceneBuilt = [this](Scene& scene, const std::vector<GameObject*>& roots) {
    g_journal.push_back("built " + scene.name() + " roots=" + std::to_string(roots.size()));
    // Queued during activation, this waits for the next frame's first-frame phase, where it runs
    // ahead of new.Start.
    engine.QueueInitialize([] { g_journal.push_back("initialize"); });
  };

  AsyncOperation op = scenes().LoadSceneAsync(1);
  EXPECT_FALSE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_EQ(op.sceneName(), "level_1");
  Task<> task = AwaitLoad(op, "task");
  const auto frame = engine.time().frameCount;
  EXPECT_EQ(scenes().activeSceneName(), "boot");

  engine.Frame();
  // The awaiting task comes last, after both new objects have woken. No Start appears yet, because
  // that belongs to the next frame.
  EXPECT_EQ(TakeJournal(), (Journal{"old.OnDisable", "old.OnDestroy", "built level_1 roots=1", "new.Awake",
                                    "new.OnEnable", "kid.Awake", "kid.OnEnable",
                                    "task done frame=" + std::to_string(frame + 1)}));
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(op.failed());
  EXPECT_FLOAT_EQ(op.progress(), 1);
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_EQ(scenes().activeSceneName(), "level_1");
  EXPECT_EQ(scenes().activeSceneBuildIndex(), 1);
  EXPECT_EQ(engine.Find("Old"), nullptr);

  engine.Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"initialize", "new.Start", "kid.Start", "new.Update", "kid.Update"}));
}

// If the test starts at frame 5, the coroutine resumes and asks for the load in frame 6, when that
// frame's activation phase has passed, so the load completes in frame 7. The journal also holds
// hook entries of both scenes, hence the superset match.
TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameActivatesInTheNextOne) {
  StartAtBoot();
  const auto frame = engine.time().frameCount;
  RequestNextFrame(&scenes(), 1);
  engine.RunFrames(3);
  const Journal j = TakeJournal();
  const auto at = [&](int n) { return " frame=" + std::to_string(frame + n); };
  EXPECT_THAT(j, ::testing::IsSupersetOf({"request" + at(1), "done" + at(2)}));
  EXPECT_EQ(scenes().activeSceneName(), "level_1");
}

TEST_F(SceneManagerTest, ABuildIndexOutsideTheBuildFailsAndKeepsTheScene) {
  StartAtBoot();
  GameObject* old = engine.Find("Old");
  // These are the nearest values on either side of the valid range 0 to 2.
  for (int index : {3, -1}) {
    SCOPED_TRACE(index);
    AsyncOperation op = scenes().LoadSceneAsync(index);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    const std::string message =
        "Cannot load scene " + std::to_string(index) + ": the build has 3 scene(s), indices 0 to 2";
    EXPECT_EQ(op.error(), message);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Scene load failed: " + message));
    AwaitLoad(op, "task");
    EXPECT_EQ(TakeJournal(), (Journal{"task failed: " + message}));
  }
  EXPECT_THROW(scenes().LoadSceneNow(3), SceneLoadError);
  engine.RunFrames(2);
  EXPECT_EQ(scenes().activeSceneName(), "boot");
  EXPECT_EQ(engine.Find("Old"), old);
  // Old noted its one Update in StartAtBoot, so further frames that leave it alone add nothing.
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(SceneManagerTest, ABrokenSceneFileFailsTheLoadAndKeepsTheScene) {
  // The number 3 where label wants a string is found while the file is read, so the load has
  // failed before any frame runs, and the message gives the JSON path to the value.
  Write("scenes/level_1.json", R"({"objects": [{"components": [{"type": "Recorder", "fields": {"label": 3}}]}]})");
  StartAtBoot();
  AsyncOperation op = scenes().LoadSceneAsync(1);
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(op.error(), "scenes/level_1.json at objects[0].components[0].fields.label: expected a string, got a number");
  engine.RunFrames(2);
  EXPECT_EQ(scenes().activeSceneName(), "boot");
  EXPECT_NE(engine.Find("Old"), nullptr);
  EXPECT_TRUE(TakeJournal().empty());
}

// Both loads are pending at once and one activates per frame. In the second frame activation comes
// before the first-frame phase, so level_1's objects are destroyed without ever getting Start or
// Update; only level_2 reaches them, in the third frame.
TEST_F(SceneManagerTest, OverlappingLoadsEachFinishOnTheirOwnActivationAndTheLastStays) {
  StartAtBoot();
  AsyncOperation first = scenes().LoadSceneAsync(1);
  AsyncOperation second = scenes().LoadSceneAsync(2);
  AwaitLoad(first, "first");
  AwaitLoad(second, "second");
  const auto frame = engine.time().frameCount;
  const auto at = [&](int n) { return " frame=" + std::to_string(frame + n); };

  engine.Frame();
  EXPECT_TRUE(first.isDone());
  EXPECT_FALSE(second.isDone());
  EXPECT_EQ(scenes().activeSceneName(), "level_1");
  EXPECT_EQ(TakeJournal(), (Journal{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable", "kid.Awake",
                                    "kid.OnEnable", "first done" + at(1)}));
  engine.Frame();
  EXPECT_TRUE(second.isDone());
  EXPECT_EQ(scenes().activeSceneName(), "level_2");
  // OnDisable reaches parent and child before the first OnDestroy is called.
  EXPECT_EQ(TakeJournal(), (Journal{"new.OnDisable", "kid.OnDisable", "new.OnDestroy", "kid.OnDestroy", "other.Awake",
                                    "other.OnEnable", "second done" + at(2)}));
  engine.Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"other.Start", "other.Update"}));
  EXPECT_EQ(scenes().pendingLoadCount(), 0u);
}

TEST_F(SceneManagerTest, PersistentObjectsAndTheirRoutinesSurvive) {
  Write("scenes/boot.json", RecorderScene({{"Keeper", "keeper"}, {"Old", "old"}}));
  StartAtBoot();
  GameObject* keeper = engine.Find("Keeper");
  DontDestroyOnLoad(keeper);
  int frames = 0;
  auto* recorder = keeper->GetComponent<Recorder>();
  recorder->StartRoutine(CountFrames(&frames));
  AsyncOperation op = scenes().LoadSceneAsync(1);
  // This routine has to run on the keeper: on Old it would end with its owner, before the load
  // completes.
  recorder->StartRoutine(AwaitInRoutine(op));
  const auto frame = engine.time().frameCount;

  engine.RunFrames(3);
  EXPECT_THAT(TakeJournal(),
              ::testing::ElementsAre("old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable", "kid.Awake",
                                     "kid.OnEnable", "routine done frame=" + std::to_string(frame + 1), "new.Start",
                                     "kid.Start", "new.Update", "kid.Update"));
  EXPECT_EQ(engine.Find("Keeper"), keeper);
  EXPECT_EQ(keeper->scene(), engine.persistentScene());
  // One count for each of the three frames, including the one in which the scene was replaced, so
  // the routine missed no frame.
  EXPECT_EQ(frames, 3);
}

TEST_F(SceneManagerTest, BuildListAndActiveScene) {
  EXPECT_EQ(scenes().sceneCountInBuildSettings(), 3);
  EXPECT_EQ(scenes().ScenePathByBuildIndex(2), "scenes/level_2");
  EXPECT_EQ(scenes().ScenePathByBuildIndex(3), "");
  EXPECT_EQ(scenes().activeSceneName(), "");
  EXPECT_EQ(scenes().activeSceneBuildIndex(), -1);
  scenes().LoadSceneNow(2);
  EXPECT_EQ(scenes().activeSceneName(), "level_2");
  EXPECT_EQ(scenes().activeSceneBuildIndex(), 2);
  EXPECT_EQ(engine.loadedScenes().size(), 2u);  // level_2 and the persistent scene
}

// Counting treats an unreadable build list as zero scenes, while a load reports the missing file
// itself instead of an index out of range.
TEST_F(SceneManagerTest, AMissingBuildListMeansNoScenes) {
  std::filesystem::remove(dir / "build.json");
  db().SetRoot(dir.string());
  EXPECT_EQ(scenes().sceneCountInBuildSettings(), 0);
  AsyncOperation op = scenes().LoadSceneAsync(0);
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(op.error(), "build.json: file not found in " + dir.string());
}

// Boot loads index 0 at once, so Awake and OnEnable fall between the two startup hooks without a
// frame; Start and Update still need one.
TEST_F(SceneManagerTest, BootRunsTheStartupHooksAroundTheFirstScene) {
  g_recordStartup = true;
  Boot(engine);
  g_recordStartup = false;
  EXPECT_EQ(TakeJournal(), (Journal{"before scene load", "old.Awake", "old.OnEnable", "after scene load"}));
  EXPECT_EQ(scenes().activeSceneBuildIndex(), 0);
  engine.Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"old.Start", "old.Update"}));
}

TEST_F(SceneManagerTest, ObjectsInstantiatedWhileTheSceneIsBuiltWakeWithIt) {
  Write("prefabs/spawn.json",
        R"({"name": "Spawned", "components": [{"type": "Recorder", "fields": {"label": "spawned"}}]})");
  StartAtBoot();
  hooks().onSceneBuilt = [this](Scene&, const std::vector<GameObject*>&) {
    Instantiate(db().LoadPrefab("prefabs/spawn"));
    g_journal.push_back("instantiated");
  };
  // The returned operation can be dropped, since the manager's pending entry shares its state and
  // carries the load through.
  scenes().LoadSceneAsync(1);
  engine.Frame();
  // The prefab is instantiated before the scene's hooks begin, yet its own hooks are held back
  // until the scene's objects have woken.
  EXPECT_EQ(TakeJournal(), (Journal{"old.OnDisable", "old.OnDestroy", "instantiated", "new.Awake", "new.OnEnable",
                                    "kid.Awake", "kid.OnEnable", "spawned.Awake", "spawned.OnEnable"}));
  EXPECT_EQ(engine.Find("Spawned")->scene(), engine.activeScene());
}

// The exception comes after the old scene is gone, so unlike a bad file it cannot leave the
// current scene in place. The new scene becomes active but has no objects, and none of them has
// received Awake.
TEST_F(SceneManagerTest, AFailingSceneHookFailsTheLoadWithoutWakingTheScene) {
  StartAtBoot();
  hooks().onSceneBuilt = [](Scene&, const std::vector<GameObject*>&) {
    throw std::runtime_error("no binding for Player");
  };
  AsyncOperation op = scenes().LoadSceneAsync(1);
  engine.Frame();
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(op.error(), "no binding for Player");
  EXPECT_EQ(TakeJournal(), (Journal{"old.OnDisable", "old.OnDestroy"}));
  EXPECT_EQ(scenes().activeSceneName(), "level_1");
  EXPECT_TRUE(engine.activeScene()->roots().empty());
}

}  // namespace
}  // namespace engine::scene_test
