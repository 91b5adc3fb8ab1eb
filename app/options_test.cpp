/*
 * Feeds ParseOptions literal argument lists and checks either the fields it fills or the message
 * it returns. No engine is started and no file is opened, so the paths in the lists need not
 * exist.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace garrison::app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/g", "--input", "in.jsonl",
                         "--summary-json", "out.json", "--dump-scene", "scene.json"});
  // Stops the test here on a parse error, since the optional read below would then be empty.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/g");
  EXPECT_EQ(r.options.inputFile, "in.jsonl");
  EXPECT_EQ(r.options.summaryJson, "out.json");
  EXPECT_EQ(r.options.dumpScene, "scene.json");
  // Parsed on its own line because --seconds together with --frames is an error.
  EXPECT_EQ(*ParseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
}

// Counts are 64-bit: large ones are kept whole, never cut down to a few bits.
TEST(OptionsTest, FrameCountsAreReadWhole) {
  // The values sit at the edges of narrower types: 2147483648 is one more than a signed 32-bit
  // count holds, 4294967297 would become 1 if cut to 32 bits, and the last is the largest 64-bit
  // count.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"0", 0}, {"1", 1}, {"2147483648", 2147483648LL}, {"4294967297", 4294967297LL},
      {"9223372036854775807", 9223372036854775807LL}};
  for (auto [text, want] : cases) {
    auto r = ParseOptions({"--frames", text});
    ASSERT_EQ(r.error, "") << text;
    EXPECT_EQ(*r.options.frames, want) << text;
  }
  // Zero is a value that was given, not a missing one, and is accepted as long as no screenshot is
  // asked for.
  EXPECT_EQ(*ParseOptions({"--seconds", "0"}).options.seconds, 0.0);
}

TEST(OptionsTest, BadLinesSayWhatIsWrong) {
  // Each expected text is a fragment of the message, so the wording around it can change freely.
  // 9223372036854775808 is one past the largest count, and 1e300 is finite but over the cap.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-3"}, "--frames takes a whole number"},
      {{"--frames", "9223372036854775808"}, "--frames takes a whole number of frames from 0 to 9223372036854775807"},
      {{"--frames", "1.5"}, "--frames takes a whole number"},
      {{"--seconds", "1e300"}, "--seconds takes a number of seconds from 0 to 1e15"},
      {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs at least one frame"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty string"},
      {{"--input", ""}, "--input needs a value, not an empty string"},
      {{"--dump-scene", ""}, "--dump-scene needs a value, not an empty string"},
      {{"--dump-scene"}, "--dump-scene needs a value"},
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
