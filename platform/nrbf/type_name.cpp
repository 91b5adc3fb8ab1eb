/*
 * Rewrites a type name without its libraries in one left-to-right pass, and builds names in the
 * form that pass accepts. The parser methods share the cursor pos_: each consumes its own piece of
 * the text and returns the cleaned copy. ParseType reads a name, its arguments and its array
 * suffixes, and ParseArguments calls it again for each argument. Malformed text ends in a
 * FormatError.
 */
#include "platform/nrbf/type_name.h"

#include "platform/nrbf/format.h"

namespace engine::nrbf {
namespace {

// The outermost type has depth 0, so arguments may nest 32 levels below it. This bounds the
// recursion.
constexpr int kMaxNameDepth = 32;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

class NameParser {
 public:
  explicit NameParser(std::string_view text) : text_(text) {}

  std::string ParseWhole() {
    std::string out = ParseType(0);
    SkipSpaces();
    // Some writers name the library after the whole type; it carries no
    // meaning for us.
    if (!AtEnd() && Peek() == ',') {
      ++pos_;
      SkipLibrary();
    }
    // Catches what the grammar left over, such as the "]" in "A]" or the "B" in "A[]B".
    if (!AtEnd()) Fail("unexpected character");
    return out;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw FormatError("malformed type name (" + std::string(what) + " at " + std::to_string(pos_) +
                      "): " + std::string(text_.substr(0, 200)));
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', which matches no delimiter, so callers can look ahead without a
  // bounds check.
  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void SkipSpaces() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
  }

  std::string ParseType(int depth) {
    if (depth > kMaxNameDepth) Fail("nesting too deep");
    SkipSpaces();
    std::string out = ParseSimpleName();
    // Generic arguments: '[' followed by anything but an array suffix.
    if (Peek() == '[' && Peek(1) != ']' && Peek(1) != ',' && Peek(1) != '*') out += ParseArguments(depth);
    while (Peek() == '[') out += ParseArraySuffix();
    SkipSpaces();
    return out;
  }

  std::string ParseSimpleName() {
    std::string out;
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == '[' || c == ']' || c == ',') break;
      // The backslash and the character after it are copied together, so an escaped bracket or
      // comma does not end the name.
      if (c == '\\') {
        if (pos_ + 1 >= text_.size()) Fail("dangling escape");
        out += c;
        out += text_[pos_ + 1];
        pos_ += 2;
        continue;
      }
      out += c;
      ++pos_;
    }
    while (!out.empty() && IsSpace(out.back())) out.pop_back();
    if (out.empty()) Fail("empty name");
    return out;
  }

  std::string ParseArguments(int depth) {
    ++pos_;  // '['
    std::string out = "[";
    for (bool first = true;; first = false) {
      SkipSpaces();
      // After a comma another argument must follow: "A[[B],]" fails in ParseSimpleName with an
      // empty name.
      if (!first) out += ',';
      if (Peek() == '[') {
        ++pos_;
        out += '[';
        out += ParseType(depth + 1);
        if (Peek() == ',') {
          ++pos_;
          SkipLibrary();
        }
        // SkipLibrary stops on the closing bracket without consuming it, so this check also covers
        // arguments with a library.
        if (Peek() != ']') Fail("expected ']' after a generic argument");
        ++pos_;
        out += ']';
      } else {
        // An argument without brackets carries no library.
        out += '[';
        // Here a comma separates arguments: "D`2[X,Y]" becomes "D`2[[X],[Y]]", with Y a second
        // type and not a library.
        out += ParseType(depth + 1);
        out += ']';
      }
      SkipSpaces();
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == ']') {
        ++pos_;
        break;
      }
      Fail("expected ',' or ']' in generic arguments");
    }
    out += ']';
    return out;
  }

  std::string ParseArraySuffix() {
    std::string out = "[";
    ++pos_;
    if (Peek() == '*') {
      out += '*';
      ++pos_;
    } else {
      // Commas give the rank and are kept, so "X[,]" and "X[]" remain different names.
      while (Peek() == ',') {
        out += ',';
        ++pos_;
      }
    }
    if (Peek() != ']') Fail("malformed array suffix");
    ++pos_;
    out += ']';
    return out;
  }

  // A library name runs to the closing bracket of its argument (or to the
  // end of the text at the top level) and holds no brackets itself.
  void SkipLibrary() {
    std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] != ']') {
      if (text_[pos_] == '[') Fail("bracket inside a library name");
      ++pos_;
    }
    std::string_view lib = text_.substr(start, pos_ - start);
    while (!lib.empty() && IsSpace(lib.front())) lib.remove_prefix(1);
    if (lib.empty()) Fail("empty library name");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string StripLibraryNames(std::string_view name) { return NameParser(name).ParseWhole(); }

std::string QualifiedName(std::string_view type, std::string_view library) {
  std::string out(type);
  out += ", ";
  out += library;
  return out;
}

// Arguments are copied unchecked. An empty list gives "name[]", which the parser reads as an array
// type.
std::string GenericName(std::string_view name, std::initializer_list<std::string> qualifiedArguments) {
  std::string out(name);
  out += '[';
  bool first = true;
  for (const auto& a : qualifiedArguments) {
    if (!first) out += ',';
    first = false;
    out += '[';
    out += a;
    out += ']';
  }
  out += ']';
  return out;
}

}  // namespace engine::nrbf
