/*
 * Runs the scene contexts against a real engine with scenes and a prefab written as JSON into a
 * temporary directory. Installers and components append to g_events, and the tests step the engine
 * frame by frame to compare that list. This pins the order of creation, injection, Awake,
 * initialise and Start, and which context serves which object. The fixture must write the files,
 * set the asset root and install the registry before a test loads a scene.
 */
#include "platform/di/scene_context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_manager.h"

namespace engine::di {
namespace {

std::vector<std::string> g_events;

struct AppService : Initializable, Disposable {
  int id = 42;
  void Initialize() override { g_events.push_back("AppService.Initialize"); }
  void Dispose() override { g_events.push_back("AppService.Dispose"); }
};

// Bound in the level but dependent on AppService, which is bound in the application context, so
// creating it proves the lookup reaches the parent.
struct LevelService : Initializable, Disposable {
  using Ctor = engine::di::Ctor<AppService&>;
  explicit LevelService(AppService& a) : app(a) { g_events.push_back("LevelService.Created"); }
  AppService& app;
  void Initialize() override { g_events.push_back("LevelService.Initialize"); }
  void Dispose() override { g_events.push_back("LevelService.Dispose"); }
};

class AppInstaller : public MonoInstaller {
 public:
  GARRISON_TYPE_NAME(AppInstaller)
  void InstallBindings(Context& c) override { c.BindInterfacesAndSelfTo<AppService, Initializable, Disposable>().AsSingle().NonLazy(); }
};

class LevelInstaller : public MonoInstaller {
 public:
  GARRISON_TYPE_NAME(LevelInstaller)
  void InstallBindings(Context& c) override {
    c.BindInterfacesAndSelfTo<LevelService, Initializable, Disposable>().AsSingle().NonLazy();
  }
};

// A scene object with an injection method.
class Consumer : public Behaviour, public Injectable {
 public:
  GARRISON_TYPE_NAME(Consumer)
  void Inject(Context& c) override { c.Call(this, &Consumer::Construct); }
  void Construct(AppService& app, LevelService& level) {
    app_ = &app;
    level_ = &level;
    g_events.push_back("Consumer.Construct");
  }
  // Records whether Construct had already run, which shows in the event text if injection ever
  // slips behind Awake.
  void Awake() override { g_events.push_back(std::string("Consumer.Awake ") + (app_ ? "injected" : "empty")); }
  void Start() override { g_events.push_back("Consumer.Start"); }
  AppService* app_ = nullptr;
  LevelService* level_ = nullptr;
};

// An application-wide object: injected from the application context.
class AppConsumer : public Behaviour, public Injectable {
 public:
  GARRISON_TYPE_NAME(AppConsumer)
  void Inject(Context& c) override {
    app_ = &c.Resolve<AppService>();
    g_events.push_back("AppConsumer.Inject");
  }
  AppService* app_ = nullptr;
};

// Registration lets the loader create these components from the type names in the JSON below.
GARRISON_REGISTER_COMPONENT(AppInstaller);
GARRISON_REGISTER_COMPONENT(LevelInstaller);
GARRISON_REGISTER_COMPONENT(Consumer);
GARRISON_REGISTER_COMPONENT(AppConsumer);

struct SceneContextTest : ::testing::Test {
  SceneContextTest() {
    g_events.clear();
    // The process id keeps test processes running at the same time out of each other's files.
    root = std::filesystem::temp_directory_path() / ("garrison_di_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    // The position in this list is the index used for loading: 0 is boot, 1 is level.
    Write("build.json", R"({"scenes": ["scenes/boot", "scenes/level"]})");
    // AppConsumer sits on a child object, so its injection shows that the whole prefab tree is
    // searched, not just the root.
    Write("prefabs/ProjectContext.json", R"({"name": "ProjectContext",
      "components": [{"type": "ProjectContext"}, {"type": "AppInstaller"}],
      "children": [{"name": "Menu", "components": [{"type": "AppConsumer"}]}]})");
    Write("scenes/boot.json", R"({"objects": [{"name": "Boot"}]})");
    Write("scenes/level.json", R"({"objects": [
      {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "LevelInstaller"}]},
      {"name": "Thing", "components": [{"type": "Consumer"}]}]})");
    engine.Service<AssetDatabase>().SetRoot(root.string());
    ContextRegistry::Install(engine);
  }
  ~SceneContextTest() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

  std::filesystem::path root;
  Engine engine;
};

TEST_F(SceneContextTest, ContextsInstallAndInjectBeforeCreationHooksAndInitialiseBeforeStart) {
  auto& scenes = engine.Service<SceneManager>();
  scenes.LoadSceneNow(0);
  // The first load also builds the application context. AppService is created at its start but
  // records nothing in its constructor, and its Initialize waits for the next frame, so the
  // injection stands alone here.
  EXPECT_EQ(g_events, (std::vector<std::string>{"AppConsumer.Inject"}));
  ASSERT_NE(engine.Find("Menu"), nullptr);
  engine.Frame();
  EXPECT_EQ(g_events.back(), "AppService.Initialize");

  g_events.clear();
  scenes.LoadSceneAsync(1);
  engine.Frame();  // activation: level context created, objects injected and woken
  EXPECT_EQ(g_events, (std::vector<std::string>{"LevelService.Created", "Consumer.Construct", "Consumer.Awake injected"}));
  g_events.clear();
  engine.Frame();  // next frame: initialise, then Start
  EXPECT_EQ(g_events, (std::vector<std::string>{"LevelService.Initialize", "Consumer.Start"}));
  auto* consumer = engine.FindObjectOfType<Consumer>();
  ASSERT_NE(consumer, nullptr);
  EXPECT_EQ(&consumer->level_->app, consumer->app_) << "the level context falls back to the application one";

  // The application-wide objects survive; the level context is disposed on reload.
  g_events.clear();
  // Reloading the same scene replaces its context. The old LevelService must be disposed before
  // the new one is created, so Dispose comes first, while Menu survives with the persistent
  // prefab.
  scenes.LoadSceneAsync(1);
  engine.Frame();
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ(g_events.front(), "LevelService.Dispose");
  EXPECT_NE(engine.Find("Menu"), nullptr);
}

TEST_F(SceneContextTest, InstantiatedObjectsAreInjectedFromTheirScene) {
  auto& scenes = engine.Service<SceneManager>();
  scenes.LoadSceneNow(1);
  engine.Frame();
  auto* thing = engine.Find("Thing");
  ASSERT_NE(thing, nullptr);
  g_events.clear();
  // No context is passed: the registry's hook chooses it from the scene of the copy. LevelService
  // is bound only in the level context, so a filled level_ points to that one rather than the
  // application's.
  auto* copy = ::engine::Instantiate(thing);
  auto* consumer = copy->GetComponent<Consumer>();
  ASSERT_NE(consumer, nullptr);
  EXPECT_NE(consumer->level_, nullptr);
  // Construct has to be the first event, ahead of the copy's Awake.
  EXPECT_EQ(g_events.front(), "Consumer.Construct");
}

}  // namespace
}  // namespace engine::di
