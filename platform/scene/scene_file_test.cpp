/*
 * Checks that scene, prefab and asset files become the right objects, that a dumped scene loads
 * back to the same dump, and that a bad file leaves the running scene as it was. A test writes its
 * JSON texts, names the scenes with Build and loads one by its position in that list, so
 * Build({"scenes/main", "scenes/dumped"}) makes "scenes/dumped" index 1. Results are read from the
 * live objects or from the JSON that DumpScene and OutlineScenes give. The good cases are separate
 * tests; the bad ones are rows of a table run through one parameterised test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_testing.h"

namespace engine::scene_test {
namespace {

using ::testing::StartsWith;

// The reference to the lid starts at the prefab file's top level, so it names the root "Crate" as
// well. It has to follow each copy: an instance renamed "Crate 2" must point at its own lid, not
// at the template's.
const char* kCrate = R"({
  "name": "Crate",
  "components": [{"type": "Mover", "fields": {"speed": 1, "target": "@/Crate/Lid"}}],
  "children": [{"name": "Lid"}]
})";

// Same structure, keys, strings, booleans and nulls; numbers within 1e-4.
// (Rotations are dumped as Euler angles, which move by a float step or so
// when read back.)
void ExpectSameDump(const Json& a, const Json& b, const std::string& at = "") {
  // Numbers come first because a whole number and a float are different JSON types: 1 against 1.0
  // would fail the type check below although the values agree.
  if (a.is_number() && b.is_number()) {
    EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-4) << "at " << at;
    return;
  }
  // ASSERT leaves only this call, so after a mismatch the callers go on and report their other
  // members too.
  ASSERT_EQ(a.type(), b.type()) << "at " << at;
  if (a.is_object()) {
    // Equal sizes plus every key of a found in b means the key sets are the same, so an extra key
    // in b is caught as well.
    ASSERT_EQ(a.size(), b.size()) << "at " << at;
    for (auto it = a.begin(); it != a.end(); ++it) {
      // Has to precede the lookup: b is const, and a const object must not be indexed with an
      // absent key.
      ASSERT_TRUE(b.contains(it.key())) << "at " << at << "/" << it.key();
      // The place grows with each level, for example "/objects/0/name", so a difference deep in a
      // scene can be located.
      ExpectSameDump(it.value(), b[it.key()], at + "/" + it.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << "at " << at;
    for (std::size_t i = 0; i < a.size(); ++i) ExpectSameDump(a[i], b[i], at + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(a, b) << "at " << at;
  }
}

// Adds lookups that search the active scene only. Templates belong to no scene, so a name shared
// by a template and its instance finds the instance.
struct SceneFileTest : SceneFixture {
  Json Dump() { return DumpScene(*engine.activeScene()); }
  // Null both when no object has the name and when the object has no Mover. With two Movers, as on
  // a soldier, it gives the first.
  Mover* MoverOn(const std::string& name) {
    GameObject* g = FindAnywhere(name);
    return g ? g->GetComponent<Mover>() : nullptr;
  }
  // Searches root by root and stops at the first root that holds a match. Inactive objects are
  // visited too, which the tests need to find "S1". The visitor hands out const objects, hence the
  // const_cast.
  GameObject* FindAnywhere(const std::string& name) {
    for (GameObject* root : engine.activeScene()->roots()) {
      GameObject* found = nullptr;
      root->VisitPreOrder(true, [&](const GameObject& g) {
        if (g.name() == name) found = const_cast<GameObject*>(&g);
        return !found;
      });
      if (found) return found;
    }
    return nullptr;
  }
};

// Packs the awkward cases into one scene: both rotation forms, a pose on the object itself, an
// inactive child, a disabled behaviour, null in a list, twin names, a name full of path
// characters, two assets that refer to each other and a renamed prefab instance.
TEST_F(SceneFileTest, DumpOfALoadedSceneLoadsBackToTheSameDump) {
  Write("items/apple.json", R"({"type": "TestItemSO", "fields": {"title": "Apple", "price": 3, "next": "items/pear"}})");
  Write("items/pear.json", R"({"type": "TestItemSO", "fields": {"title": "Pear", "next": "items/apple"}})");
  Write("prefabs/crate.json", kCrate);
  // Once JSON is decoded, the second child is named a/b[c]\d. The path to it escapes the slash,
  // the opening bracket and the backslash, but not the closing bracket: a\/b\[c]\\d.
  Write("scenes/main.json", R"({"objects": [
    {"name": "Level", "tag": "Finish", "layer": 4,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [
       {"type": "Mover", "enabled": false, "fields": {
          "speed": 2.5, "count": 7, "title": "say \"hi\"", "flag": true, "offset": [1, -2, 0.25],
          "turn": [10, 20, 30], "tint": "#ff8000", "gait": "Run", "curve": [[0, 0, 0, 1], [1, 1, 1, 0]],
          "item": "items/apple", "target": "@door", "partner": "@door", "anchor": "@slash",
          "route": [{"point": [1, 0, 0], "wait": 0.5}, {"point": [0, 0, 2]}],
          "targets": ["@door", null, "@/Cube[1]", "@/Crate 2/Lid"], "prefab": "prefab:prefabs/crate"}},
       {"type": "Plain", "fields": {"value": 5}}],
     "children": [
       {"name": "Door", "id": "door", "active": false, "components": [{"type": "Mover"}]},
       {"name": "a/b[c]\\d", "id": "slash", "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}}]},
    {"name": "Cube"},
    {"name": "Cube", "components": [{"type": "Mover", "fields": {"target": "@/Level/a\\/b\\[c]\\\\d"}}]},
    {"prefab": "prefabs/crate", "overrides": {"name": "Crate 2"}}
  ]})");
  // "scenes/dumped" is listed before its file exists; the file is written further down, just
  // before index 1 is loaded.
  Build({"scenes/main", "scenes/dumped"});
  scenes().LoadSceneNow(0);
  const Json first = Dump();

  // References come out as paths and prefab names.
  const Json& fields = first["objects"][0]["components"][0]["fields"];
  // The file said "@door", but an id serves only within its own file, so the dump spells out the
  // path instead.
  EXPECT_EQ(fields["target"], "@/Level/Door");
  EXPECT_EQ(fields["anchor"], "@/Level/a\\/b\\[c]\\\\d");
  // Cube[1] is the second of the two cubes, counted from 0. Names that occur once among their
  // siblings carry no index.
  EXPECT_EQ(fields["targets"], Json::parse(R"(["@/Level/Door", null, "@/Cube[1]", "@/Crate 2/Lid"])"));
  EXPECT_EQ(fields["prefab"], "prefab:prefabs/crate");
  // This is the second Cube: its path went in escaped and must come out with the same escapes.
  EXPECT_EQ(first["objects"][2]["components"][0]["fields"]["target"], "@/Level/a\\/b\\[c]\\\\d");
  // The prefab file says "@/Crate/Lid". The copy's reference leads to its own lid, so the path
  // shows the overridden root name.
  EXPECT_EQ(first["objects"][3]["components"][0]["fields"]["target"], "@/Crate 2/Lid");

  WriteJson("scenes/dumped.json", first);
  scenes().LoadSceneNow(1);
  // The reload finds by path what the first load found by id, and must still end in the same
  // scene.
  ExpectSameDump(Dump(), first);
}

// The door and its knob tell the two active flags apart: the knob's own flag is on, but the
// inactive door above it turns activeInHierarchy off.
TEST_F(SceneFileTest, OutlineListsEveryObjectWithPathFlagsPlaceAndTypes) {
  Write("scenes/main.json", R"({"objects": [
    {"name": "Level", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Mover"}, {"type": "Plain"}],
     "children": [{"name": "Door", "active": false, "transform": {"position": [0, 0, 5]},
                   "children": [{"name": "Knob"}]}]},
    {"name": "Cube"}
  ]})");
  Build({"scenes/main"});
  scenes().LoadSceneNow(0);
  const Json outline = OutlineScenes(engine);
  ASSERT_EQ(outline["scenes"].size(), 2u) << "the level and the persistent scene";
  EXPECT_EQ(outline["scenes"][0]["name"], "main");
  EXPECT_EQ(outline["scenes"][0]["buildIndex"], 0);
  EXPECT_EQ(outline["scenes"][1]["name"], "DontDestroyOnLoad");
  // Positions are in world space: the door sits at [0, 0, 5] under a parent at [1, 2, 3], which
  // gives [1, 2, 8], and the knob adds nothing to that. A parent comes before its children, and
  // Cube follows the whole Level tree.
  const Json want = Json::parse(R"([
    {"path": "Level", "name": "Level", "activeSelf": true, "activeInHierarchy": true,
     "position": [1, 2, 3], "components": ["Mover", "Plain"]},
    {"path": "Level/Door", "name": "Door", "activeSelf": false, "activeInHierarchy": false,
     "position": [1, 2, 8], "components": []},
    {"path": "Level/Door/Knob", "name": "Knob", "activeSelf": true, "activeInHierarchy": false,
     "position": [1, 2, 8], "components": []},
    {"path": "Cube", "name": "Cube", "activeSelf": true, "activeInHierarchy": true,
     "position": [0, 0, 0], "components": []}
  ])");
  ExpectSameDump(outline["scenes"][0]["objects"], want);
}

// Apart from the reference to itself, everything First names stands later in the file, so its
// fields can't be read until all objects exist. The same "@last" yields the object for target and
// its Mover for partner: the type of the field decides.
TEST_F(SceneFileTest, ReferencesMayPointForward) {
  Write("scenes/main.json", R"({"objects": [
    {"name": "First", "components": [{"type": "Mover", "fields": {
       "target": "@last", "partner": "@last", "anchor": "@/Last/Child", "targets": ["@last", "@/First"]}}]},
    {"name": "Middle"},
    {"name": "Last", "id": "last", "components": [{"type": "Mover"}], "children": [{"name": "Child"}]}
  ]})");
  Build({"scenes/main"});
  scenes().LoadSceneNow(0);
  Mover* first = MoverOn("First");
  GameObject* last = FindAnywhere("Last");
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->target.get(), last);
  EXPECT_EQ(first->partner.get(), last->GetComponent<Mover>());
  // Find starts at the object's children, so its path lacks the "Last" with which the file's
  // absolute path begins.
  EXPECT_EQ(first->anchor.get(), last->transform()->Find("Child"));
  ASSERT_EQ(first->targets.size(), 2u);
  EXPECT_EQ(first->targets[0].get(), last);
  EXPECT_EQ(first->targets[1].get(), first->gameObject());
}

// Compares the uses of one prefab side by side: S1 with many overrides, a copy without any, the
// variant Elite, and fields that refer to the template itself.
TEST_F(SceneFileTest, PrefabInstanceTakesItsOverrides) {
  Write("prefabs/soldier.json", R"({
    "name": "Soldier", "transform": {"rotation": [0, 45, 0], "scale": [3, 3, 3]},
    "components": [{"type": "Mover", "fields": {"speed": 1, "target": "@/Soldier/Body"}},
                   {"type": "Recorder", "fields": {"label": "soldier"}},
                   {"type": "Mover", "fields": {"speed": 100}}],
    "children": [{"name": "Body", "components": [{"type": "Mover"}], "children": [{"name": "Gun"}]}]
  })");
  // The variant overrides the first Mover only: its speed goes from 1 to 20, while the second
  // Mover is left alone.
  Write("prefabs/elite.json", R"({"prefab": "prefabs/soldier",
    "overrides": {"name": "Elite", "components": {"Mover": {"fields": {"speed": 20}}}}})");
  // The "target" override is read against the scene file, so "@flag" can name an object that is
  // listed after the instance. In the anchor reference, the path after "#" begins with the name of
  // the template's root.
  Write("scenes/main.json", R"({"objects": [
    {"prefab": "prefabs/soldier", "id": "s1", "overrides": {
       "name": "S1", "active": false, "transform": {"position": [5, 0, 0]},
       "components": {"Mover": {"fields": {"speed": 9, "target": "@flag"}}, "Mover[1]": {"enabled": false}},
       "children": {"Body": {"components": {"Mover": {"enabled": false}}}, "Body/Gun": {"name": "Rifle"}}}},
    {"prefab": "prefabs/soldier"},
    {"prefab": "prefabs/elite"},
    {"name": "Flag", "id": "flag", "components": [{"type": "Mover", "fields": {
       "target": "@s1", "prefab": "prefab:prefabs/soldier", "anchor": "prefab:prefabs/soldier#/Soldier/Body/Gun"}}]}
  ]})");
  Build({"scenes/main"});
  scenes().LoadSceneNow(0);

  GameObject* s1 = FindAnywhere("S1");
  ASSERT_NE(s1, nullptr);
  EXPECT_FALSE(s1->activeSelf());
  EXPECT_EQ(s1->transform()->localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(s1->transform()->localScale(), Vector3(3, 3, 3));  // not overridden: the prefab's
  // Both Movers are needed because the bare key "Mover" means the first and "Mover[1]" the second.
  // The first gets speed 9 and the flag as target; the second is only disabled and keeps its 100.
  auto movers = s1->GetComponents<Mover>();
  ASSERT_EQ(movers.size(), 2u);
  EXPECT_EQ(movers[0]->speed, 9);
  EXPECT_EQ(movers[0]->target.get(), FindAnywhere("Flag"));
  EXPECT_FALSE(movers[1]->enabled());
  EXPECT_EQ(movers[1]->speed, 100);
  EXPECT_FALSE(s1->transform()->Find("Body")->gameObject()->GetComponent<Mover>()->enabled());
  // The override's key "Body/Gun" uses the prefab's name for the object; after the rename the path
  // to it is "Body/Rifle".
  EXPECT_NE(s1->transform()->Find("Body/Rifle"), nullptr);

  // The plain instance refers to its own body, not the template's.
  Mover* plain = MoverOn("Soldier");
  // S1 and Elite carry other names, so "Soldier" can only be the instance without overrides.
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->speed, 1);
  EXPECT_EQ(plain->target.get(), plain->transform()->Find("Body")->gameObject());
  EXPECT_EQ(MoverOn("Elite")->speed, 20);

  // Field references reach the template, which is cached, inactive, in no
  // scene and never awoken.
  GameObject* templ = db().LoadPrefab("prefabs/soldier");
  Mover* flag = MoverOn("Flag");
  // Compared as pointers, so a second template loaded for the field would fail here.
  EXPECT_EQ(flag->prefab.get(), templ);
  // The reference "/Soldier/Body/Gun" includes the root and Find's path does not. The name is
  // still Gun, as S1's rename touched only its own copy.
  EXPECT_EQ(flag->anchor.get(), templ->transform()->Find("Body/Gun"));
  EXPECT_EQ(flag->target.get(), s1);
  EXPECT_EQ(templ->scene(), nullptr);
  EXPECT_FALSE(templ->activeInHierarchy());
  // The template's own flag stays on even though it counts as inactive, so a copy placed in a
  // scene can be active at once.
  EXPECT_TRUE(templ->activeSelf());
  EXPECT_EQ(templ->name(), "Soldier");
  // Still 1, although S1 got 9 and Elite 20: overrides go to the copies and never write through to
  // the template.
  EXPECT_EQ(templ->GetComponent<Mover>()->speed, 1);
  EXPECT_FALSE(templ->GetComponent<Recorder>()->awoken());
  EXPECT_EQ(AssetDatabase::PrefabNameOf(templ), "prefabs/soldier");
  // Awake ran for the two active instances only (S1 is inactive).
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"soldier.Awake", "soldier.OnEnable", "soldier.Awake",
                                                      "soldier.OnEnable"}));
}

// Apple and pear name each other, so reading one asks for the other while the first is still
// unfinished. That inner request has to yield the same apple and not start a second load.
TEST_F(SceneFileTest, DataAssetsAreSharedByNameAndTypeChecked) {
  Write("items/apple.json", R"({"type": "TestItemSO", "fields": {"title": "Apple", "next": "items/pear",
                                "prefab": "prefab:prefabs/crate"}})");
  Write("items/pear.json", R"({"type": "TestItemSO", "fields": {"title": "Pear", "next": "items/apple"}})");
  Write("items/box.json", R"({"type": "OtherSO", "fields": {"size": 4}})");
  Write("prefabs/crate.json", kCrate);
  Write("scenes/main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Mover", "fields": {"item": "items/apple"}}]},
    {"name": "B", "components": [{"type": "Mover", "fields": {"item": "items/apple"}}]}]})");
  Build({"scenes/main"});
  scenes().LoadSceneNow(0);

  // Loaded again by name, this must be the very object that both Movers hold.
  auto apple = db().Load<TestItemSO>("items/apple");
  EXPECT_EQ(MoverOn("A")->item, apple);
  EXPECT_EQ(MoverOn("B")->item, apple);
  EXPECT_EQ(apple->assetName(), "items/apple");
  EXPECT_EQ(apple->next->title, "Pear");
  EXPECT_EQ(apple->next->next, apple);  // a cycle resolves to the same instance
  EXPECT_EQ(apple->prefab.get(), db().LoadPrefab("prefabs/crate"));
  EXPECT_EQ(db().Load<OtherSO>("items/box")->size, 4);
  try {
    // The asset is already in use as a TestItemSO. Asking for it as another type must still throw,
    // not hand back a wrongly typed pointer.
    db().Load<OtherSO>("items/apple");
    FAIL() << "expected a type mismatch";
  } catch (const SceneDataError& e) {
    EXPECT_STREQ(e.what(), "items/apple.json at type: asset \"items/apple\" is a TestItemSO, not a OtherSO");
  }
}

// ---------------------------------------------------------------- bad files

struct BadCase {
  // Becomes part of the test's name, so it must be unique and consist of letters, digits or
  // underscores.
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // besides scenes/bad.json
  // Null means the file isn't written although the build still lists it, which is how MissingFile
  // works.
  const char* scene;
  const char* message;  // what() starts with this
};

// Lets gtest show a failing case by its name; otherwise it would print the parameter as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

// A message names the file that holds the mistake, not the scene that led there: the bad speed in
// prefabs/broken.json is reported against that file, with a path starting at its root object. A
// name that leads nowhere is blamed on the file that used it. Indices count from 0, so objects[2]
// is the third object. In MalformedJson, column 27 is the second comma, the first character that
// doesn't fit. PrefabContainingItself goes from a to b and back to a, and the error comes up in b,
// where the circle closes.
const BadCase kBadCases[] = {
    {"MalformedJson", {}, R"({"objects": [{"name": "A",, }]})",
     "scenes/bad.json: malformed JSON: parse error at line 1, column 27"},
    {"MissingFile", {}, nullptr, "scenes/bad.json: file not found in "},
    {"NotASceneObject", {}, R"([1, 2])", "scenes/bad.json: expected a scene {\"objects\": [...]}, got a list"},
    {"UnknownTopLevelKey", {}, R"({"objects": [], "lights": 2})", "scenes/bad.json at lights: unknown key \"lights\""},
    {"UnknownObjectKey", {}, R"({"objects": [{"name": "A", "colour": 3}]})",
     "scenes/bad.json at objects[0].colour: unknown key \"colour\""},
    {"UnknownComponent", {}, R"({"objects": [{"name": "A"}, {"components": [{"type": "Nope"}]}]})",
     "scenes/bad.json at objects[1].components[0].type: unknown component \"Nope\""},
    {"TransformAsComponent", {}, R"({"objects": [{"components": [{"type": "Transform"}]}]})",
     "scenes/bad.json at objects[0].components[0].type: every object has its transform built in"},
    {"UnknownField", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"sped": 1}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.sped: unknown field \"sped\" of Mover"},
    {"WrongType", {}, R"({"objects": [{}, {}, {"components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
     "scenes/bad.json at objects[2].components[0].fields.speed: expected a number, got a string"},
    {"WrongTypeInARecordList", {},
     R"({"objects": [{"children": [{"components": [{"type": "Mover", "fields": {"route": [{}, {"wait": true}]}}]}]}]})",
     "scenes/bad.json at objects[0].children[0].components[0].fields.route[1].wait: expected a number, got a bool"},
    {"WrongEnumName", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"gait": "Fly"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.gait: unknown enum value \"Fly\""},
    {"WrongRotation", {}, R"({"objects": [{"transform": {"rotation": "up"}}]})",
     "scenes/bad.json at objects[0].transform.rotation: expected a list of 3 numbers, got a string"},
    {"PoseTwice", {}, R"({"objects": [{"position": [0, 0, 0], "transform": {}}]})",
     "scenes/bad.json at objects[0].transform: the pose goes either in \"transform\" or on the object, not both"},
    {"LayerOutOfRange", {}, R"({"objects": [{"layer": 40}]})",
     "scenes/bad.json at objects[0].layer: a layer is between 0 and 31, got 40"},
    {"DisabledPlainComponent", {}, R"({"objects": [{"components": [{"type": "Plain", "enabled": false}]}]})",
     "scenes/bad.json at objects[0].components[0].enabled: Plain is not a behaviour and cannot be disabled"},
    {"DuplicateId", {}, R"({"objects": [{"id": "a"}, {"id": "a"}]})",
     "scenes/bad.json at objects[1].id: duplicate id \"a\""},
    {"DanglingId", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"target": "@nobody"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.target: dangling reference \"@nobody\""},
    {"DanglingPath", {}, R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"targets": ["@/A", "@/A/B"]}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.targets[1]: dangling reference \"@/A/B\""},
    {"ReferenceWithoutTheComponent", {},
     R"({"objects": [{"id": "a", "name": "A"}, {"components": [{"type": "Mover", "fields": {"partner": "@a"}}]}]})",
     "scenes/bad.json at objects[1].components[0].fields.partner: object \"A\" has no component of the referenced "
     "type"},
    {"UnknownPrefabReference", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"prefab": "prefab:gone"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.prefab: unknown prefab \"gone\""},
    {"MissingPrefabInstance", {}, R"({"objects": [{"prefab": "prefabs/none"}]})",
     "scenes/bad.json at objects[0].prefab: prefab \"prefabs/none\" not found"},
    {"BrokenPrefabAfterAGoodOne",
     {{"prefabs/crate.json", kCrate},
      {"prefabs/broken.json", R"({"components": [{"type": "Mover", "fields": {"speed": false}}]})"}},
     R"({"objects": [{"prefab": "prefabs/crate"}, {"prefab": "prefabs/broken"}]})",
     "prefabs/broken.json at components[0].fields.speed: expected a number, got a bool"},
    {"PrefabContainingItself",
     {{"prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b"}]})"},
      {"prefabs/b.json", R"({"prefab": "prefabs/a"})"}},
     R"({"objects": [{"prefab": "prefabs/a"}]})",
     "prefabs/b.json at prefab: prefab \"prefabs/a\" contains an instance of itself"},
    {"OverrideOfAMissingComponent", {{"prefabs/crate.json", kCrate}},
     R"({"objects": [{"prefab": "prefabs/crate", "overrides": {"components": {"Plain": {}}}}]})",
     "scenes/bad.json at objects[0].overrides.components.Plain: no component Plain on \"Crate\""},
    {"OverrideOfAMissingChild", {{"prefabs/crate.json", kCrate}},
     R"({"objects": [{"prefab": "prefabs/crate", "overrides": {"children": {"Lid/Knob": {"name": "x"}}}}]})",
     "scenes/bad.json at objects[0].overrides.children.Lid/Knob: no object \"Lid/Knob\" under \"Crate\""},
    {"WrongTypeInAnOverride", {{"prefabs/crate.json", kCrate}},
     R"({"objects": [{"prefab": "prefabs/crate", "overrides": {"components": {"Mover": {"fields": {"speed": [1]}}}}}]})",
     "scenes/bad.json at objects[0].overrides.components.Mover.fields.speed: expected a number, got a list"},
    {"MissingAsset", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"item": "items/none"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.item: asset \"items/none\" not found"},
    {"UnsafeAssetName", {}, R"({"objects": [{"components": [{"type": "Mover", "fields": {"item": "../secret"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.item: invalid asset name \"../secret\""},
    {"AssetOfAnotherType", {{"items/box.json", R"({"type": "OtherSO"})"}},
     R"({"objects": [{"components": [{"type": "Mover", "fields": {"item": "items/box"}}]}]})",
     "scenes/bad.json at objects[0].components[0].fields.item: asset \"items/box\" is not of the expected type"},
    {"BrokenAsset", {{"items/bad.json", R"({"type": "TestItemSO", "fields": {"price": "cheap"}})"}},
     R"({"objects": [{"components": [{"type": "Mover", "fields": {"item": "items/bad"}}]}]})",
     "items/bad.json at fields.price: expected a number, got a string"},
    {"UnknownAssetType", {{"items/x.json", R"({"type": "Mover"})"}},
     R"({"objects": [{"components": [{"type": "Mover", "fields": {"item": "items/x"}}]}]})",
     "items/x.json at type: unknown asset type \"Mover\""},
};

struct BadSceneFileTest : SceneFixture, ::testing::WithParamInterface<BadCase> {};

// Compares the state before and after a failed load. The mistake must be noticed before the
// running scene is touched, or Keeper would be gone by the time the error is thrown.
TEST_P(BadSceneFileTest, FailsWithFileAndPathAndLeavesNothingBehind) {
  const BadCase& c = GetParam();
  for (auto& [file, text] : c.files) Write(file, text);
  if (c.scene) Write("scenes/bad.json", c.scene);
  Write("scenes/good.json", R"({"objects": [{"name": "Keeper", "components": [{"type": "Recorder"}]}]})");
  Build({"scenes/bad", "scenes/good"});
  // The good scene is index 1 and goes first, so the failing load has something to damage.
  scenes().LoadSceneNow(1);
  GameObject* keeper = engine.Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  // Taken with the good scene loaded, so the counts needn't be zero: only a change matters.
  const std::size_t objects = engine.ObjectCount();
  const std::size_t prefabs = db().cachedPrefabCount();
  const std::size_t assets = db().cachedAssetCount();

  try {
    scenes().LoadSceneNow(0);
    FAIL() << "the load should fail";
  } catch (const SceneDataError& e) {
    // Only the start is compared, because in some cases more text follows, such as the place
    // searched after "file not found in ".
    EXPECT_THAT(e.what(), StartsWith(c.message));
  }
  // A half-built tree left behind by the failed load would show up here as extra objects.
  EXPECT_EQ(engine.ObjectCount(), objects);
  // In BrokenPrefabAfterAGoodOne the crate itself is fine and comes first in the list, yet the
  // cache must not have grown by it once the load has failed.
  EXPECT_EQ(db().cachedPrefabCount(), prefabs);
  EXPECT_EQ(db().cachedAssetCount(), assets);
  EXPECT_EQ(scenes().activeSceneName(), "good");
  // The same pointer shows that Keeper survived and wasn't destroyed and built anew.
  EXPECT_EQ(engine.Find("Keeper"), keeper);
}

// The function supplies the last part of each test's name, as in ".../MalformedJson"; without it
// the cases would only be numbered.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFileTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::scene_test
