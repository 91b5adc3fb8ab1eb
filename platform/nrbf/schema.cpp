/*
 * Keeps the set of known classes and answers lookups by name. Add strips library names so that
 * every spelling of a class maps to one key, then Resolve links class members to their
 * descriptions by that key. Find strips its argument before looking it up, while FindCanonical
 * expects that already done.
 */
#include "platform/nrbf/schema.h"

#include <stdexcept>

#include "platform/nrbf/type_name.h"

namespace engine::nrbf {

int ClassSchema::MemberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].name == member) return static_cast<int>(i);
  return -1;
}

const ClassSchema& Schema::Add(std::string name, std::string library, std::vector<MemberSchema> members) {
  ClassSchema cls;
  cls.name = std::move(name);
  cls.library = std::move(library);
  cls.members = std::move(members);
  // All checks finish before classes_ or byName_ changes, so a refused class leaves the schema as
  // it was.
  try {
    cls.canonicalName = StripLibraryNames(cls.name);
    cls.canonicalMemberTypes.clear();
    for (const auto& m : cls.members) {
      if (m.type.kind == MemberType::Kind::Primitive && !IsSupportedPrimitive(m.type.primitive))
        throw std::invalid_argument("member " + m.name + " of " + cls.name + " has an unsupported primitive type");
      // Primitives and strings get an empty entry too, which keeps this list in step with members.
      cls.canonicalMemberTypes.push_back(m.type.kind == MemberType::Kind::Class ? StripLibraryNames(m.type.typeName)
                                                                                : std::string());
    }
  } catch (const FormatError& e) {
    throw std::invalid_argument(e.what());
  }
  if (byName_.count(cls.canonicalName)) throw std::invalid_argument("class described twice: " + cls.name);
  if (!ArrayElementName(cls.canonicalName).empty())
    throw std::invalid_argument("array types are not classes: " + cls.name);
  // Each class has its own heap object, so pointers in byName_ and memberClasses stay valid when
  // classes_ grows.
  classes_.push_back(std::make_unique<ClassSchema>(std::move(cls)));
  const ClassSchema* added = classes_.back().get();
  byName_.emplace(added->canonicalName, added);
  // Classes may name each other in any order: resolve all again.
  for (auto& c : classes_) Resolve(*c);
  return *added;
}

void Schema::Resolve(ClassSchema& cls) const {
  cls.memberClasses.assign(cls.members.size(), nullptr);
  cls.memberIsArray.assign(cls.members.size(), false);
  for (std::size_t i = 0; i < cls.members.size(); ++i) {
    if (cls.members[i].type.kind != MemberType::Kind::Class) continue;
    const std::string& type = cls.canonicalMemberTypes[i];
    // "Demo.Slot[]" yields "Demo.Slot" and marks the member as an array; "Demo.Person" yields
    // nothing and is looked up whole.
    std::string_view element = ArrayElementName(type);
    cls.memberIsArray[i] = !element.empty();
    cls.memberClasses[i] = FindCanonical(element.empty() ? type : std::string(element));
  }
}

const ClassSchema* Schema::Find(std::string_view name) const {
  try {
    return FindCanonical(StripLibraryNames(name));
  } catch (const FormatError&) {
    return nullptr;
  }
}

const ClassSchema* Schema::FindCanonical(const std::string& canonical) const {
  auto it = byName_.find(canonical);
  return it == byName_.end() ? nullptr : it->second;
}

std::string_view ArrayElementName(std::string_view canonicalName) {
  // A bare "[]" has no element, and "X[,]" does not end in "[]", so both give an empty view.
  if (canonicalName.size() < 3 || !canonicalName.ends_with("[]")) return {};
  return canonicalName.substr(0, canonicalName.size() - 2);
}

}  // namespace engine::nrbf
