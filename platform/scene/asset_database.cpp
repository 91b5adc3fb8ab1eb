/*
 * Turns names into data assets, prefab templates and the build list by reading JSON under one root
 * folder. LoadAsset and LoadPrefab check the name, look in their cache, open a LoadScope, put an
 * entry in the cache and only then read the contents. Loads set off by that reading share the
 * added_ list, so a failing outer load also evicts what its finished inner loads brought in. Clear
 * retires assets instead of freeing them, and the destructor blanks cached and retired assets
 * alike to break reference cycles.
 */
#include "platform/scene/asset_database.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/scene/scene_file.h"

#ifndef GARRISON_ASSETS_DIR
#define GARRISON_ASSETS_DIR "assets"
#endif

namespace engine {
namespace detail {

std::unique_ptr<GameObject> MakeHolder(const std::string& name) {
  auto holder = std::make_unique<GameObject>();
  holder->SetName(name);
  holder->AttachComponent(std::make_unique<Transform>(), false);
  holder->SetActive(false);
  return holder;
}

// Collects the children as references before destroying any, so the walk does not depend on a
// child list that changes under it. The null test skips a child that went away with an earlier
// one.
void DestroyHeldObjects(Engine& engine, GameObject& holder) {
  std::vector<Ref<GameObject>> held;
  for (Transform* t : holder.transform()->children()) held.emplace_back(t->gameObject());
  for (auto& g : held)
    if (g) engine.DestroyImmediate(g.get());
}

LoadScope::~LoadScope() {
  --db_.loadDepth_;
  if (!committed_) {
    // Undoes newest first, back to the list's length when this scope opened. If an outer load adds
    // A (start 0) and an inner one adds B (start 1) and commits, a failure of the outer load
    // evicts B, then A.
    while (db_.added_.size() > start_) {
      auto a = std::move(db_.added_.back());
      db_.added_.pop_back();
      db_.Evict(a);
    }
  }
  // An inner scope leaves its entries listed even after Commit, since the outer load may still
  // fail. Only the end of the outermost load forgets them.
  if (db_.loadDepth_ == 0) db_.added_.clear();
}

}  // namespace detail

AssetDatabase::AssetDatabase(Engine& engine) : engine_(engine), root_(DefaultRoot()) {}

// Services go after every object, so the templates are already gone: only the
// holders (which own nothing but their transform) are left to free.
AssetDatabase::~AssetDatabase() {
  for (auto& [name, asset] : assets_) retired_.push_back(asset);
  // Copies a fresh object's fields over each asset, which lets go of the assets it refers to. Two
  // assets that hold each other would otherwise keep their shared counts above zero for good.
  for (auto& asset : retired_) {
    const Asset& held = *asset;
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(held)));
    if (!info || !info->createAsset) continue;
    const std::shared_ptr<Asset> blank = info->createAsset();
    info->CopyFields(blank.get(), asset.get(), {});
  }
}

// A variable that is set but empty counts as not set.
std::string AssetDatabase::DefaultRoot() {
  if (const char* env = std::getenv("GARRISON_ASSETS"); env && *env) return env;
  return GARRISON_ASSETS_DIR;
}

void AssetDatabase::SetRoot(std::string root) {
  // Comes first because it throws during a load, which then leaves the root unchanged.
  Clear();
  root_ = std::move(root);
}

void AssetDatabase::Clear() {
  // A load under way holds a reference into prefabs_ and positions in added_, and clearing would
  // pull the entries from under it.
  if (loadDepth_ > 0) throw std::logic_error("AssetDatabase: cannot clear while a load is under way");
  for (auto& [name, entry] : prefabs_)
    if (entry.holder) detail::DestroyHeldObjects(engine_, *entry.holder);
  prefabs_.clear();
  // Callers may still hold these assets, and the destructor needs them to break their cycles, so
  // they move to retired_.
  for (auto& [name, asset] : assets_) retired_.push_back(asset);
  assets_.clear();
  buildRead_ = false;
  buildScenes_.clear();
  buildError_.reset();
}

bool AssetDatabase::IsValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find_first_of("\\#") != std::string::npos) return false;
  std::size_t start = 0;
  // Checks one part per turn. For "items/gun" the first slash is at 5, giving "items"; start
  // becomes 6, "gun" has no slash after it and the loop ends. "a//b" fails on its empty middle
  // part.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool AssetDatabase::Exists(const std::string& name) const {
  // With an error code, a file system error reads as "does not exist" instead of throwing.
  std::error_code ec;
  return IsValidName(name) && std::filesystem::is_regular_file(std::filesystem::path(root_) / (name + ".json"), ec);
}

Json AssetDatabase::ReadJson(const std::string& file) const {
  const std::filesystem::path path = std::filesystem::path(root_) / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SceneDataError(file, "", "file not found in " + root_);
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw SceneDataError(file, "", "cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // Cuts the library's "[json.exception...] " tag off the front, leaving only the readable text
    // with its position.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    throw SceneDataError(file, "", "malformed JSON: " + what);
  }
}

std::shared_ptr<const Asset> AssetDatabase::LoadAsset(const std::string& name) {
  const std::string file = name + ".json";
  if (!IsValidName(name)) throw SceneDataError(file, "", "invalid asset name \"" + name + "\"");
  // Also finds an asset whose fields are still being read. That is how a cycle closes: the inner
  // reference gets the unfinished object, which is filled in by the time the outer load returns.
  if (auto it = assets_.find(name); it != assets_.end()) return it->second;

  detail::LoadScope scope(*this);
  const Json doc = ReadJson(file);
  detail::FileContext ctx(*this, file);
  if (!doc.is_object())
    ctx.Fail("expected an asset {\"type\": ..., \"fields\": {...}}, got " + detail::TypeLabel(doc));
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") {
      // Needs no matching pop, because Fail does not return.
      ctx.Push(it.key());
      ctx.Fail("unknown key \"" + it.key() + "\"");
    }
  auto typeIt = doc.find("type");
  if (typeIt == doc.end()) ctx.Fail("missing \"type\"");
  const TypeInfo* info = nullptr;
  {
    detail::PathScope p(ctx, "type");
    if (!typeIt->is_string()) ctx.Fail("expected an asset type name, got " + detail::TypeLabel(*typeIt));
    const std::string type = typeIt->get<std::string>();
    info = TypeRegistry::Get().Find(type);
    if (!info || !info->isAsset) ctx.Fail("unknown asset type \"" + type + "\"");
    if (!info->createAsset) ctx.Fail("asset type " + type + " cannot be created (it is abstract)");
  }
  std::shared_ptr<Asset> asset = info->createAsset();
  asset->assetName_ = name;
  // Cached before its fields are read, so assets may refer to each other in a cycle.
  assets_[name] = asset;
  added_.push_back({false, name});
  // "fields" may be left out; the asset then keeps the values its type starts with.
  if (auto fields = doc.find("fields"); fields != doc.end()) {
    detail::PathScope p(ctx, "fields");
    if (!fields->is_object()) ctx.Fail("expected an object of fields, got " + detail::TypeLabel(*fields));
    info->ReadFields(asset.get(), *fields, ctx);
  }
  scope.Commit();
  return asset;
}

std::string AssetDatabase::TypeMismatch(const Asset& asset, const std::type_info& expected) {
  const TypeInfo* want = TypeRegistry::Get().Find(std::type_index(expected));
  const char* have = asset.TypeName();
  return "asset \"" + asset.assetName() + "\" is a " + (have && *have ? have : "?") + ", not a " +
         (want ? want->name : std::string(expected.name()));
}

GameObject* AssetDatabase::LoadPrefab(const std::string& name) { return LoadPrefab(name, false, nullptr); }

GameObject* AssetDatabase::LoadPrefab(const std::string& name, bool forInstance, detail::FileContext* from) {
  const std::string file = name + ".json";
  if (!IsValidName(name)) throw SceneDataError(file, "", "invalid prefab name \"" + name + "\"");
  if (auto it = prefabs_.find(name); it != prefabs_.end()) {
    PrefabEntry& e = it->second;
    if (e.loading) {
      // An instance would copy a half-built tree, so it is refused. A plain reference only needs
      // the root, once the builder has handed it over. With `from` given, the error points at the
      // place that asked.
      if (forInstance || !e.root) {
        const std::string why = "prefab \"" + name + "\" contains an instance of itself";
        if (from) from->Fail(why);
        throw SceneDataError(file, "", why);
      }
      return e.root.get();
    }
    if (e.root) return e.root.get();
    prefabs_.erase(it);  // somebody destroyed the template: read it again
  }

  detail::LoadScope scope(*this);
  // Nested loads may add prefabs meanwhile; growth of an unordered_map does not move its elements.
  PrefabEntry& entry = prefabs_[name];  // stays valid: nothing erases it before the scope ends
  entry.loading = true;
  entry.holder = detail::MakeHolder("prefab:" + name);
  added_.push_back({true, name});
  GameObject* root =
      detail::BuildPrefabFile(*this, name, entry.holder->transform(), [&entry](GameObject* r) { entry.root = r; });
  entry.loading = false;
  scope.Commit();
  return root;
}

// Recognises a template root by its parent: a top-level object in no scene whose name starts with
// the 7 characters "prefab:". A holder named "prefab:prefabs/crate" gives "prefabs/crate". Deeper
// objects of a template give "", as their parent has a parent itself.
std::string AssetDatabase::PrefabNameOf(const GameObject* object) {
  if (!object || !object->transform()->parent()) return "";
  const GameObject* holder = object->transform()->parent()->gameObject();
  if (holder->transform()->parent() || holder->scene() || holder->name().rfind("prefab:", 0) != 0) return "";
  return holder->name().substr(7);
}

void AssetDatabase::Evict(const Added& a) {
  if (!a.prefab) {
    assets_.erase(a.name);
    return;
  }
  auto it = prefabs_.find(a.name);
  if (it == prefabs_.end()) return;
  // The template goes through the engine first; erasing the entry then frees the empty holder.
  if (it->second.holder) detail::DestroyHeldObjects(engine_, *it->second.holder);
  prefabs_.erase(it);
}

const std::vector<std::string>& AssetDatabase::buildScenes() {
  if (!buildRead_) {
    // Set before reading, so a failed read is not tried again: the error is logged once, stored,
    // and thrown on each call until Clear.
    buildRead_ = true;
    const std::string file = "build.json";
    try {
      const Json doc = ReadJson(file);
      detail::FileContext ctx(*this, file);
      if (!doc.is_object()) ctx.Fail("expected {\"scenes\": [...]}, got " + detail::TypeLabel(doc));
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes") {
          ctx.Push(it.key());
          ctx.Fail("unknown key \"" + it.key() + "\"");
        }
      auto scenes = doc.find("scenes");
      if (scenes == doc.end()) ctx.Fail("missing \"scenes\"");
      detail::PathScope p(ctx, "scenes");
      if (!scenes->is_array()) ctx.Fail("expected a list of scene names, got " + detail::TypeLabel(*scenes));
      std::vector<std::string> names;
      for (std::size_t i = 0; i < scenes->size(); ++i) {
        detail::PathScope pi(ctx, "[" + std::to_string(i) + "]");
        const Json& s = (*scenes)[i];
        if (!s.is_string()) ctx.Fail("expected a scene name, got " + detail::TypeLabel(s));
        if (!IsValidName(s.get<std::string>())) ctx.Fail("invalid scene name \"" + s.get<std::string>() + "\"");
        names.push_back(s.get<std::string>());
      }
      // Filled only when the whole list has passed, so a bad entry leaves no partial list. The
      // order in the file gives the build indices.
      buildScenes_ = std::move(names);
    } catch (const SceneDataError& e) {
      buildError_ = e;
      Log::Error(std::string("Build list unreadable: ") + e.what());
    }
  }
  if (buildError_) throw *buildError_;
  return buildScenes_;
}

}  // namespace engine
