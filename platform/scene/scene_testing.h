/*
 * Gives the scene tests their components, assets and fixture. Each type lists its fields in
 * Reflect, which ties the keys in a JSON file to its members, and Recorder and Probe report their
 * lifecycle calls to one global journal. SceneFixture gives each test its own engine and asset
 * folder: a test writes files, loads them through the engine's services, then takes the journal
 * and compares it. The journal outlives a fixture, so it is cleared both when one is set up and
 * when it is torn down.
 */
#pragma once
// Test-only types and a fixture that writes asset files into a temporary
// folder (registered in test_types_test.cpp).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"

namespace engine::scene_test {

enum class Gait { Walk, Run };

}  // namespace engine::scene_test

// Used at global scope, so the namespace is closed before it and reopened after it, and the
// enumerators are fully qualified.
GARRISON_ENUM_NAMES(engine::scene_test::Gait, {"Walk", engine::scene_test::Gait::Walk},
                    {"Run", engine::scene_test::Gait::Run});

namespace engine::scene_test {

// Every hook appends "<label>.<hook>" (Update only the first time).
extern std::vector<std::string> g_journal;

class Recorder : public Behaviour {
 public:
  // Ties the "label" key under a component's "fields" to the member; a value of another type makes
  // the load fail.
  static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
  GARRISON_TYPE_NAME(Recorder)
  std::string label;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Without this check the journal would grow by one entry per object and frame, and expected
    // lists would depend on how many frames had run. The flag is not reset when the component is
    // disabled.
    if (!updated_) Note("Update");
    updated_ = true;
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* hook) { g_journal.push_back(label + "." + hook); }

 private:
  bool updated_ = false;
};

class TestItemSO : public Asset {
 public:
  static void Reflect(TypeBuilder<TestItemSO>& t) {
    t.Field("title", &TestItemSO::title).Field("price", &TestItemSO::price).Field("next", &TestItemSO::next);
    t.Field("prefab", &TestItemSO::prefab);
  }
  GARRISON_TYPE_NAME(TestItemSO)
  std::string title;
  int price = 0;
  // Refers to the asset's own type, which is still incomplete here, so AssetRef must be usable
  // with an incomplete type. Items can form a chain.
  AssetRef<TestItemSO> next;
  Ref<GameObject> prefab;
};

class OtherSO : public Asset {
 public:
  static void Reflect(TypeBuilder<OtherSO>& t) { t.Field("size", &OtherSO::size); }
  GARRISON_TYPE_NAME(OtherSO)
  int size = 0;
};

// Neither a component nor an asset: a plain value with its own Reflect, held directly in the
// elements of Mover's route.
struct Waypoint {
  static void Reflect(TypeBuilder<Waypoint>& t) { t.Field("point", &Waypoint::point).Field("wait", &Waypoint::wait); }
  Vector3 point{0, 0, 0};
  float wait = 0;
};

// A field of every kind.
class Mover : public Behaviour {
 public:
  // A new member needs an entry here as well as its declaration, or reflection does not know of
  // it.
  static void Reflect(TypeBuilder<Mover>& t) {
    t.Field("speed", &Mover::speed).Field("count", &Mover::count).Field("title", &Mover::title);
    t.Field("flag", &Mover::flag).Field("offset", &Mover::offset).Field("turn", &Mover::turn);
    t.Field("tint", &Mover::tint).Field("gait", &Mover::gait).Field("curve", &Mover::curve);
    t.Field("item", &Mover::item).Field("target", &Mover::target).Field("partner", &Mover::partner);
    t.Field("anchor", &Mover::anchor).Field("route", &Mover::route).Field("targets", &Mover::targets);
    t.Field("prefab", &Mover::prefab);
  }
  GARRISON_TYPE_NAME(Mover)
  float speed = 1;
  int count = 0;
  std::string title;
  bool flag = false;
  Vector3 offset{0, 0, 0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  Gait gait = Gait::Walk;
  AnimationCurve curve;
  AssetRef<TestItemSO> item;
  Ref<GameObject> target;
  Ref<Mover> partner;
  Ref<Transform> anchor;
  std::vector<Waypoint> route;
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> prefab;
};

// A component that is not a behaviour.
class Plain : public Component {
 public:
  static void Reflect(TypeBuilder<Plain>& t) { t.Field("value", &Plain::value); }
  GARRISON_TYPE_NAME(Plain)
  int value = 0;
};

// Its Awake notes what it sees: its reference, and how many objects the
// tree it belongs to holds.
class Probe : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label).Field("other", &Probe::other); }
  GARRISON_TYPE_NAME(Probe)
  std::string label;
  Ref<GameObject> other;

 protected:
  void Awake() override {
    int count = 0;
    // Starts at the root, so the count covers the whole tree and not just this object's branch.
    // The comma expression adds one, then returns true as the callback's result.
    transform()->root()->gameObject()->VisitPreOrder(true, [&](const GameObject&) { return ++count, true; });
    // The reference is tested before it is followed. With label "a", no reference and three
    // objects visited, the entry is "a.Awake other=null tree=3".
    g_journal.push_back(label + ".Awake other=" + (other ? other->name() : std::string("null")) +
                        " tree=" + std::to_string(count));
  }
  void OnEnable() override { g_journal.push_back(label + ".OnEnable"); }
  void Start() override { g_journal.push_back(label + ".Start"); }
};

// Never registered.
class Unregistered : public Behaviour {};

// Moves the entries out and leaves the journal empty, so a second call straight after returns
// nothing.
inline std::vector<std::string> TakeJournal() { return std::exchange(g_journal, {}); }

// An engine whose asset root is a fresh temporary folder.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the path
    // is valid only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "garrison_scene_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    db().SetRoot(dir.string());
    g_journal.clear();
  }
  ~SceneFixture() override {
    std::error_code ec;
    // With the error code, a file-system error during removal is ignored instead of being thrown
    // out of a destructor.
    std::filesystem::remove_all(dir, ec);
    g_journal.clear();
  }

  void Write(const std::string& file, const std::string& text) {
    auto path = dir / file;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns. An existing file is replaced, which lets a test override a scene from its fixture.
    std::ofstream(path, std::ios::binary) << text;
  }
  void WriteJson(const std::string& file, const Json& j) { Write(file, j.dump(2)); }
  void Build(const std::vector<std::string>& scenes) { WriteJson("build.json", Json{{"scenes", scenes}}); }

  AssetDatabase& db() { return engine.Service<AssetDatabase>(); }
  SceneManager& scenes() { return engine.Service<SceneManager>(); }
  SceneHooks& hooks() { return engine.Service<SceneHooks>(); }

  // Declared before the engine, so it is built first and destroyed last and exists for the
  // engine's whole life.
  LogCapture log;
  Engine engine;
  std::filesystem::path dir;
};

}  // namespace engine::scene_test
