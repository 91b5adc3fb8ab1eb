#pragma once
// The classes a stream may hold: for each class its name, its library and
// its members in order with their declared types. The reader refuses any
// class or member layout that is not described here; the writer emits the
// names and types exactly as described.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/format.h"

namespace engine::nrbf {

// Whether a non-primitive member may, must or must not hold a record.
enum class Presence { Optional, Required, AlwaysNull };

struct MemberType {
  enum class Kind { Primitive, String, Class };

  Kind kind = Kind::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;
  // Class members: the full type name as written (generic arguments with
  // their libraries, "[]" behind an array type) and the library the type
  // lives in. An empty library means the core library, declared as a system
  // class; otherwise the member is declared as a class of that library.
  std::string typeName;
  std::string library;

  static MemberType Primitive(PrimitiveType t) { return {Kind::Primitive, t, {}, {}}; }
  static MemberType String() { return {Kind::String, PrimitiveType::Null, {}, {}}; }
  static MemberType Class(std::string typeName, std::string library = {}) {
    return {Kind::Class, PrimitiveType::Null, std::move(typeName), std::move(library)};
  }
};

struct MemberSchema {
  std::string name;
  MemberType type;
  Presence presence = Presence::Optional;  // ignored for primitives
};

struct ClassSchema {
  // Full name as written, without a library after it.
  std::string name;
  // Library record name; empty for a class of the core library (written as a
  // system class, with no library record).
  std::string library;
  std::vector<MemberSchema> members;

  // Filled in by Schema::Add.
  std::string canonicalName;
  std::vector<std::string> canonicalMemberTypes;  // per member; empty for primitives and strings
  // Per class member: the class it holds (the element class for an array
  // member), or null when that class is not in the schema.
  std::vector<const ClassSchema*> memberClasses;
  std::vector<bool> memberIsArray;

  int MemberIndex(std::string_view member) const;
};

class Schema {
 public:
  // Registers a class: its full name as written, its library (empty for the
  // core library) and its members in order. Throws std::invalid_argument
  // for a malformed or duplicate name, or an unsupported primitive member.
  const ClassSchema& Add(std::string name, std::string library, std::vector<MemberSchema> members);

  // By any spelling of the name (libraries are stripped first), or null.
  const ClassSchema* Find(std::string_view name) const;
  // By a name already stripped of libraries, or null.
  const ClassSchema* FindCanonical(const std::string& canonical) const;

  // Whether object graphs may hold cycles. Off by default: the reader then
  // refuses any stream whose references loop.
  bool allowCycles = false;

 private:
  void Resolve(ClassSchema& cls) const;

  std::vector<std::unique_ptr<ClassSchema>> classes_;
  std::unordered_map<std::string, const ClassSchema*> byName_;
};

// The element class of an array type name ("X[]" -> "X"), or an empty view
// when the name is not a one-dimensional array type.
std::string_view ArrayElementName(std::string_view canonicalName);

}  // namespace engine::nrbf
