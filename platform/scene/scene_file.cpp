/*
 * Builds live object trees from scene and prefab JSON, and writes a scene back out as JSON. A
 * build reads the document, creates the objects and components under a holder transform, and
 * queues the component fields; the fields are read only once every id and object path of the file
 * can be resolved. One context per file carries the ids, the top-level objects and the current
 * position in the JSON, which error messages quote. The whole build runs inside an engine batch,
 * and a failure destroys what was created before the exception travels on.
 */
#include "platform/scene/scene_file.h"

#include <initializer_list>
#include <utility>

#include "platform/scene/asset_database.h"
#include "platform/scene/instantiate.h"

namespace engine {

// Lists only the root objects, in the {"objects": [...]} shape that BuildScene expects.
Json DumpScene(const Scene& scene) {
  Json objects = Json::array();
  for (const GameObject* root : scene.roots()) objects.push_back(DumpObject(*root));
  return Json{{"objects", std::move(objects)}};
}

namespace detail {
namespace {

// Limits the recursion of BuildEntry and ApplyOverrides, so that very deep input ends in a data
// error and not in an exhausted stack. Depth starts at 0, so depth 100 still passes and 101 fails.
constexpr int kMaxDepth = 100;

// One step of an object path. The index counts from 0 among siblings of the same name only.
struct Segment {
  std::string name;
  int index = 0;
};

// "A/B\/C[2]" -> {A, 0}, {B/C, 2}. False when malformed.
bool ParseSegments(const std::string& path, std::vector<Segment>& out) {
  out.clear();
  Segment seg;
  bool closed = false;  // an index was read: only '/' or the end may follow
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '/') {
      // The exchange also resets the index to 0 for the next segment. An empty segment, as in
      // "A//B", is not malformed; it matches only an object whose name is empty.
      out.push_back(std::exchange(seg, {}));
      closed = false;
      continue;
    }
    if (closed) return false;
    if (c == '\\') {
      // The character after a backslash is taken literally, which is how '/', '[' and the
      // backslash itself get into a name. A backslash at the very end is malformed.
      if (++i >= path.size()) return false;
      seg.name += path[i];
    } else if (c == '[') {
      std::size_t end = path.find(']', i);
      // The distance to ']' is the digit count plus one, so at most 9 digits pass and n stays
      // within 999999999, which fits an int.
      if (end == std::string::npos || end == i + 1 || end - i > 10) return false;
      int n = 0;
      for (std::size_t k = i + 1; k < end; ++k) {
        if (path[k] < '0' || path[k] > '9') return false;
        n = n * 10 + (path[k] - '0');
      }
      seg.index = n;
      i = end;
      closed = true;
    } else {
      seg.name += c;
    }
  }
  out.push_back(std::move(seg));
  return true;
}

// Descends one level per segment. For "Box[1]" among Box, Lamp, Box, Lamp does not advance the
// count, so the second Box is taken. There is no backtracking: "A/B" looks only under the first A
// and gives null if B exists only under a second one.
GameObject* Walk(std::vector<GameObject*> candidates, const std::vector<Segment>& segments) {
  GameObject* found = nullptr;
  for (const Segment& s : segments) {
    found = nullptr;
    int seen = 0;
    for (GameObject* g : candidates)
      if (g->name() == s.name && seen++ == s.index) {
        found = g;
        break;
      }
    if (!found) return nullptr;
    candidates.clear();
    for (Transform* t : found->transform()->children()) candidates.push_back(t->gameObject());
  }
  return found;
}

// Expects a JSON object, so callers check the type first. The offending key is pushed so that the
// error path ends in it; no Pop is needed because Fail throws.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      ctx.Push(it.key());
      ctx.Fail("unknown key \"" + it.key() + "\"");
    }
  }
}

template <class T>
T ReadValue(const Json& j, LoadContext& ctx) {
  T v{};
  FieldCodec<T>::Read(v, j, ctx);
  return v;
}

}  // namespace

// Absolute form: "/A/B" starts at the top-level objects. Null covers both a malformed path and one
// without a match.
GameObject* ResolveObjectPath(const std::vector<GameObject*>& topLevel, const std::string& path) {
  std::vector<Segment> segments;
  if (path.empty() || path.front() != '/' || !ParseSegments(path.substr(1), segments)) return nullptr;
  return Walk(topLevel, segments);
}

// Relative form: "B/C" starts at the children of from, so the name of from itself is not part of
// the path. A leading '/' is refused.
GameObject* ResolveRelativePath(const GameObject& from, const std::string& path) {
  std::vector<Segment> segments;
  if (path.empty() || path.front() == '/' || !ParseSegments(path, segments)) return nullptr;
  std::vector<GameObject*> children;
  for (Transform* t : from.transform()->children()) children.push_back(t->gameObject());
  return Walk(children, segments);
}

// ---------------------------------------------------------------- context

FileContext::FileContext(AssetDatabase& db, std::string file) : db_(db), file_(std::move(file)) {}

// AddId refuses ids that start with '/', so a path and an id cannot be confused. Paths resolve
// only after SetTopLevel, which the builder calls between its two passes.
GameObject* FileContext::FindObjectById(const std::string& id) {
  if (!id.empty() && id.front() == '/') return ResolveObjectPath(topLevel_, id);
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

std::shared_ptr<const Asset> FileContext::LoadAsset(const std::string& name, const std::type_info&) {
  // The field's codec checks the type (and names the mismatch).
  if (!AssetDatabase::IsValidName(name)) Fail("invalid asset name \"" + name + "\"");
  if (!db_.Exists(name)) Fail("asset \"" + name + "\" not found");
  return db_.LoadAsset(name);
}

GameObject* FileContext::LoadPrefab(const std::string& reference) {
  // The part after '#' is an absolute path that begins with the prefab's root: "crate#/Crate/Lid"
  // loads "crate" and returns Lid under the root Crate. Without '#', the whole reference is the
  // name.
  const std::size_t hash = reference.find('#');
  const std::string name = reference.substr(0, hash);
  if (!AssetDatabase::IsValidName(name)) Fail("invalid prefab name \"" + name + "\"");
  if (!db_.Exists(name)) return nullptr;  // "unknown prefab"
  GameObject* root = db_.LoadPrefab(name, false, this);
  if (hash == std::string::npos || !root) return root;
  const std::string inner = reference.substr(hash + 1);
  GameObject* found = ResolveObjectPath({root}, inner);
  if (!found) Fail("no object \"" + inner + "\" in prefab \"" + name + "\"");
  return found;
}

// Never returns. Callers depend on this, since they go straight on to use the value or iterator
// they have just checked.
void FileContext::Fail(const std::string& message) { throw SceneDataError(file_, PathText(), message); }

void FileContext::Push(const std::string& segment) { path_.push_back(segment); }

void FileContext::Pop() {
  if (!path_.empty()) path_.pop_back();
}

// Joins segments with dots, except before an index: "objects", "[0]", "children", "[2]", "name"
// gives "objects[0].children[2].name".
std::string FileContext::PathText() const {
  std::string out;
  for (const std::string& s : path_) {
    if (!out.empty() && (s.empty() || s.front() != '[')) out += '.';
    out += s;
  }
  return out;
}

// The ids belong to one file's context, so two files may use the same id without a clash.
void FileContext::AddId(const std::string& id, GameObject* object) {
  if (id.empty() || id.front() == '/') Fail("an id must be a non-empty name that does not start with '/'");
  if (!ids_.emplace(id, object).second) Fail("duplicate id \"" + id + "\"");
}

// ---------------------------------------------------------------- builder

// Pass one creates every object and component (and copies prefab
// templates); pass two reads the fields.
class FileBuilder {
 public:
  FileBuilder(AssetDatabase& db, const std::string& file, Transform* holder)
      : db_(db), engine_(db.engine_), ctx_(db, file), holder_(holder), file_(std::make_shared<const std::string>(file)) {}

  std::vector<GameObject*> BuildScene(const Json& doc) {
    std::vector<GameObject*> top;
    AllOrNothing([&] {
      if (!doc.is_object()) ctx_.Fail("expected a scene {\"objects\": [...]}, got " + TypeLabel(doc));
      CheckKeys(doc, {"objects"}, ctx_);
      auto objects = doc.find("objects");
      if (objects == doc.end()) ctx_.Fail("missing \"objects\"");
      {
        PathScope p(ctx_, "objects");
        if (!objects->is_array()) ctx_.Fail("expected a list of objects, got " + TypeLabel(*objects));
        for (std::size_t i = 0; i < objects->size(); ++i) {
          PathScope pi(ctx_, Index(i));
          top.push_back(BuildEntry((*objects)[i], holder_, 0));
        }
      }
      // Must come before ReadFields: the fields may refer to objects by path, including ones that
      // stand later in the file.
      ctx_.SetTopLevel(top);
      ReadFields();
    });
    return top;
  }

  GameObject* BuildPrefab(const Json& doc, const std::function<void(GameObject*)>& onRoot) {
    GameObject* root = nullptr;
    AllOrNothing([&] {
      root = BuildEntry(doc, holder_, 0);
      ctx_.SetTopLevel({root});
      // The callback sees the complete tree, but the fields given in this file have not been read
      // yet.
      if (onRoot) onRoot(root);
      ReadFields();
    });
    return root;
  }

 private:
  // Field data put off until the second pass. The pointer leads into the parsed document, which
  // must therefore outlive the builder's work; the path is a copy, because the context has moved
  // on by the time it is needed.
  struct PendingFields {
    Component* target;
    const TypeInfo* info;
    const Json* fields;
    std::vector<std::string> path;
  };

  static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

  template <class F>
  void AllOrNothing(F&& body) {
    // With the batch open no creation hook runs during the build, and closing it with an empty
    // root list wakes nothing: the objects are handed over asleep.
    engine_.BeginBatch();
    try {
      body();
    } catch (...) {
      // Runs before the batch is closed. Only top-level objects are recorded, as their descendants
      // go with them, and the Ref test skips one that is already gone.
      for (auto& g : created_)
        if (g) engine_.DestroyImmediate(g.get());
      engine_.EndBatch({});
      throw;
    }
    engine_.EndBatch({});
  }

  GameObject* NewObject(const std::string& name, Transform* parent) {
    GameObject* g = engine_.CreateObject(name, engine_.persistentScene());
    // Having the holder as parent is what marks an object as top-level. It is recorded at once, so
    // that an error in the rest of its entry still removes it.
    if (parent == holder_) created_.emplace_back(g);
    g->transform()->SetParent(parent, false);
    return g;
  }

  GameObject* BuildEntry(const Json& j, Transform* parent, int depth) {
    if (depth > kMaxDepth) ctx_.Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!j.is_object()) ctx_.Fail("expected an object, got " + TypeLabel(j));
    // Must precede the key check below, which would reject "prefab" as unknown.
    if (j.contains("prefab")) return BuildInstance(j, parent, depth);
    CheckKeys(j,
              {"name", "id", "tag", "layer", "active", "transform", "position", "rotation", "scale", "components",
               "children"},
              ctx_);
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      PathScope p(ctx_, "name");
      name = ReadValue<std::string>(*it, ctx_);
    }
    GameObject* g = NewObject(name, parent);
    ReadId(j, g);
    ReadHeader(g, j, false);
    if (auto it = j.find("components"); it != j.end()) ReadComponents(g, *it);
    if (auto it = j.find("children"); it != j.end()) {
      PathScope p(ctx_, "children");
      if (!it->is_array()) ctx_.Fail("expected a list of objects, got " + TypeLabel(*it));
      for (std::size_t i = 0; i < it->size(); ++i) {
        PathScope pi(ctx_, Index(i));
        BuildEntry((*it)[i], g->transform(), depth + 1);
      }
    }
    return g;
  }

  GameObject* BuildInstance(const Json& j, Transform* parent, int depth) {
    // Anything else beside "prefab" is an error: a new name or pose for the instance belongs in
    // "overrides".
    CheckKeys(j, {"prefab", "id", "overrides"}, ctx_);
    std::string name;
    GameObject* original = nullptr;
    {
      PathScope p(ctx_, "prefab");
      const Json& pj = j["prefab"];
      if (!pj.is_string()) ctx_.Fail("expected a prefab name, got " + TypeLabel(pj));
      name = pj.get<std::string>();
      if (!AssetDatabase::IsValidName(name)) ctx_.Fail("invalid prefab name \"" + name + "\"");
      if (!db_.Exists(name)) ctx_.Fail("prefab \"" + name + "\" not found");
      original = db_.LoadPrefab(name, true, &ctx_);
    }
    RefRemap map;
    // CopyTrees needs an open batch, which AllOrNothing provides. The copy arrives with the
    // prefab's own field values, and overriding fields are read over them in the second pass.
    GameObject* g = CopyTrees(engine_, {original}, parent, nullptr, map).front();
    // The copy did not come from NewObject, so it has to be recorded for undoing here.
    if (parent == holder_) created_.emplace_back(g);
    ReadId(j, g);
    if (auto it = j.find("overrides"); it != j.end()) {
      PathScope p(ctx_, "overrides");
      // Carries on from the depth of the entry, so overrides and nested children share one limit.
      ApplyOverrides(g, *it, depth);
    }
    return g;
  }

  void ReadId(const Json& j, GameObject* g) {
    auto it = j.find("id");
    if (it == j.end()) return;
    PathScope p(ctx_, "id");
    if (!it->is_string()) ctx_.Fail("expected an id string, got " + TypeLabel(*it));
    ctx_.AddId(it->get<std::string>(), g);
  }

  // tag, layer, active, the pose (and the name, for overrides).
  void ReadHeader(GameObject* g, const Json& j, bool withName) {
    // BuildEntry passes false because it has already used the name to create the object.
    if (auto it = j.find("name"); withName && it != j.end()) {
      PathScope p(ctx_, "name");
      g->SetName(ReadValue<std::string>(*it, ctx_));
    }
    if (auto it = j.find("tag"); it != j.end()) {
      PathScope p(ctx_, "tag");
      g->SetTag(ReadValue<std::string>(*it, ctx_));
    }
    if (auto it = j.find("layer"); it != j.end()) {
      PathScope p(ctx_, "layer");
      const int layer = ReadValue<int>(*it, ctx_);
      if (layer < 0 || layer > 31) ctx_.Fail("a layer is between 0 and 31, got " + std::to_string(layer));
      g->SetLayer(layer);
    }
    if (auto it = j.find("active"); it != j.end()) {
      PathScope p(ctx_, "active");
      g->SetActive(ReadValue<bool>(*it, ctx_));
    }
    // A single flat key next to "transform" is enough to fail, even if the two set different parts
    // of the pose.
    const bool flat = j.contains("position") || j.contains("rotation") || j.contains("scale");
    if (auto it = j.find("transform"); it != j.end()) {
      PathScope p(ctx_, "transform");
      if (flat) ctx_.Fail("the pose goes either in \"transform\" or on the object, not both");
      if (!it->is_object()) ctx_.Fail("expected an object, got " + TypeLabel(*it));
      CheckKeys(*it, {"position", "rotation", "scale"}, ctx_);
      ReadPose(g->transform(), *it);
    } else {
      ReadPose(g->transform(), j);
    }
  }

  // A missing key leaves that part of the pose alone, so an override of "position" keeps the
  // prefab's rotation and scale.
  void ReadPose(Transform* t, const Json& j) {
    if (auto it = j.find("position"); it != j.end()) {
      PathScope p(ctx_, "position");
      t->SetLocalPosition(ReadValue<Vector3>(*it, ctx_));
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      PathScope p(ctx_, "rotation");
      Quaternion q(1, 0, 0, 0);
      FieldCodec<Quaternion>::Read(q, *it, ctx_);
      t->SetLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      PathScope p(ctx_, "scale");
      t->SetLocalScale(ReadValue<Vector3>(*it, ctx_));
    }
  }

  void ReadComponents(GameObject* g, const Json& list) {
    PathScope p(ctx_, "components");
    if (!list.is_array()) ctx_.Fail("expected a list of components, got " + TypeLabel(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      PathScope pi(ctx_, Index(i));
      const Json& c = list[i];
      if (!c.is_object()) ctx_.Fail("expected a component {\"type\": ..., \"fields\": {...}}, got " + TypeLabel(c));
      CheckKeys(c, {"type", "enabled", "fields"}, ctx_);
      auto typeIt = c.find("type");
      if (typeIt == c.end()) ctx_.Fail("missing \"type\"");
      const TypeInfo* info = nullptr;
      {
        PathScope pt(ctx_, "type");
        if (!typeIt->is_string()) ctx_.Fail("expected a component type name, got " + TypeLabel(*typeIt));
        const std::string type = typeIt->get<std::string>();
        if (type == "Transform") ctx_.Fail("every object has its transform built in: use the object's \"transform\"");
        info = TypeRegistry::Get().Find(type);
        // The registry may also know types that are not components, so a name that is found can
        // still be refused.
        if (!info || !info->isComponent) ctx_.Fail("unknown component \"" + type + "\"");
        if (!info->createComponent)
          ctx_.Fail("component " + type + " cannot be created (abstract or without a default constructor)");
      }
      Component* component = g->AttachComponent(info->createComponent(), false);
      ReadEnabledAndFields(component, info, c);
    }
  }

  // {"enabled": bool, "fields": {...}} of a component entry or override.
  void ReadEnabledAndFields(Component* c, const TypeInfo* info, const Json& j) {
    // The file that last gave the component its data is the one its field
    // checks name.
    c->SetDataFile(file_);
    if (auto it = j.find("enabled"); it != j.end()) {
      PathScope p(ctx_, "enabled");
      const bool on = ReadValue<bool>(*it, ctx_);
      // A component that is not a behaviour has no enabled flag: true is accepted and changes
      // nothing, while false is an error.
      if (auto* b = dynamic_cast<Behaviour*>(c))
        b->SetEnabled(on);
      else if (!on)
        ctx_.Fail(info->name + " is not a behaviour and cannot be disabled");
    }
    if (auto it = j.find("fields"); it != j.end()) {
      PathScope p(ctx_, "fields");
      if (!it->is_object()) ctx_.Fail("expected an object of fields, got " + TypeLabel(*it));
      // The path is saved with "fields" already on it, for example
      // "objects[0].components[1].fields", so a later error points at the right place.
      pending_.push_back({c, info, &*it, ctx_.path()});
    }
  }

  void ApplyOverrides(GameObject* g, const Json& o, int depth) {
    if (depth > kMaxDepth) ctx_.Fail("overrides nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!o.is_object()) ctx_.Fail("expected an object of overrides, got " + TypeLabel(o));
    CheckKeys(o, {"name", "tag", "layer", "active", "transform", "position", "rotation", "scale", "components", "children"},
              ctx_);
    ReadHeader(g, o, true);
    if (auto it = o.find("components"); it != o.end()) {
      PathScope p(ctx_, "components");
      if (!it->is_object()) ctx_.Fail("expected an object keyed by component type, got " + TypeLabel(*it));
      for (auto c = it->begin(); c != it->end(); ++c) {
        PathScope pc(ctx_, c.key());
        Component* target = FindComponent(*g, c.key());
        // Overrides only change components that the prefab already has; they cannot add one.
        if (!target) ctx_.Fail("no component " + c.key() + " on \"" + g->name() + "\"");
        if (!c->is_object()) ctx_.Fail("expected {\"enabled\": ..., \"fields\": {...}}, got " + TypeLabel(*c));
        CheckKeys(*c, {"enabled", "fields"}, ctx_);
        ReadEnabledAndFields(target, TypeRegistry::Get().Of(*target), *c);
      }
    }
    if (auto it = o.find("children"); it != o.end()) {
      PathScope p(ctx_, "children");
      if (!it->is_object()) ctx_.Fail("expected an object keyed by child path, got " + TypeLabel(*it));
      for (auto c = it->begin(); c != it->end(); ++c) {
        PathScope pc(ctx_, c.key());
        // Looked up by the current names, so a child renamed by an earlier entry no longer answers
        // to its old path. A key such as "B/C" reaches a deeper object but counts as one level of
        // depth.
        GameObject* child = ResolveRelativePath(*g, c.key());
        if (!child) ctx_.Fail("no object \"" + c.key() + "\" under \"" + g->name() + "\"");
        ApplyOverrides(child, *c, depth + 1);
      }
    }
  }

  // "Mover" (the first) or "Mover[1]" (the second) by registered type name.
  static Component* FindComponent(const GameObject& g, const std::string& key) {
    std::string type = key;
    int index = 0;
    if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
      type = key.substr(0, open);
      // For "Mover[1]" the bracket is at 5 and the size is 8, which leaves 8 - 5 - 2 = 1 digit.
      // The limit of 6 digits keeps stoi in range, and a malformed index gives null like a missing
      // component.
      const std::string digits = key.substr(open + 1, key.size() - open - 2);
      if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
      index = std::stoi(digits);
    }
    for (const auto& c : g.components()) {
      const TypeInfo* info = TypeRegistry::Get().Of(*c);
      // The index drops only on a type match: for "Mover[1]" the first Mover lowers it to 0 and
      // the second is returned. Components of unregistered types are passed over.
      if (info && info->name == type && index-- == 0) return c.get();
    }
    return nullptr;
  }

  void ReadFields() {
    for (const PendingFields& p : pending_) {
      // Replaces the whole path, since the scopes that built it closed during the first pass.
      ctx_.path() = p.path;
      p.info->ReadFields(p.target, *p.fields, ctx_);
    }
    ctx_.path().clear();
  }

  AssetDatabase& db_;
  Engine& engine_;
  FileContext ctx_;
  Transform* holder_;
  std::vector<Ref<GameObject>> created_;  // top-level objects, for undoing
  std::vector<PendingFields> pending_;
  std::shared_ptr<const std::string> file_;
};

std::vector<GameObject*> BuildSceneFile(AssetDatabase& db, const std::string& name, Transform* holder) {
  const std::string file = name + ".json";
  // Commit is reached only if the build succeeds; an exception destroys the scope uncommitted. The
  // document is declared before the builder and so outlives the queued pointers into it.
  LoadScope scope(db);
  const Json doc = db.ReadJson(file);
  FileBuilder builder(db, file, holder);
  auto top = builder.BuildScene(doc);
  scope.Commit();
  return top;
}

GameObject* BuildPrefabFile(AssetDatabase& db, const std::string& name, Transform* holder,
                            const std::function<void(GameObject*)>& onRoot) {
  const std::string file = name + ".json";
  // Same order as in BuildSceneFile: the scope opens before the file is read and is committed
  // last, so a throwing onRoot also leaves it uncommitted.
  LoadScope scope(db);
  const Json doc = db.ReadJson(file);
  FileBuilder builder(db, file, holder);
  GameObject* root = builder.BuildPrefab(doc, onRoot);
  scope.Commit();
  return root;
}

}  // namespace detail
}  // namespace engine
