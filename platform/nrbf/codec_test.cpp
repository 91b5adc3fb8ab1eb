// Round trips through the writer and reader, the exact bytes of a small
// stream, and streams laid out by hand the way other writers lay them out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nrbf/encoder.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/schema_testing.h"
#include "platform/nrbf/writer.h"

namespace engine::nrbf {
namespace {

using testing::Dump;
using testing::MakeDemoGraph;
using testing::MakeDemoSchema;

// Overlapping matches count too, because the search resumes one byte after the start of the last
// match: "aa" in "aaa" gives 2.
std::size_t CountOccurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  std::size_t n = 0;
  auto it = bytes.begin();
  while ((it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end()) {
    ++n;
    ++it;
  }
  return n;
}

// Pins the bytes themselves, since a round trip would still pass if writer and reader shared the
// same mistake. The expected ids are 1 for the root, 2 for its library and 3 for the string.
TEST(Writer, WritesTheRecordLayoutsByteForByte) {
  Schema schema;
  schema.Add("T", "L", {{"A", MemberType::Primitive(PrimitiveType::Int32)}, {"S", MemberType::String()}});
  Graph g(schema);
  Node* t = g.NewObject("T");
  (*t)["A"] = 7;
  (*t)["S"] = g.NewString("hi");
  g.SetRoot(t);

  // Integers take four bytes, low byte first. Both members' type kinds (0, 1) come before the
  // extra byte 8 that says which primitive A is; a string member needs no extra byte.
  const std::vector<std::uint8_t> expected = {
      0x00, 1,    0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,   0, 0,
      0,    0,                                                               // header: root 1, header -1, version 1.0
      0x0C, 2,    0,    0, 0, 1,    'L',                                     // library 2 "L"
      0x05, 1,    0,    0, 0, 1,    'T',  2,    0,    0, 0, 1, 'A', 1, 'S',  // class 1 "T", members A, S
      0x00, 0x01, 0x08,                                                      // A primitive Int32, S string
      2,    0,    0,    0,                                                   // library 2
      7,    0,    0,    0,                                                   // A = 7
      0x06, 3,    0,    0, 0, 2,    'h',  'i',                               // S: string 3 "hi"
      0x0B};                                                                 // end
  EXPECT_EQ(Write(g), expected);
}

// A length is stored seven bits to a byte, low bits first: 300 & 0x7F is 0x2C, the continuation
// bit makes it 0xAC, and 300 >> 7 leaves 0x02. Lengths up to 127 take a single byte, so a short
// string would not exercise this.
TEST(Writer, LongStringsTakeAMultiByteLength) {
  Schema schema;
  schema.Add("T", "L", {{"S", MemberType::String()}});
  Graph g(schema);
  Node* t = g.NewObject("T");
  (*t)["S"] = g.NewString(std::string(300, 'x'));
  g.SetRoot(t);
  auto bytes = Write(g);
  // string record: kind, id, then 300 = 0xAC 0x02
  const std::uint8_t record[] = {0x06, 3, 0, 0, 0};
  // Kind and id fill five bytes, so at[5] and at[6] are the length. The ASSERT has to stop the
  // test when nothing is found, because at[5] would then lie past the end.
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(record), std::end(record));
  ASSERT_NE(at, bytes.end());
  EXPECT_EQ(at[5], 0xAC);
  EXPECT_EQ(at[6], 0x02);
  EXPECT_EQ(Dump(Read(bytes, schema, "T")), Dump(g));
}

// `slots` and `capacity` go straight to MakeDemoGraph. `label` becomes part of the gtest name, so
// labels must be unique and made of letters and digits.
struct RoundTripCase {
  const char* label;
  int slots;
  int capacity;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Nodes of two graphs have different addresses, so the graphs are compared through Dump. The
// second Write shows that the output does not depend on whether a graph was built by hand or read.
TEST_P(RoundTrip, ReadsBackWhatWasWritten) {
  Schema schema = MakeDemoSchema();
  Graph g = MakeDemoGraph(schema, GetParam().slots, GetParam().capacity);
  auto bytes = Write(g);
  Graph back = Read(bytes, schema, "Demo.Inventory");
  EXPECT_EQ(Dump(back), Dump(g));
  // Writing what was read gives the same bytes.
  EXPECT_EQ(Write(back), bytes);
}

// The sizes vary the run of nulls behind the filled slots, because Encoder::Nulls picks its record
// by the run's length: none for 4 of 4, 3 for 5 of 8, 15 for 17 of 32, and 597 for 3 of 600, which
// no longer fits a one-byte count.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip,
                         ::testing::Values(RoundTripCase{"Empty", 0, 0}, RoundTripCase{"OneSlot", 1, 4},
                                           RoundTripCase{"Full", 4, 4}, RoundTripCase{"ShortRunOfNulls", 5, 8},
                                           RoundTripCase{"SeventeenOfThirtyTwo", 17, 32},
                                           RoundTripCase{"LongRunOfNulls", 3, 600}),
                         [](const auto& info) { return std::string(info.param.label); });

// Counts text in the raw bytes, because a stream that repeated its layouts could still read back
// as an equal graph. The library search puts the length in front as one byte, which matches only
// while the name is shorter than 128 bytes.
TEST(Writer, WritesSharedNodesOnceAndReusesLayouts) {
  Schema schema = MakeDemoSchema();
  Graph g = MakeDemoGraph(schema, 7, 8);
  auto bytes = Write(g);
  // One class record per class: the member name "Amount" is written once
  // although there are seven slots.
  EXPECT_EQ(CountOccurrences(bytes, "Amount"), 1u);
  // The owner is written once, however many slots it holds.
  EXPECT_EQ(CountOccurrences(bytes, "Ada"), 1u);
  // One library record for the game library (its name also stands inside
  // the list's generic argument, but not length-prefixed on its own).
  EXPECT_EQ(CountOccurrences(bytes, static_cast<char>(testing::kDemoLibrary.size()) + testing::kDemoLibrary), 1u);

  // The comparison below is of pointers, not contents: an equal copy of the owner in the first
  // slot would fail.
  Graph back = Read(bytes, schema, "Demo.Inventory");
  Node* owner = std::get<Node*>((*back.root())["Owner"]);
  Node* items = std::get<Node*>((*std::get<Node*>((*back.root())["Slots"]))["_items"]);
  Node* first = std::get<Node*>(items->values()[0]);
  EXPECT_EQ(std::get<Node*>((*first)["Holder"]), owner) << "a shared instance reads back as one node";
}

// Each case starts from a fresh graph, so an earlier fault cannot be what makes a later Write
// throw.
TEST(Writer, RefusesAGraphThatBreaksItsSchema) {
  Schema schema = MakeDemoSchema();
  Graph g = MakeDemoGraph(schema, 1, 4);
  (*g.root())["Owner"] = std::monostate{};  // required
  EXPECT_THROW(Write(g), FormatError);

  // The value 1 would fit an Int32, but the check goes by the alternative the Value holds, not by
  // its size.
  Graph h = MakeDemoGraph(schema, 1, 4);
  (*h.root())["Count"] = std::int64_t{1};  // declared Int32
  EXPECT_THROW(Write(h), FormatError);

  // Here the member is set and is an object, so only the class differs from the declared one.
  Graph k = MakeDemoGraph(schema, 1, 4);
  (*k.root())["Owner"] = k.NewObject("Demo.Slot");  // wrong class
  EXPECT_THROW(Write(k), FormatError);
}

// The bytes do not come from Write, so the reader cannot pass merely by mirroring the writer's
// habits.
TEST(Reader, ReadsAStreamLaidOutByAnotherWriter) {
  Schema schema = MakeDemoSchema();
  Graph g = Read(testing::HandBuiltDemoStream(), schema, "Demo.Inventory");
  const Node& inv = *g.root();
  EXPECT_EQ(std::get<std::int32_t>(inv["Count"]), 3);
  EXPECT_EQ(std::get<double>(inv["Weight"]), 0.25);
  const Node* owner = std::get<Node*>(inv["Owner"]);
  // 'P' followed by the three-byte UTF-8 form of U+20AC, so the text is four bytes but two
  // characters.
  EXPECT_EQ(std::get<Node*>((*owner)["Name"])->text(), "P\xE2\x82\xAC");
  EXPECT_EQ(std::get<std::int64_t>((*owner)["Age"]), 70);
  const Node& list = *std::get<Node*>(inv["Slots"]);
  EXPECT_EQ(std::get<std::int32_t>(list["_version"]), 9);
  const Node& items = *std::get<Node*>(list["_items"]);
  // An ASSERT, because the lines below index elements up to 299.
  ASSERT_EQ(items.values().size(), 300u);
  const Node* a = std::get<Node*>(items.values()[0]);
  const Node* b = std::get<Node*>(items.values()[1]);
  EXPECT_EQ(std::get<Node*>((*a)["Holder"]), owner) << "forward reference resolved";
  EXPECT_EQ(std::get<std::int16_t>((*b)["Amount"]), 6) << "record with a reused layout";
  EXPECT_EQ(std::get<Node*>((*b)["Label"]), std::get<Node*>((*a)["Label"])) << "shared string";
  EXPECT_TRUE(std::holds_alternative<std::monostate>((*b)["Holder"]));
  for (std::size_t i = 2; i < 300; ++i) EXPECT_TRUE(std::holds_alternative<std::monostate>(items.values()[i])) << i;
}

TEST(Reader, ReadsStreamsWrittenUnderOtherLibraryNames) {
  Schema other = MakeDemoSchema("Elsewhere, Version=3.1.0.0, Culture=de-DE, PublicKeyToken=null",
                                "OtherCore, Version=2.0.5.0, Culture=neutral, PublicKeyToken=fedcba9876543210");
  Schema ours = MakeDemoSchema();
  Graph written = MakeDemoGraph(other, 5, 8);
  auto bytes = Write(written);
  // Guards the test itself: if our own library name stood in the bytes, the read below would prove
  // nothing about foreign names.
  ASSERT_EQ(CountOccurrences(bytes, "DemoGame"), 0u);
  Graph back = Read(bytes, ours, "Demo.Inventory");
  EXPECT_EQ(Dump(back), Dump(MakeDemoGraph(ours, 5, 8)));
}

// Cuts run from 0 (empty input) to one byte short of the whole; the full length is left out
// because it reads without error. The longest cut of the written stream lacks only its end record
// and must still be refused, and an exception of another type fails the test too.
TEST(Reader, EveryTruncationIsRefused) {
  Schema schema = MakeDemoSchema();
  for (const auto& bytes : {Write(MakeDemoGraph(schema, 5, 8)), testing::HandBuiltDemoStream()}) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(Read(cut, schema, "Demo.Inventory"), FormatError) << "cut at " << n;
    }
  }
}

// Two objects point at each other, 1 to 3 and 3 to 1. Reference(3) comes before object 3 has
// appeared, and ClassWithId(3, 1) borrows the layout of object 1, so just its one member value
// follows.
TEST(Reader, CyclesAreRefusedUnlessTheSchemaAllowsThem) {
  Encoder e;
  // The empty primitive kind is not written: a Class member contributes only its class name and
  // library id.
  std::vector<MemberDecl> link = {{"Next", BinaryType::Class, {}, "Demo.Link", 2}};
  e.Header(1).Library(2, "L").ClassWithMembersAndTypes(1, "Demo.Link", link, 2).Reference(3);
  e.ClassWithId(3, 1).Reference(1).End();
  auto bytes = e.Take();
  Schema schema = MakeDemoSchema();
  EXPECT_THROW(Read(bytes, schema, "Demo.Link"), FormatError);
  // Bytes and schema stay the same apart from this flag, so the loop alone explains the throw
  // above.
  schema.allowCycles = true;
  Graph g = Read(bytes, schema, "Demo.Link");
  Node* second = std::get<Node*>((*g.root())["Next"]);
  EXPECT_EQ(std::get<Node*>((*second)["Next"]), g.root());
}

}  // namespace
}  // namespace engine::nrbf
