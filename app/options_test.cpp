#include "app/options.h"

#include <gtest/gtest.h>

namespace garrison::app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/g", "--input", "in.jsonl",
                         "--summary-json", "out.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/g");
  EXPECT_EQ(r.options.inputFile, "in.jsonl");
  EXPECT_EQ(r.options.summaryJson, "out.json");
  EXPECT_EQ(*ParseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(OptionsTest, BadLinesSayWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-3"}, "--frames takes a whole number"},
      {{"--seconds", "nan"}, "--seconds takes a number"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--frames", "1", "--seconds", "1"}, "not both"},
      {{"--wat"}, "unknown option \"--wat\""},
  };
  for (auto& [args, want] : cases) {
    auto r = ParseOptions(args);
    EXPECT_NE(r.error.find(want), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace garrison::app
