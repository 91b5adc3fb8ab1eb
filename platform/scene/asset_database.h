#pragma once
// Assets on disk: the asset root folder, data assets by name, prefab
// templates by name and the build list. One per engine:
// `engine.Service<AssetDatabase>()`.
//
// Names are paths under the root without ".json" ("items/gun",
// "prefabs/soldier"); names with "..", a leading "/", a backslash or a '#'
// are refused. A data asset file reads {"type": "ItemSO", "fields": {...}}
// (the type registered with GARRISON_REGISTER_ASSET); each name gives one
// shared instance for as long as the database keeps its cache, so assets
// compare by identity. A prefab file holds one object (see scene_file.h);
// its template tree lives under an inactive holder that belongs to no scene,
// so the template is never awoken, never found by scene lookups, and is only
// ever copied (engine::Instantiate).
//
// Loading is all or nothing: a file that fails throws SceneDataError naming
// the file and the JSON path, and every asset, prefab and object that the
// failed load brought in is dropped again.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace engine {

namespace detail {
class FileContext;
class FileBuilder;
class LoadScope;
// A holder for template trees: active flag off, in no scene, owned by the caller.
std::unique_ptr<GameObject> MakeHolder(const std::string& name);
// Destroys the holder's children at once (they were never awoken: no hooks).
void DestroyHeldObjects(Engine& engine, GameObject& holder);
}  // namespace detail

class AssetDatabase {
 public:
  explicit AssetDatabase(Engine& engine);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The environment variable GARRISON_ASSETS, else the build's assets folder.
  static std::string DefaultRoot();
  const std::string& root() const { return root_; }
  // Switches folders. Drops every cached asset, prefab template and the build list.
  void SetRoot(std::string root);
  // Drops the caches (prefab templates are destroyed; references to them read null).
  void Clear();
  // Assets may refer to each other in cycles; when the database goes (with
  // its engine) it resets the registered fields of every asset it loaded, so
  // such cycles are freed. Keep no asset beyond the engine's life.

  static bool IsValidName(const std::string& name);
  // True when <root>/<name>.json is a file.
  bool Exists(const std::string& name) const;
  // Parses <root>/<file> (file with its extension). A missing or malformed
  // file throws SceneDataError naming `file`.
  Json ReadJson(const std::string& file) const;

  // A data asset by name (cached). Throws SceneDataError.
  std::shared_ptr<const Asset> LoadAsset(const std::string& name);
  // Typed: also throws SceneDataError when the asset is not a T.
  template <class T>
  AssetRef<T> Load(const std::string& name) {
    auto a = LoadAsset(name);
    auto t = std::dynamic_pointer_cast<const T>(a);
    if (!t) throw SceneDataError(name + ".json", "type", TypeMismatch(*a, typeid(T)));
    return t;
  }
  static std::string TypeMismatch(const Asset& asset, const std::type_info& expected);

  // The template root of a prefab (cached). Throws SceneDataError.
  GameObject* LoadPrefab(const std::string& name);
  // The prefab name when `object` is a template root, else "".
  static std::string PrefabNameOf(const GameObject* object);

  // Scene names by build index, from <root>/build.json:
  // {"scenes": ["scenes/boot", "scenes/level_1"]}. Read once per root;
  // a missing or bad file throws SceneDataError (every time it is asked).
  const std::vector<std::string>& buildScenes();

  std::size_t cachedAssetCount() const { return assets_.size(); }
  std::size_t cachedPrefabCount() const { return prefabs_.size(); }

 private:
  friend class detail::FileContext;
  friend class detail::FileBuilder;
  friend class detail::LoadScope;

  struct PrefabEntry {
    std::unique_ptr<GameObject> holder;
    Ref<GameObject> root;
    bool loading = false;
  };
  struct Added {
    bool prefab;
    std::string name;
  };

  // forInstance: a prefab placed inside itself (directly or through others)
  // fails; a plain reference to a prefab being loaded gets its root.
  GameObject* LoadPrefab(const std::string& name, bool forInstance, detail::FileContext* from);
  void Evict(const Added& a);

  Engine& engine_;
  std::string root_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
  std::vector<std::shared_ptr<Asset>> retired_;  // dropped by Clear, freed with the database
  std::unordered_map<std::string, PrefabEntry> prefabs_;
  // What the loads under way added, oldest first (dropped again on failure).
  std::vector<Added> added_;
  int loadDepth_ = 0;
  bool buildRead_ = false;
  std::vector<std::string> buildScenes_;
  std::optional<SceneDataError> buildError_;
};

namespace detail {

// One load under way (nested loads nest). A load that ends without Commit()
// drops every asset and prefab it added, nested loads' included.
class LoadScope {
 public:
  explicit LoadScope(AssetDatabase& db) : db_(db), start_(db.added_.size()) { ++db_.loadDepth_; }
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;
  void Commit() { committed_ = true; }

 private:
  AssetDatabase& db_;
  std::size_t start_;
  bool committed_ = false;
};

}  // namespace detail
}  // namespace engine
