#pragma once
// Keyboard keys, by enum or by name.
#include <optional>
#include <string_view>

namespace engine::input {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Enter, Escape, Tab, Backspace, Delete,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};

// The key's name: "A", "0", "F1", "Space", "Enter", "Up", "LeftShift", ...
const char* KeyName(Key key);
// Looks a name up ignoring case and blanks, so "w", "Left Shift" and
// "RETURN" all work (aliases: "Return", "Esc", "UpArrow" and the other
// arrows, "LeftCtrl", "RightCtrl", "Alpha0".."Alpha9"). Empty for unknown names.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine::input
