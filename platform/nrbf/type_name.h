#pragma once
// Type names as the stream writes them: "Namespace.Name", generic types as
// "Name`2[[Arg1, Library],[Arg2, Library]]", nested types joined by '+',
// arrays with a "[]" suffix. Libraries appear only inside generic arguments
// (and, from some writers, after the whole name).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::nrbf {

// The name with every library name removed, at any depth, and generic
// arguments brought to the bracketed form:
//   "List`1[[Pair`2[[System.String, core, Version=4.0.0.0]], game]]"
//   -> "List`1[[Pair`2[[System.String]]]]"
// Throws FormatError for a malformed name (unbalanced brackets, empty names,
// nesting deeper than a fixed limit).
std::string StripLibraryNames(std::string_view name);

// "type, library".
std::string QualifiedName(std::string_view type, std::string_view library);

// "name[[arg1],[arg2]]" from already qualified arguments.
std::string GenericName(std::string_view name, std::initializer_list<std::string> qualifiedArguments);

}  // namespace engine::nrbf
