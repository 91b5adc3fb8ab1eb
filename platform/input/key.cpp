/*
 * Turns keys into names and typed names back into keys, both through one table indexed by the enum
 * value, so the table and the enum must list the keys in the same order.
 */
#include "platform/input/key.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine::input {
namespace {

const char* const kNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5",
    "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Up",
    "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};
// Catches a missing or extra name, but not two names swapped.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(Key::Count));

std::string Fold(std::string_view s) {
  std::string out;
  // Going through unsigned char keeps isspace and tolower defined for bytes above 127, which can
  // be negative as plain char.
  for (unsigned char c : s)
    if (!std::isspace(c)) out.push_back(static_cast<char>(std::tolower(c)));
  return out;
}

}  // namespace

const char* KeyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < static_cast<std::size_t>(Key::Count) ? kNames[i] : "?";
}

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string folded = Fold(name);
  if (folded.empty()) return std::nullopt;
  for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i)
    if (Fold(kNames[i]) == folded) return static_cast<Key>(i);
  // Aliases are compared with the folded text as they stand, so they must be written in lower case
  // without blanks.
  static const std::vector<std::pair<const char*, Key>> aliases = {
      {"return", Key::Enter},        {"esc", Key::Escape},          {"uparrow", Key::Up},
      {"downarrow", Key::Down},      {"leftarrow", Key::Left},      {"rightarrow", Key::Right},
      {"leftctrl", Key::LeftControl}, {"rightctrl", Key::RightControl}};
  for (auto& [alias, key] : aliases)
    if (folded == alias) return key;
  // "Alpha7" folds to "alpha7": six characters with the digit at index 5, giving Digit0 + 7.
  // Digit0 to Digit9 must stay consecutive in the enum.
  if (folded.size() == 6 && folded.rfind("alpha", 0) == 0 && std::isdigit(static_cast<unsigned char>(folded[5])))
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (folded[5] - '0'));
  return std::nullopt;
}

}  // namespace engine::input
