#pragma once
// Composite formats of the scene's captions: "Level {0}", "{0}/{1}".
#include <string>
#include <string_view>
#include <vector>

namespace garrison::ui {

// `format` with every "{N}" replaced by args[N]; "{{" and "}}" give single
// braces. Anything else, a "{N}" without an argument among it, stays as
// written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);

}  // namespace garrison::ui
