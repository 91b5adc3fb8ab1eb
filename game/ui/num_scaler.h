#pragma once
// Compact number text for coin counters and price labels: "999", "1k",
// "1.5k". There is no unit above k: a million reads "1000k".
#include <string>

namespace garrison::ui {

class NumScaler {
 public:
  NumScaler() = delete;

  // Below 1000 (negative numbers too): the plain integer. From 1000 on: the
  // number of thousands as a single-precision quotient with at most one
  // decimal, followed by "k". The quotient is first taken to 7 significant
  // digits, then to one decimal with halves away from zero (1050 -> "1.1k",
  // 1250 -> "1.3k", 1999 -> "2k"); a zero decimal is dropped. The decimal
  // separator is the current locale's.
  static std::string IntToText(int num);
};

}  // namespace garrison::ui
