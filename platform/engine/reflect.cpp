#include "platform/engine/reflect.h"

#include <cstdio>

namespace engine {

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (auto& f : fields) out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return base ? base->FindField(field) : nullptr;
}

void TypeInfo::ReadFields(void* owner, const Json& j, LoadContext& ctx) const {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = FindField(it.key());
    ctx.Push(it.key());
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

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  auto found = byType_.find(type);
  if (found != byType_.end()) return *found->second;
  auto& slot = byName_[name];
  if (slot) throw std::logic_error("type name registered twice: " + name);
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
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

Json WriteObjectRef(const GameObject* g) {
  if (!g) return nullptr;
  return "@" + g->name() + "#" + std::to_string(g->InstanceId());
}

Object* Remap(const Object* o, const RefRemap& remap) {
  auto it = remap.find(o);
  return it == remap.end() ? const_cast<Object*>(o) : it->second;
}

}  // namespace detail

void FieldCodec<Quaternion>::Read(Quaternion& q, const Json& j, LoadContext& ctx) {
  if (j.is_object()) {
    for (const char* k : {"x", "y", "z", "w"})
      if (!j.contains(k) || !j[k].is_number()) ctx.Fail("expected a quaternion with x, y, z and w");
    q = glm::normalize(Quaternion(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()));
    return;
  }
  Vector3 e;
  detail::ReadFloats(&e[0], 3, j, ctx);
  q = EulerToQuaternion(e);
}

Json FieldCodec<Quaternion>::Write(const Quaternion& q) {
  Vector3 e = QuaternionToEuler(q);
  return Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Read(Color& c, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3
              : s.size() == 9 ? std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4
                              : false;
    if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    c = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b(, a)]");
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a colour [r, g, b(, a)]");
    v[i] = j[i].get<float>();
  }
  c = Color(v[0], v[1], v[2], v[3]);
}

Json FieldCodec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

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
  c = AnimationCurve(std::move(out));
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& c) {
  Json a = Json::array();
  for (auto& k : c.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return a;
}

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
    if (c.get() == t) continue;
    Json cj;
    const TypeInfo* info = TypeRegistry::Get().Of(*c);
    cj["type"] = info ? info->name : std::string(c->TypeName());
    if (info) cj["fields"] = info->WriteFields(c.get());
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
