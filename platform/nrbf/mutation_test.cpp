// Seeded mutations of valid streams: bit flips, overwritten bytes,
// truncations, splices, deleted and repeated runs, and huge lengths. Every
// variant is either refused with FormatError or read into a graph that the
// writer writes and the reader reads back unchanged. Anything else (another
// exception, a crash, a sanitizer report) fails.
#include <gtest/gtest.h>

#include "platform/nrbf/mutator_testing.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/schema_testing.h"
#include "platform/nrbf/writer.h"

namespace engine::nrbf {
namespace {

using testing::Bytes;
using testing::Mutator;

TEST(Mutation, CorruptStreamsAreRefusedOrReadConsistently) {
  constexpr int kVariants = 120000;
  Schema schema = testing::MakeDemoSchema();
  std::vector<Bytes> bases = {Write(testing::MakeDemoGraph(schema, 0, 0)), Write(testing::MakeDemoGraph(schema, 1, 4)),
                              Write(testing::MakeDemoGraph(schema, 5, 8)),
                              Write(testing::MakeDemoGraph(schema, 17, 32)), testing::HandBuiltDemoStream()};
  for (const auto& b : bases) ASSERT_NO_THROW(Read(b, schema, "Demo.Inventory"));

  Mutator mutator(0x5eed2024u, bases);
  int accepted = 0, refused = 0;
  for (int i = 0; i < kVariants; ++i) {
    Bytes variant = mutator.Next();
    try {
      Graph g = Read(variant, schema, "Demo.Inventory");
      ++accepted;
      Bytes again = Write(g);
      Graph back = Read(again, schema, "Demo.Inventory");
      ASSERT_EQ(testing::Dump(back), testing::Dump(g)) << "variant " << i;
    } catch (const FormatError&) {
      ++refused;
    } catch (const std::exception& e) {
      FAIL() << "variant " << i << " raised something other than FormatError: " << e.what();
    }
  }
  // The mutations must really damage streams, and some damage (a flipped
  // bit in a number) leaves a stream readable.
  EXPECT_GT(refused, kVariants / 2);
  EXPECT_GT(accepted, 0);
  std::printf("mutation: %d variants, %d refused, %d read\n", kVariants, refused, accepted);
}

}  // namespace
}  // namespace engine::nrbf
