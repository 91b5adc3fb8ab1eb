/*
 * Checks the name stripper against a table of accepted spellings and a list of malformed ones,
 * then checks that the builders' output is what the stripper reads. Each table row runs as its own
 * test, comparing the whole result string, so a change in brackets, commas or spacing shows up as
 * well as a library left behind.
 */
#include "platform/nrbf/type_name.h"

#include <gtest/gtest.h>

#include "platform/nrbf/format.h"

namespace engine::nrbf {
namespace {

struct StripCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* label;
  std::string input;
  std::string expected;
};

class StripLibraryNamesTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripLibraryNamesTest, RemovesEveryLibraryName) {
  EXPECT_EQ(StripLibraryNames(GetParam().input), GetParam().expected);
}

// Holds commas of its own, so the cases using it show that the stripper does not take them for
// argument separators.
const std::string kCore = "Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
const std::string kGame = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

INSTANTIATE_TEST_SUITE_P(
    Names, StripLibraryNamesTest,
    ::testing::Values(
        StripCase{"Plain", "SaveLoadSystem.SaveData", "SaveLoadSystem.SaveData"},
        StripCase{"LibraryAfterTheName", "System.String, " + kCore, "System.String"},
        StripCase{"GenericArgument", "StoredValue`1[[System.Boolean, " + kCore + "]]",
                  "StoredValue`1[[System.Boolean]]"},
        StripCase{"TwoArguments", "D`2[[System.String, " + kCore + "],[Node, " + kGame + "]]",
                  "D`2[[System.String],[Node]]"},
        StripCase{"NestedClassWithArguments", "D`2+Pair[[System.String, " + kCore + "],[Node, " + kGame + "]]",
                  "D`2+Pair[[System.String],[Node]]"},
        StripCase{"ArgumentsInsideArguments",
                  "List`1[[D`2+Pair[[System.String, " + kCore + "],[Node, " + kGame + "]], " + kGame + "]]",
                  "List`1[[D`2+Pair[[System.String],[Node]]]]"},
        StripCase{"ArrayOfGeneric", "D`2+Pair[[A, " + kCore + "],[B, " + kGame + "]][]", "D`2+Pair[[A],[B]][]"},
        StripCase{"ArrayOfPlain", "Pair[]", "Pair[]"},
        StripCase{"ArgumentsWithoutBrackets", "D`2[System.String,Node]", "D`2[[System.String],[Node]]"},
        StripCase{"SpacesAroundArguments", "D`2[ [A, lib] , [B] ]", "D`2[[A],[B]]"},
        StripCase{"OtherLibraryNamesGiveTheSameName",
                  "List`1[[Pair[[X, Other, Version=9.9.9.9, Culture=fr-FR, PublicKeyToken=ffffffffffffffff]], Lib2]]",
                  "List`1[[Pair[[X]]]]"},
        StripCase{"Unicode", "N\xC3\xA9.Caf\xC3\xA9", "N\xC3\xA9.Caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(StripLibraryNames, RefusesMalformedNames) {
  std::string deep = "A";
  // Every round adds one level of arguments. The brackets balance, so this name is refused for its
  // 40 levels alone, past the parser's limit of 32.
  for (int i = 0; i < 40; ++i) deep = "G`1[[" + deep + "]]";
  // Between them these cover missing and stray brackets, empty names, arguments and libraries, a
  // bracket inside a library, a dangling escape and text after an array suffix.
  for (std::string bad : {std::string(""), std::string("A[[B"), std::string("A[[B, lib]"), std::string("A[[B, li[b]]]"),
                          std::string("A]"), std::string("A[[]]"), std::string("A[[B],]"), std::string("A, "),
                          std::string("A[x"), std::string("A\\"), std::string("A[[B, ]]"), std::string("A[]B"), deep}) {
    EXPECT_THROW(StripLibraryNames(bad), FormatError) << bad;
  }
}

TEST(TypeNameBuilders, BuildWhatTheStripperReads) {
  std::string name = GenericName("D`2+Pair", {QualifiedName("System.String", kCore), QualifiedName("Node", kGame)});
  // The exact text is compared first, because stripping would hide a wrong library or a missing
  // space after the comma.
  EXPECT_EQ(name, "D`2+Pair[[System.String, " + kCore + "],[Node, " + kGame + "]]");
  EXPECT_EQ(StripLibraryNames(name), "D`2+Pair[[System.String],[Node]]");
}

}  // namespace
}  // namespace engine::nrbf
