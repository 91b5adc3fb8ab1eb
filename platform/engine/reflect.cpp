/*
 * Moves component fields between live objects and JSON using type descriptions held in one
 * registry. A type is registered under a name and a C++ type; loading, dumping, copying and
 * checking then look up its description and run each field's own functions on an untyped owner
 * pointer. Codecs and reference helpers translate single values, reporting bad input through the
 * load context with the path to the field. DumpObject ties the writing side together for a whole
 * object tree.
 */
#include "platform/engine/reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "platform/engine/engine.h"

namespace engine {

const TypeInfo* TypeInfo::base() const {
  if (!baseType) return nullptr;
  const TypeInfo* b = TypeRegistry::Get().Find(*baseType);
  // A type that names itself as its base counts as having none, or the recursive walks below would
  // not end.
  return b == this ? nullptr : b;
}

// Base fields come first, then the type's own. The pointers refer into the registered
// descriptions, so adding fields to a type later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (const TypeInfo* b = base()) out = b->AllFields();
  for (auto& f : fields) out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  // Own fields are searched before the base's, so a redeclared name finds the derived field;
  // WriteFields agrees, as the later entry overwrites the earlier.
  for (auto& f : fields)
    if (f.name == field) return &f;
  const TypeInfo* b = base();
  return b ? b->FindField(field) : nullptr;
}

// Only the keys present in j are read, so the other fields keep their current values. The owner
// must really be an object of this type.
void TypeInfo::ReadFields(void* owner, const Json& j, LoadContext& ctx) const {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = FindField(it.key());
    ctx.Push(it.key());
    // f is used straight after this, so the code depends on Fail not returning.
    if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + name);
    f->read(owner, it.value(), ctx);
    ctx.Pop();
  }
}

Json TypeInfo::WriteFields(const void* owner) const {
  Json out = Json::object();
  for (const FieldInfo* f : AllFields()) out[f->name] = f->write(owner);
  return out;
}

void TypeInfo::CopyFields(const void* from, void* to, const RefRemap& remap) const {
  for (const FieldInfo* f : AllFields()) f->copy(from, to, remap);
}

std::string FieldCheck::Problem() const {
  switch (kind) {
    case Kind::Required: return "is not set";
    case Kind::Positive: return "must be above 0";
    case Kind::AtLeast: return fmt::format("must be at least {}", bound);
    case Kind::NotEmpty: return "is empty";
  }
  return "is not valid";
}

std::vector<FieldViolation> CheckFields(const Component& c) {
  std::vector<FieldViolation> out;
  const TypeInfo* info = TypeRegistry::Get().Of(c);
  if (!info) return out;
  // The untyped pointer holds the address of the Component part, so field functions must cast back
  // from that type first.
  const void* owner = static_cast<const Component*>(&c);
  for (const FieldInfo* f : info->AllFields())
    for (const FieldCheck& check : f->checks)
      if (!check.holds(owner)) out.push_back({f->name, check.Problem()});
  return out;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// Registering the same type again returns the existing entry and ignores the new name, so repeated
// registration is harmless. A name already taken by another type throws.
TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  auto found = byType_.find(type);
  if (found != byType_.end()) return *found->second;
  auto& slot = byName_[name];
  if (slot) throw std::logic_error("type name registered twice: " + name);
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  // byName_ owns the description on the heap and this is a plain pointer to it, so entries must
  // not be dropped from one map alone.
  byType_[type] = slot.get();
  return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid on a polymorphic reference gives the runtime type, so an unregistered subclass yields
// null, not its base's description.
const TypeInfo* TypeRegistry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

namespace detail {

std::string TypeLabel(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a number";
    default: return "something else";
  }
}

void ReadFloats(float* out, int n, const Json& j, LoadContext& ctx) {
  // The length must match exactly; elements are then checked one at a time, so a bad one is found
  // after earlier values were already stored.
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.Fail("expected a list of " + std::to_string(n) + " numbers, got " + TypeLabel(j));
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number()) ctx.Fail("expected a list of numbers");
    out[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
}

GameObject* ReadObjectRef(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected a reference (\"@id\" or \"prefab:name\"), got " + TypeLabel(j));
  const std::string s = j.get<std::string>();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (s.rfind("@", 0) == 0) {
    GameObject* g = ctx.FindObjectById(s.substr(1));
    if (!g) ctx.Fail("dangling reference \"" + s + "\"");
    return g;
  }
  if (s.rfind("prefab:", 0) == 0) {
    GameObject* g = ctx.LoadPrefab(s.substr(7));
    if (!g) ctx.Fail("unknown prefab \"" + s.substr(7) + "\"");
    return g;
  }
  ctx.Fail("expected a reference (\"@id\" or \"prefab:name\"), got \"" + s + "\"");
  return nullptr;
}

// Written so that the scene loader reads them back (platform/scene/scene_file.h):
//   "@/Root/Child"              path from the top-level objects of the object's scene;
//                               a name that several siblings share gets its index among
//                               them ("Cube[2]"); '/', '[' and '\' in names are escaped with '\'
//   "prefab:name"               a prefab's template root (its holder, in no scene, is
//                               named "prefab:name")
//   "prefab:name#/Root/Child"   an object inside a prefab's template
Json WriteObjectRef(const GameObject* g) {
  if (!g) return nullptr;
  std::vector<const GameObject*> chain;
  // Collects from the object up to its topmost ancestor, then reverses, so chain[0] is the top.
  for (const Transform* t = g->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
  std::reverse(chain.begin(), chain.end());
  const GameObject* top = chain.front();
  std::string prefix = "@";
  std::size_t first = 0;
  // A prefab's holder is recognised by being in no scene, having the prefix in its name and having
  // something below it. Two links mean the template root itself; deeper objects get the name, '#',
  // and a path that starts after the holder.
  if (!top->scene() && chain.size() >= 2 && top->name().rfind("prefab:", 0) == 0) {
    if (chain.size() == 2) return top->name();
    prefix = top->name() + "#";
    first = 1;
  }
  std::string path;
  for (std::size_t i = first; i < chain.size(); ++i) {
    // Siblings are the parent's children, the scene's roots for a top object, or the object alone
    // when it has neither.
    std::vector<const GameObject*> siblings;
    if (i > 0) {
      for (Transform* c : chain[i - 1]->transform()->children()) siblings.push_back(c->gameObject());
    } else if (top->scene()) {
      for (GameObject* r : top->scene()->roots()) siblings.push_back(r);
    } else {
      siblings.push_back(top);
    }
    const std::string& name = chain[i]->name();
    int before = 0, same = 0;
    bool seen = false;
    for (const GameObject* s : siblings) {
      if (s->name() != name) continue;
      if (s == chain[i]) seen = true;
      // Counts the same-named siblings ahead of this one, so the index starts at 0: the second of
      // three Cubes becomes "Cube[1]".
      if (!seen) ++before;
      ++same;
    }
    path += '/';
    for (char c : name) {
      // A name such as a/b[1] is written a\/b\[1], so its own characters cannot be taken for a
      // separator or an index.
      if (c == '/' || c == '[' || c == '\\') path += '\\';
      path += c;
    }
    if (same > 1) path += "[" + std::to_string(before) + "]";
  }
  return prefix + path;
}

Object* Remap(const Object* o, const RefRemap& remap) {
  auto it = remap.find(o);
  // Pointers that are not in the map come back unchanged, so a copy keeps its references to
  // objects outside the copied set.
  return it == remap.end() ? const_cast<Object*>(o) : it->second;
}

}  // namespace detail

// Accepts either an object with x, y, z and w or a list of three Euler angles in degrees; Write
// produces the list.
void FieldCodec<Quaternion>::Read(Quaternion& q, const Json& j, LoadContext& ctx) {
  if (j.is_object()) {
    for (const char* k : {"x", "y", "z", "w"})
      if (!j.contains(k) || !j[k].is_number()) ctx.Fail("expected a quaternion with x, y, z and w");
    // The constructor takes w first, unlike the order of the keys. Normalising lets hand-written
    // values be slightly off unit length.
    q = glm::normalize(Quaternion(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()));
    return;
  }
  Vector3 e;
  detail::ReadFloats(&e[0], 3, j, ctx);
  q = EulerToQuaternion(e);
}

Json FieldCodec<Quaternion>::Write(const Quaternion& q) {
  // Rounded to 1e-4 degrees so a dump read back and dumped again is stable.
  Vector3 e = QuaternionToEuler(q);
  auto r = [](float v) {
    double d = std::round(static_cast<double>(v) * 1e4) / 1e4;
    // Rounding can reach the top of the range: 359.99997 becomes 360, which is written as 0.
    return d >= 360.0 ? 0.0 : d;
  };
  return Json::array({r(e.x), r(e.y), r(e.z)});
}

void FieldCodec<Color>::Read(Color& c, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the format and every component must parse. "#ff8000" gives 1, about 0.502
    // and 0, with alpha left at 255, so 1.
    bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3
              : s.size() == 9 ? std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4
                              : false;
    if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    c = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b(, a)]");
  // Starting from ones makes a three-number colour opaque.
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a colour [r, g, b(, a)]");
    v[i] = j[i].get<float>();
  }
  c = Color(v[0], v[1], v[2], v[3]);
}

Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Takes a bare list of keys or an object holding one under "keys". Tangents left out are 0, so [1,
// 5] is a flat key.
void FieldCodec<AnimationCurve>::Read(AnimationCurve& c, const Json& j, LoadContext& ctx) {
  const Json* keys = &j;
  if (j.is_object()) {
    if (!j.contains("keys")) ctx.Fail("expected a curve {\"keys\": [[t, v, in, out], ...]}");
    keys = &j["keys"];
  }
  if (!keys->is_array()) ctx.Fail("expected a curve (a list of keys)");
  std::vector<Keyframe> out;
  for (auto& k : *keys) {
    if (!k.is_array() || k.size() < 2 || k.size() > 4) ctx.Fail("a curve key is [time, value(, in, out)]");
    float f[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_number()) ctx.Fail("a curve key holds numbers");
      f[i] = k[i].get<float>();
    }
    out.push_back({f[0], f[1], f[2], f[3]});
  }
  // Assigned only once every key has been read, so no half-read curve is stored.
  c = AnimationCurve(std::move(out));
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& c) {
  Json a = Json::array();
  for (auto& k : c.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return a;
}

// Writes the local pose, so each child is relative to its parent. Without `recursive` the
// "children" entry is absent, not empty.
Json DumpObject(const GameObject& g, bool recursive) {
  Json out;
  out["name"] = g.name();
  out["tag"] = g.tag();
  out["layer"] = g.layer();
  out["active"] = g.activeSelf();
  auto* t = g.transform();
  out["position"] = FieldCodec<Vector3>::Write(t->localPosition());
  out["rotation"] = FieldCodec<Quaternion>::Write(t->localRotation());
  out["scale"] = FieldCodec<Vector3>::Write(t->localScale());
  Json comps = Json::array();
  for (auto& c : g.components()) {
    // The transform is already covered by position, rotation and scale.
    if (c.get() == t) continue;
    Json cj;
    const TypeInfo* info = TypeRegistry::Get().Of(*c);
    // An unregistered component is still listed by its own type name, but without fields.
    cj["type"] = info ? info->name : std::string(c->TypeName());
    if (info) cj["fields"] = info->WriteFields(c.get());
    // Only behaviours can be switched on and off, so other components get no "enabled" entry.
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
    comps.push_back(std::move(cj));
  }
  out["components"] = std::move(comps);
  if (recursive) {
    Json kids = Json::array();
    for (Transform* c : t->children()) kids.push_back(DumpObject(*c->gameObject(), true));
    out["children"] = std::move(kids);
  }
  return out;
}

}  // namespace engine
