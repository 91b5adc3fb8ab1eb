/*
 * Expands numbered placeholders in one pass from left to right; inserted arguments are not scanned
 * again, so braces inside them stay as they are.
 */
#include "game/ui/text_format.h"

namespace garrison::ui {

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t end = i + 1;
      std::size_t index = 0;
      // Reads at most four digits, so the index cannot overflow; a fifth digit fails the closing
      // brace test and the text stays as written.
      while (end < format.size() && format[end] >= '0' && format[end] <= '9' && end - i <= 4)
        index = index * 10 + static_cast<std::size_t>(format[end++] - '0');
      if (end > i + 1 && end < format.size() && format[end] == '}' && index < args.size()) {
        out += args[index];
        i = end;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace garrison::ui
