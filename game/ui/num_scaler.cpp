#include "game/ui/num_scaler.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace garrison::ui {

namespace {

constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The locale's decimal separator ("." in the C locale).
std::string DecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  return conv && conv->decimal_point && *conv->decimal_point ? conv->decimal_point : ".";
}

// `value` (at least 1) in tenths: first to 7 significant digits, then to one
// decimal, halves away from zero.
std::int64_t ToTenths(float value) {
  // d.dddddde+XX: the seven digits and the decimal exponent.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
  std::int64_t digits = 0;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // value = digits * 10^(exponent - 6); tenths = digits * 10^(exponent - 5).
  const int shift = exponent - 5;
  if (shift >= 0) return digits * kPowersOfTen[shift];
  const std::int64_t divisor = kPowersOfTen[-shift];
  return (digits + divisor / 2) / divisor;
}

}  // namespace

std::string NumScaler::IntToText(int num) {
  if (num < 1000) return std::to_string(num);
  const float thousands = static_cast<float>(num) / 1000.0f;
  const std::int64_t tenths = ToTenths(thousands);
  std::string text = std::to_string(tenths / 10);
  if (const std::int64_t decimal = tenths % 10; decimal != 0) text += DecimalSeparator() + std::to_string(decimal);
  return text + "k";
}

}  // namespace garrison::ui
