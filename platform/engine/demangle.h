#pragma once
// Readable names of C++ types, for messages: the one place that demangles.
#include <string>
#include <typeinfo>

namespace engine {

// The demangled, qualified name ("garrison::ui::Hud"); the raw name when it
// cannot be demangled.
std::string DemangledName(const std::type_info& type);
// The class name without its namespaces ("Hud" for garrison::ui::Hud; a
// template keeps its arguments: "Box<int>").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
