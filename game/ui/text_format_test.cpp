/*
 * Checks FormatIndexed against a table of formats, all given the arguments 4 and 12, covering
 * reuse, reordering, escapes and malformed placeholders.
 */
#include "game/ui/text_format.h"

#include <gtest/gtest.h>

namespace garrison::ui {
namespace {

TEST(FormatIndexed, ReplacesNumberedArgumentsAndLeavesTheRest) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"Level {0}", "Level 4"},
      {"{0}/{1}", "4/12"},
      {"{1} before {0}", "12 before 4"},
      {"{0}{0}", "44"},
      {"{{0}} is literal", "{0} is literal"},
      {"{2} has no argument", "{2} has no argument"},
      {"{x} {} { 0} {0", "{x} {} { 0} {0"},
      {"", ""},
  };
  // The format is printed on failure to identify the failing row.
  for (const Case& c : cases) EXPECT_EQ(FormatIndexed(c.format, {"4", "12"}), c.expected) << c.format;
}

}  // namespace
}  // namespace garrison::ui
