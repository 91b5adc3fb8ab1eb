#pragma once
// The field registry: each component, asset and record type declares its
// serialised fields once. Scene loading, Instantiate (deep copy with
// reference remapping) and the debug dump are all driven from it.
//
//   class Storage : public engine::Behaviour {
//    public:
//     static void Reflect(engine::TypeBuilder<Storage>& t) {
//       t.Field("capacity", &Storage::capacity_).Positive()
//        .Field("item", &Storage::item_).Required();
//     }
//     GARRISON_TYPE_NAME(Storage)
//    private:
//     int capacity_ = 10;
//     engine::AssetRef<ItemSO> item_;
//   };
//   GARRISON_REGISTER_COMPONENT(Storage);          // in storage.cpp
//
// Field kinds: numbers, bool, strings, vectors, quaternions (Euler degrees in
// JSON), colours, enums (EnumNames<E> specialisation), curves, asset
// references (AssetRef<T>), object and component references (Ref<T>), plain
// records with their own Reflect, and std::vector of any of these.
//
// Component fields may declare checks after their Field: Required() (a
// reference is set), Positive() (a number > 0), AtLeast(n) (a number >= n),
// NotEmpty() (a string or list has elements). A component built from scene or
// prefab data whose checks fail is reported when it wakes and gets no hooks;
// see platform/README.md (Lifecycle).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/curve.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

using Json = nlohmann::json;

// ---------------------------------------------------------------- assets

// Base of data assets loaded from assets/ by name ("items/gun"). One instance
// per name for the run, so assets compare by identity.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& assetName() const { return assetName_; }
  virtual const char* TypeName() const { return ""; }

 private:
  friend class AssetDatabase;
  std::string assetName_;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

// A load error: message plus the JSON path where it happened.
class SceneDataError : public std::runtime_error {
 public:
  SceneDataError(const std::string& file, const std::string& path, const std::string& what)
      : std::runtime_error(file + (path.empty() ? "" : " at " + path) + ": " + what),
        file_(file),
        path_(path),
        reason_(what) {}
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

// What field readers need from the loader (implemented in platform/scene).
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // An object of the file being loaded by its id ("@id" in JSON), or null.
  virtual GameObject* FindObjectById(const std::string& id) = 0;
  // An asset by name, checked against the expected type.
  virtual std::shared_ptr<const Asset> LoadAsset(const std::string& name, const std::type_info& type) = 0;
  // A prefab's template object by name ("prefab:name" in JSON).
  virtual GameObject* LoadPrefab(const std::string& name) = 0;
  // Throws a SceneDataError at the current JSON path.
  [[noreturn]] virtual void Fail(const std::string& message) = 0;
  // JSON path bookkeeping for messages.
  virtual void Push(const std::string& segment) = 0;
  virtual void Pop() = 0;
};

// Original-to-copy map used while instantiating. References to objects inside
// the copied tree go to their copies; references outside stay.
using RefRemap = std::unordered_map<const Object*, Object*>;

// ---------------------------------------------------------------- enums

template <class E>
struct EnumNames;  // specialise: static const std::vector<std::pair<const char*, E>>& Get();

#define GARRISON_ENUM_NAMES(E, ...)                                     \
  template <>                                                           \
  struct engine::EnumNames<E> {                                         \
    static const std::vector<std::pair<const char*, E>>& Get() {        \
      static const std::vector<std::pair<const char*, E>> v{__VA_ARGS__}; \
      return v;                                                         \
    }                                                                   \
  }

// ---------------------------------------------------------------- codecs

template <class T, class = void>
struct FieldCodec;  // read / write / copy for one value type

namespace detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(&T::Reflect)>> : std::true_type {};
template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::Get())>> : std::true_type {};
std::string TypeLabel(const Json& j);
}  // namespace detail

// A declared check on a component's field (TypeBuilder's Required, Positive,
// AtLeast, NotEmpty). `owner` is as for FieldInfo's functions.
struct FieldCheck {
  enum class Kind { Required, Positive, AtLeast, NotEmpty };
  Kind kind = Kind::Required;
  double bound = 0;  // AtLeast's n
  std::function<bool(const void* owner)> holds;
  // Sets the field to a value that breaks the check (for tests).
  std::function<void(void* owner)> violate;
  // "is not set", "must be above 0", "must be at least 2", "is empty".
  std::string Problem() const;
};

// One registered field. The `owner` of its functions is a Component* (as
// void*) for components, an Asset* for assets, the record itself for records.
struct FieldInfo {
  std::string name;
  std::string kind;  // for dumps and messages ("float", "Ref<Transform>", ...)
  std::function<void(void* owner, const Json&, LoadContext&)> read;
  std::function<Json(const void* owner)> write;
  std::function<void(const void* from, void* to, const RefRemap&)> copy;
  std::vector<FieldCheck> checks;
};

// A broken declared check of a component: the field and what is wrong with it.
struct FieldViolation {
  std::string field;
  std::string problem;  // FieldCheck::Problem()
  std::string Text() const { return field + " " + problem; }  // "item is not set"
};

// A registered type: components, assets and plain records.
class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isAsset = false;
  // The registered base type whose fields come first (looked up when used,
  // so registration order across files does not matter).
  std::optional<std::type_index> baseType;
  const TypeInfo* base() const;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::shared_ptr<Asset>()> createAsset;
  std::vector<FieldInfo> fields;  // own fields; base fields come first in AllFields

  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& field) const;
  // Reads an object of fields; unknown names fail with their path.
  void ReadFields(void* owner, const Json& j, LoadContext& ctx) const;
  Json WriteFields(const void* owner) const;
  void CopyFields(const void* from, void* to, const RefRemap& remap) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeInfo& Add(const std::string& name, std::type_index type);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a live component (its most derived registered type).
  const TypeInfo* Of(const Component& c) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
template <class M>
struct IsRequirable : std::false_type {};
template <class U>
struct IsRequirable<Ref<U>> : std::true_type {};
template <class U>
struct IsRequirable<std::shared_ptr<const U>> : std::true_type {};
template <class M>
struct IsSized : std::false_type {};
template <>
struct IsSized<std::string> : std::true_type {};
template <class U>
struct IsSized<std::vector<U>> : std::true_type {};
template <class M>
inline constexpr bool kIsNumber = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
}  // namespace detail

template <class T>
class TypeBuilder;

// What TypeBuilder::Field returns: the builder, plus the checks that apply to
// the field just declared. Each check returns this again, so declarations go
// on chaining:
//   t.Field("capacity", &Storage::capacity_).Positive()
//    .Field("item", &Storage::item_).Required();
// Checks are for component fields; they run when the component wakes (see
// platform/README.md, Lifecycle).
template <class T, class M>
class FieldDecl {
 public:
  FieldDecl(TypeBuilder<T>& builder, M T::*member, std::size_t index)
      : builder_(builder), member_(member), index_(index) {}

  // A Ref<T> (object, component or prefab reference) or AssetRef<T> is set.
  FieldDecl& Required() {
    static_assert(detail::IsRequirable<M>::value, "Required() is for Ref<T> and AssetRef<T> fields");
    M T::*m = member_;
    return Add(FieldCheck::Kind::Required, 0, [m](const T& o) { return static_cast<bool>(o.*m); },
               [m](T& o) { o.*m = M{}; });
  }
  // A number above 0.
  FieldDecl& Positive() {
    static_assert(detail::kIsNumber<M>, "Positive() is for number fields");
    M T::*m = member_;
    return Add(FieldCheck::Kind::Positive, 0, [m](const T& o) { return o.*m > M(0); }, [m](T& o) { o.*m = M(0); });
  }
  // A number of at least n.
  FieldDecl& AtLeast(double n) {
    static_assert(detail::kIsNumber<M>, "AtLeast() is for number fields");
    M T::*m = member_;
    return Add(FieldCheck::Kind::AtLeast, n, [m, n](const T& o) { return static_cast<double>(o.*m) >= n; },
               [m, n](T& o) { o.*m = static_cast<M>(n - 1); });
  }
  // A string or list that is not empty.
  FieldDecl& NotEmpty() {
    static_assert(detail::IsSized<M>::value, "NotEmpty() is for string and std::vector fields");
    M T::*m = member_;
    return Add(FieldCheck::Kind::NotEmpty, 0, [m](const T& o) { return !(o.*m).empty(); },
               [m](T& o) { (o.*m).clear(); });
  }

  // The builder's own declarations, so a chain can go on.
  template <class M2>
  FieldDecl<T, M2> Field(const std::string& name, M2 T::*member) {
    return builder_.Field(name, member);
  }
  template <class B>
  TypeBuilder<T>& Base() {
    return builder_.template Base<B>();
  }
  TypeInfo& info() { return builder_.info(); }
  operator TypeBuilder<T>&() { return builder_; }

 private:
  template <class Holds, class Violate>
  FieldDecl& Add(FieldCheck::Kind kind, double bound, Holds holds, Violate violate) {
    static_assert(std::is_base_of_v<Component, T>, "field checks are for component fields");
    FieldCheck c;
    c.kind = kind;
    c.bound = bound;
    c.holds = [holds](const void* owner) { return holds(*TypeBuilder<T>::Self(owner)); };
    c.violate = [violate](void* owner) { violate(*TypeBuilder<T>::Self(owner)); };
    builder_.info().fields[index_].checks.push_back(std::move(c));
    return *this;
  }

  TypeBuilder<T>& builder_;
  M T::*member_;
  std::size_t index_;  // of the field in the type's own fields
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  FieldDecl<T, M> Field(const std::string& name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<M>::Kind();
    f.read = [member](void* owner, const Json& j, LoadContext& ctx) {
      FieldCodec<M>::Read(Self(owner)->*member, j, ctx);
    };
    f.write = [member](const void* owner) { return FieldCodec<M>::Write(Self(owner)->*member); };
    f.copy = [member](const void* from, void* to, const RefRemap& remap) {
      FieldCodec<M>::Copy(Self(from)->*member, Self(to)->*member, remap);
    };
    info_.fields.push_back(std::move(f));
    return FieldDecl<T, M>(*this, member, info_.fields.size() - 1);
  }

  // Fields of a registered base type come first.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = std::type_index(typeid(B));
    return *this;
  }

  TypeInfo& info() { return info_; }

  // The owner pointer handed to field functions is a Component* for
  // components and an Asset* for assets (so classes with several bases
  // convert correctly), and the record itself for plain records.
  static T* Self(void* owner) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(static_cast<Component*>(owner));
    else if constexpr (std::is_base_of_v<Asset, T>)
      return static_cast<T*>(static_cast<Asset*>(owner));
    else
      return static_cast<T*>(owner);
  }
  static const T* Self(const void* owner) { return Self(const_cast<void*>(owner)); }

 private:
  TypeInfo& info_;
};

// Registration helpers (call from a static initialiser in the type's .cpp).
template <class T>
const TypeInfo& RegisterComponent(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto& info = TypeRegistry::Get().Add(name, typeid(T));
  info.isComponent = true;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  if constexpr (detail::HasReflect<T>::value) {
    TypeBuilder<T> b(info);
    T::Reflect(b);
  }
  return info;
}

template <class T>
const TypeInfo& RegisterAsset(const std::string& name) {
  static_assert(std::is_base_of_v<Asset, T>);
  auto& info = TypeRegistry::Get().Add(name, typeid(T));
  info.isAsset = true;
  if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
  if constexpr (detail::HasReflect<T>::value) {
    TypeBuilder<T> b(info);
    T::Reflect(b);
  }
  return info;
}

template <class T>
const TypeInfo& RegisterRecord(const std::string& name) {
  auto& info = TypeRegistry::Get().Add(name, typeid(T));
  TypeBuilder<T> b(info);
  T::Reflect(b);
  return info;
}

// Declares TypeName() for a component or asset class.
#define GARRISON_TYPE_NAME(T) \
  const char* TypeName() const override { return #T; }

#define GARRISON_CONCAT_INNER(a, b) a##b
#define GARRISON_CONCAT(a, b) GARRISON_CONCAT_INNER(a, b)
// Registers at static initialisation (the build links every module whole).
#define GARRISON_REGISTER_COMPONENT(T) \
  [[maybe_unused]] static const ::engine::TypeInfo& GARRISON_CONCAT(kRegistered_, __LINE__) = ::engine::RegisterComponent<T>(#T)
#define GARRISON_REGISTER_ASSET(T) \
  [[maybe_unused]] static const ::engine::TypeInfo& GARRISON_CONCAT(kRegistered_, __LINE__) = ::engine::RegisterAsset<T>(#T)
#define GARRISON_REGISTER_RECORD(T) \
  [[maybe_unused]] static const ::engine::TypeInfo& GARRISON_CONCAT(kRegistered_, __LINE__) = ::engine::RegisterRecord<T>(#T)

// ---------------------------------------------------------------- codec implementations

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* Kind() { return std::is_floating_point_v<T> ? "float" : "int"; }
  static void Read(T& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + detail::TypeLabel(j));
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer() && !j.is_number_unsigned()) {
        double d = j.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) ctx.Fail("expected an integer");
      }
      double d = j.get<double>();
      if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d > static_cast<double>(std::numeric_limits<T>::max()))
        ctx.Fail("integer out of range");
      v = static_cast<T>(j.get<long long>());
    } else {
      v = j.get<T>();
    }
  }
  static Json Write(const T& v) { return v; }
  static void Copy(const T& from, T& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> {
  static const char* Kind() { return "bool"; }
  static void Read(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + detail::TypeLabel(j));
    v = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
  static void Copy(const bool& from, bool& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static const char* Kind() { return "text"; }
  static void Read(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + detail::TypeLabel(j));
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
  static void Copy(const std::string& from, std::string& to, const RefRemap&) { to = from; }
};

namespace detail {
void ReadFloats(float* out, int n, const Json& j, LoadContext& ctx);
}

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* Kind() { return N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4"; }
  static void Read(V& v, const Json& j, LoadContext& ctx) { detail::ReadFloats(&v[0], N, j, ctx); }
  static Json Write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Copy(const V& from, V& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<Quaternion> {
  static const char* Kind() { return "rotation"; }
  // Euler degrees [x, y, z], or a quaternion {"x":..,"y":..,"z":..,"w":..}.
  static void Read(Quaternion& q, const Json& j, LoadContext& ctx);
  static Json Write(const Quaternion& q);
  static void Copy(const Quaternion& from, Quaternion& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<Color> {
  static const char* Kind() { return "colour"; }
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(Color& c, const Json& j, LoadContext& ctx);
  static Json Write(const Color& c);
  static void Copy(const Color& from, Color& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<AnimationCurve> {
  static const char* Kind() { return "curve"; }
  // [[time, value, inTangent, outTangent], ...] or {"keys": [...]}.
  static void Read(AnimationCurve& c, const Json& j, LoadContext& ctx);
  static Json Write(const AnimationCurve& c);
  static void Copy(const AnimationCurve& from, AnimationCurve& to, const RefRemap&) { to = from; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* Kind() { return "enum"; }
  static void Read(E& v, const Json& j, LoadContext& ctx) {
    if constexpr (detail::HasEnumNames<E>::value) {
      if (j.is_string()) {
        for (auto& [n, e] : EnumNames<E>::Get())
          if (j.get<std::string>() == n) {
            v = e;
            return;
          }
        ctx.Fail("unknown enum value \"" + j.get<std::string>() + "\"");
      }
    }
    if (!j.is_number_integer()) ctx.Fail(std::string("expected an enum name or number, got ") + detail::TypeLabel(j));
    v = static_cast<E>(j.get<long long>());
  }
  static Json Write(const E& v) {
    if constexpr (detail::HasEnumNames<E>::value) {
      for (auto& [n, e] : EnumNames<E>::Get())
        if (e == v) return n;
    }
    return static_cast<long long>(v);
  }
  static void Copy(const E& from, E& to, const RefRemap&) { to = from; }
};

// Asset references: "name" (path under assets/ without extension) or null.
template <class T>
struct FieldCodec<std::shared_ptr<const T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static const char* Kind() { return "asset"; }
  static void Read(std::shared_ptr<const T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an asset name, got ") + detail::TypeLabel(j));
    auto a = ctx.LoadAsset(j.get<std::string>(), typeid(T));
    v = std::dynamic_pointer_cast<const T>(a);
    if (!v) ctx.Fail("asset \"" + j.get<std::string>() + "\" is not of the expected type");
  }
  static Json Write(const std::shared_ptr<const T>& v) { return v ? Json(v->assetName()) : Json(nullptr); }
  static void Copy(const std::shared_ptr<const T>& from, std::shared_ptr<const T>& to, const RefRemap&) { to = from; }
};

namespace detail {
// Resolves "@id" (an object of this file) or "prefab:name" to an object.
GameObject* ReadObjectRef(const Json& j, LoadContext& ctx);
Json WriteObjectRef(const GameObject* g);
Object* Remap(const Object* o, const RefRemap& remap);
}  // namespace detail

// Object and component references: "@id", "prefab:name" or null. A component
// reference takes the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* Kind() { return "reference"; }
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    GameObject* g = detail::ReadObjectRef(j, ctx);
    if (!g) {
      v.Reset();
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      v = Ref<T>(g);
    } else {
      T* c = g->GetComponent<T>();
      if (!c) ctx.Fail("object \"" + g->name() + "\" has no component of the referenced type");
      v = Ref<T>(c);
    }
  }
  static Json Write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, GameObject>)
      return detail::WriteObjectRef(v.get());
    else
      return detail::WriteObjectRef(v ? v->gameObject() : nullptr);
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) {
    T* p = from.get();
    to = Ref<T>(p ? static_cast<T*>(detail::Remap(p, remap)) : nullptr);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string KindName() { return std::string("list of ") + FieldCodec<T>::Kind(); }
  static const char* Kind() {
    static const std::string k = KindName();
    return k.c_str();
  }
  static void Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(std::string("expected a list, got ") + detail::TypeLabel(j));
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.Push("[" + std::to_string(i) + "]");
      FieldCodec<T>::Read(out[i], j[i], ctx);
      ctx.Pop();
    }
    v = std::move(out);
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const RefRemap& remap) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], remap);
  }
};

// Plain records with a static Reflect(TypeBuilder<T>&), nested as JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::HasReflect<T>::value && !std::is_base_of_v<Component, T> &&
                                      !std::is_base_of_v<Asset, T>>> {
  static const TypeInfo& Info() {
    static const TypeInfo* info = [] {
      if (auto* existing = TypeRegistry::Get().Find<T>()) return existing;
      return &RegisterRecord<T>(typeid(T).name());
    }();
    return *info;
  }
  static const char* Kind() { return "record"; }
  static void Read(T& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object, got ") + detail::TypeLabel(j));
    Info().ReadFields(&v, j, ctx);
  }
  static Json Write(const T& v) { return Info().WriteFields(&v); }
  static void Copy(const T& from, T& to, const RefRemap& remap) {
    to = from;
    Info().CopyFields(&from, &to, remap);
  }
};

// The declared checks of a component's registered type (base types first)
// that its fields break now, in declaration order.
std::vector<FieldViolation> CheckFields(const Component& c);

// Debug dump of a live object tree (fields through the registry).
Json DumpObject(const GameObject& g, bool recursive = true);

}  // namespace engine
