/*
 * Checks the compact number text at its rounding edges and under a locale with another decimal
 * separator. LocaleGuard fixes the numeric locale for each test, because the separator comes from
 * global state.
 */
#include "game/ui/num_scaler.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace garrison::ui {
namespace {

// Pins the C locale for the test, then puts the previous one back.
class LocaleGuard {
 public:
  // A null name only queries the locale. The result is copied into a string because a later
  // setlocale call may overwrite the returned buffer.
  explicit LocaleGuard(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    // A null result means that the locale is unavailable and the current one stays in force.
    ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~LocaleGuard() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

struct TextCase {
  const char* name;
  int num;
  const char* text;
};

class IntToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(IntToTextTest, GivesTheCompactText) {
  LocaleGuard c("C");
  EXPECT_EQ(NumScaler::IntToText(GetParam().num), GetParam().text);
}

// For 2147483647 the float quotient is 2147483.75, which seven digits round to 2147484. For 1999
// the quotient 1.999 gives 20 tenths, so the zero decimal is dropped.
INSTANTIATE_TEST_SUITE_P(
    NumScaler, IntToTextTest,
    ::testing::Values(TextCase{"JustBelowAThousandIsPlain", 999, "999"}, TextCase{"AThousand", 1000, "1k"},
                      TextCase{"OneDecimalAtMost", 1234, "1.2k"}, TextCase{"AHalf", 1500, "1.5k"},
                      TextCase{"RoundsUpAndDropsAZeroDecimal", 1999, "2k"},
                      TextCase{"AMillionHasNoUnitOfItsOwn", 1000000, "1000k"},
                      TextCase{"NegativeIsPlain", -5000, "-5000"},
                      // 1.05 is 1.04999995 as a float: seven digits first, then the half goes up.
                      TextCase{"FloatJustBelowAHalfStillRoundsUp", 1050, "1.1k"},
                      TextCase{"HalvesGoAwayFromZero", 1250, "1.3k"}, TextCase{"Zero", 0, "0"},
                      TextCase{"Largest", 2147483647, "2147484k"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumScaler, UsesTheLocalesDecimalSeparator) {
  LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
  EXPECT_EQ(NumScaler::IntToText(1500), "1,5k");
  // A whole number of thousands shows no separator in either locale.
  EXPECT_EQ(NumScaler::IntToText(2000), "2k");
}

}  // namespace
}  // namespace garrison::ui
