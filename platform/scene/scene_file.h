#pragma once
// Scene and prefab files.
//
// A scene file (named in assets/build.json) lists its root objects:
//
//   {"objects": [ <object>, ... ]}
//
// A prefab file is one <object> (its root). An <object> is either a plain
// object or a prefab instance. A plain object (every key optional):
//
//   {"name": "Door",                 // default "GameObject"
//    "id": "door",                   // for "@door" references within this file
//    "tag": "Untagged", "layer": 0,  // layer 0..31
//    "active": true,
//    "transform": {"position": [x, y, z],
//                  "rotation": [x, y, z],   // Euler degrees, or {"x":..,"y":..,"z":..,"w":..}
//                  "scale": [x, y, z]},
//    "components": [{"type": "Mover", "enabled": true, "fields": {"speed": 2.5}}],
//    "children": [ <object>, ... ]}
//
// "position", "rotation" and "scale" may also sit on the object itself (the
// debug dump writes them so), but not together with "transform". "enabled"
// is for behaviours; "fields" are the component's registered fields
// (reflect.h). The transform is built into every object: it is not a
// component entry.
//
// A prefab instance copies the prefab's template and then applies overrides:
//
//   {"prefab": "prefabs/soldier", "id": "soldier1",
//    "overrides": {
//      "name": "Soldier 1", "tag": "...", "layer": 2, "active": false,
//      "transform": {"position": [1, 0, 2]},         // only the parts given
//      "components": {"Mover": {"enabled": false, "fields": {"speed": 3}},
//                     "Mover[1]": {"fields": {...}}}, // second Mover of the object
//      "children": {"Body/Gun": { <overrides> }}}}    // a descendant, by path
//
// Component overrides pick a component by registered type name (the first
// one, or the n-th with "[n]") on the object; their fields are read like a
// component's, so they may refer to this file's objects. A prefab file may
// itself be an instance of another prefab (a variant).
//
// References in fields:
//   "@door"               the object with that "id" in this file
//   "@/Level/Door"        an object by path from this file's top-level objects;
//   "@/Level/Cube[2]"     the third of several siblings named "Cube"; '/', '['
//                         and '\' inside names are escaped with '\'
//   "prefab:items/gun"    a prefab's template root (its copies come from Instantiate)
//   "prefab:items/gun#/Gun/Barrel"   an object inside a prefab's template
//   null                  no object
// A component reference takes the first component of that type on the object.
// Asset fields name a data asset ("items/gun") or are null.
//
// Loading runs in two passes: every object and component is created first,
// then the fields are read, so references may point forward. A file with
// malformed JSON, an unknown key, component or field, a value of the wrong
// type, or a reference that leads nowhere fails with a SceneDataError such as
//   scenes/level_1.json at objects[2].components[0].fields.speed: expected a number, got a string
// and whatever the load had created is destroyed again: nothing half-loads.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace engine {

class AssetDatabase;

// The debug dump of a whole scene, in the scene file format:
// {"objects": [DumpObject(root), ...]}. Loading it gives the same dump again.
Json DumpScene(const Scene& scene);

// A map of the loaded scenes for scripts: {"scenes": [{"name", "buildIndex",
// "objects": [...]}]}, each scene's objects flat in hierarchy order, each as
// {"path": "Parent/Child", "name", "activeSelf", "activeInHierarchy",
// "position": world [x, y, z], "components": [registered type names, the
// Transform left out]}. A path is the names from the scene's root down,
// joined by "/" as they are (no escaping, no index for a repeated name).
Json OutlineScenes(const Engine& engine);

namespace detail {

// The LoadContext of one file being read.
class FileContext final : public LoadContext {
 public:
  FileContext(AssetDatabase& db, std::string file);

  GameObject* FindObjectById(const std::string& id) override;
  std::shared_ptr<const Asset> LoadAsset(const std::string& name, const std::type_info& type) override;
  GameObject* LoadPrefab(const std::string& name) override;
  [[noreturn]] void Fail(const std::string& message) override;
  void Push(const std::string& segment) override;
  void Pop() override;

  const std::string& file() const { return file_; }
  std::vector<std::string>& path() { return path_; }
  std::string PathText() const;
  void AddId(const std::string& id, GameObject* object);  // fails on a duplicate
  void SetTopLevel(std::vector<GameObject*> objects) { topLevel_ = std::move(objects); }

 private:
  AssetDatabase& db_;
  std::string file_;
  std::vector<std::string> path_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<GameObject*> topLevel_;
};

// Pushes a path segment for the scope (the path is left as it was on a throw,
// which ends the load anyway).
class PathScope {
 public:
  PathScope(LoadContext& ctx, const std::string& segment) : ctx_(ctx) { ctx_.Push(segment); }
  ~PathScope() { ctx_.Pop(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  LoadContext& ctx_;
};

// Builds a scene file's top-level objects (or a prefab file's root) as
// children of `holder`, all or nothing. `onRoot` sees a prefab's root as soon
// as it exists, before any field is read.
std::vector<GameObject*> BuildSceneFile(AssetDatabase& db, const std::string& name, Transform* holder);
GameObject* BuildPrefabFile(AssetDatabase& db, const std::string& name, Transform* holder,
                            const std::function<void(GameObject*)>& onRoot);

// Resolves "/A/B[1]/C" (absolute: the first segment among `topLevel`) or
// "B/C" (relative: the first segment among `from`'s children). Null when
// nothing matches or the path is malformed.
GameObject* ResolveObjectPath(const std::vector<GameObject*>& topLevel, const std::string& path);
GameObject* ResolveRelativePath(const GameObject& from, const std::string& path);

}  // namespace detail
}  // namespace engine
