/*
 * Tests the file layout from both sides: files that SaveFormat writes must read back to the same
 * values, and hand-built files show what is accepted from another writer and what is refused.
 * Whole records are compared through their Describe text, while capacity, version and object
 * sharing are checked separately. Some tests also read the bytes into a raw graph to look at the
 * stored objects themselves. The broken files each come from one change to the hand-built one, and
 * must fail with the expected message.
 */
#include "game/persistence/save_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/persistence/streams_testing.h"
#include "platform/nrbf/format.h"
#include "platform/nrbf/graph.h"
#include "platform/nrbf/reader.h"

namespace garrison::persistence {
namespace {

namespace nrbf = engine::nrbf;
using testing::Describe;
using testing::MakeSave;

// Plain byte search, enough to find a class or member name because names stand in the file as
// unbroken text.
bool Contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// A number of unlock nodes and the array length expected in the file for it.
struct SizeCase {
  int nodes;
  std::size_t arrayLength;
};

class GameFileRoundTrip : public ::testing::TestWithParam<SizeCase> {};

// Goes from record to bytes and back, then writes the result again: equal bytes show that nothing
// the file holds was lost in reading, array length and version included.
TEST_P(GameFileRoundTrip, ReadsBackEveryValueInOrder) {
  const SaveFormat& format = SaveFormat::Default();
  auto save = MakeSave(GetParam().nodes);
  auto bytes = format.Write(*save);

  auto back = format.ReadSaveData(bytes);
  EXPECT_EQ(Describe(*back), Describe(*save));
  EXPECT_EQ(back->Unlocks.Nodes.Capacity(), GetParam().arrayLength);
  EXPECT_EQ(back->Unlocks.Nodes.Version(), save->Unlocks.Nodes.Version());
  EXPECT_EQ(format.Write(*back), bytes) << "what was read writes the same bytes";

  // The pairs fill the front of the array; the rest is null.
  nrbf::Graph g = nrbf::Read(bytes, format.schema(), stream_names::kSaveData);
  // Walks the same path as the reader: Unlocks, Nodes, items, _items.
  const nrbf::Node& unlocks = *std::get<nrbf::Node*>((*g.root())["Unlocks"]);
  const nrbf::Node& dict = *std::get<nrbf::Node*>(unlocks["Nodes"]);
  const nrbf::Node& list = *std::get<nrbf::Node*>(dict["items"]);
  const nrbf::Node& items = *std::get<nrbf::Node*>(list["_items"]);
  EXPECT_EQ(std::get<std::int32_t>(list["_size"]), GetParam().nodes);
  ASSERT_EQ(items.values().size(), GetParam().arrayLength);
  // An empty slot holds std::monostate, and must do so exactly from the node count onwards. With 5
  // nodes in 8 slots, slots 0 to 4 hold pairs and 5 to 7 are empty.
  for (std::size_t i = 0; i < items.values().size(); ++i)
    EXPECT_EQ(std::holds_alternative<std::monostate>(items.values()[i]),
              i >= static_cast<std::size_t>(GetParam().nodes))
        << i;
}

// The sizes sit at the growth steps of the array: none for an empty dictionary, 4 from the first
// node, still 4 when full, 8 for the fifth node, and 32 for 17, once 16 is exceeded.
INSTANTIATE_TEST_SUITE_P(Nodes, GameFileRoundTrip,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{1, 4}, SizeCase{4, 4}, SizeCase{5, 8},
                                           SizeCase{17, 32}),
                         [](const auto& info) { return std::to_string(info.param.nodes) + "Nodes"; });

// The expected text lists the four resource values, the three progress values and then no nodes.
// The -1 is fixStateLeftMoney, meaning that the tank stage has not started.
TEST(GameFile, ANewSaveHoldsTheNewValues) {
  SaveData fresh;
  auto back = SaveFormat::Default().ReadSaveData(SaveFormat::Default().Write(fresh));
  EXPECT_EQ(Describe(*back), "0,0,-1,0|0,0,0|");
  EXPECT_EQ(back->Unlocks.Nodes.Capacity(), 0u);
}

// The names are spelled out here instead of taken from stream_names, so a changed constant or a
// change in how generic names are put together fails the test. Existing files depend on these
// exact names.
TEST(GameFile, NamesItsClassesAsTheFormatSays) {
  const LibraryNames libs;
  auto bytes = SaveFormat::Default().Write(*MakeSave(2));
  const std::string str = "System.String, " + libs.core, node = "UnlockNode, " + libs.game;
  for (const std::string& name :
       {std::string("SaveLoadSystem.SaveData"), std::string("SaveLoadSystem.ResourcesData"),
        std::string("SaveLoadSystem.ProgressData"), std::string("UnlockData"),
        "StoredDictionary`2[[" + str + "],[" + node + "]]",
        "System.Collections.Generic.List`1[[StoredDictionary`2+KeyValuePair[[" + str + "],[" + node + "]], " +
            libs.game + "]]",
        "StoredDictionary`2+KeyValuePair[[" + str + "],[" + node + "]][]",
        "System.Action`1[[System.Collections.Generic.Dictionary`2[[" + str + "],[" + node + "]], " + libs.core + "]]",
        "StoredValue`1[[System.Boolean, " + libs.core + "]]", "StoredValue`1[[System.Int32, " + libs.core + "]]",
        "System.Action`1[[System.Int32, " + libs.core + "]]", std::string("fixStateLeftMoney"),
        std::string("currentFixedIndex"), std::string("PlayerProgressLevel"), std::string("OnCollectionChanged"),
        std::string("_version"), std::string("OnValueChanged")})
    EXPECT_TRUE(Contains(bytes, name)) << name;
  EXPECT_TRUE(Contains(SaveFormat::Default().Write(SettingsData{}), "SaveLoadSystem.SettingsData"));
}

// Sharing is checked twice: by the object count in the file and by comparing the two pointers
// after reading. Written separately, the second node would add itself and its two values, making
// 17 objects instead of 14.
TEST(GameFile, ANodeUnderTwoKeysIsOneObjectInTheFileAndAfterReading) {
  SaveData save;
  auto shared = std::make_shared<UnlockNode>(40);
  save.Unlocks.Nodes.Add("a", shared);
  save.Unlocks.Nodes.Add("b", shared);
  auto bytes = SaveFormat::Default().Write(save);
  nrbf::Graph g = nrbf::Read(bytes, SaveFormat::Default().schema(), stream_names::kSaveData);
  auto back = SaveFormat::Default().ReadSaveData(bytes);
  EXPECT_EQ(back->Unlocks.Nodes["a"], back->Unlocks.Nodes["b"]);
  EXPECT_EQ(back->Unlocks.Nodes["a"]->Money.Value(), 40);
  // The root, its two records, unlock data, dictionary, list, array, two
  // pairs, two keys, one node and its two values.
  EXPECT_EQ(g.NodeCount(), 14u);
}

// The dictionary accepts a null node, but the pair's Value is a required member, so the refusal
// comes when the graph is written.
TEST(GameFile, ANullNodeIsNotWritten) {
  SaveData save;
  save.Unlocks.Nodes.Add("a", nullptr);
  EXPECT_THROW(SaveFormat::Default().Write(save), nrbf::FormatError);
}

// This file does not come from SaveFormat::Write, so it shows that reading does not depend on the
// writer's own choices. Its array has 4 slots for 3 pairs.
TEST(GameFile, ReadsAFileLaidOutByAnotherWriterUnderOtherLibraryNames) {
  auto back = SaveFormat::Default().ReadSaveData(testing::HandBuiltGameFile());
  EXPECT_EQ(Describe(*back), testing::kHandBuiltDescription);
  EXPECT_EQ(back->Unlocks.Nodes.Capacity(), 4u);
  EXPECT_EQ(back->Unlocks.Nodes.Version(), 11);
}

// The assertion makes sure the default game library name is really absent from the bytes;
// otherwise the read would prove nothing about foreign names.
TEST(GameFile, FilesWrittenUnderOtherLibraryNamesReadTheSame) {
  SaveFormat other(testing::kOtherLibraries);
  auto save = MakeSave(5);
  auto bytes = other.Write(*save);
  ASSERT_FALSE(Contains(bytes, LibraryNames{}.game));
  EXPECT_EQ(Describe(*SaveFormat::Default().ReadSaveData(bytes)), Describe(*save));
}

// Covers an empty key, a lone space, and keys with UTF-8 sequences of two, three and four bytes.
// Comparing the key lists checks their order as well.
TEST(GameFile, UnicodeAndEmptyKeysReadBack) {
  SaveData save;
  for (const char* key : {"", "\xE9\x97\xA8-\xF0\x9F\x9A\xAA", "caf\xC3\xA9", " "})
    save.Unlocks.Nodes.Add(key, std::make_shared<UnlockNode>(1));
  auto back = SaveFormat::Default().ReadSaveData(SaveFormat::Default().Write(save));
  EXPECT_EQ(back->Unlocks.Nodes.Keys(), save.Unlocks.Nodes.Keys());
}

// One broken file: the label names the test, the options say what to break, and message is a part
// of the error text that must appear.
struct BrokenCase {
  const char* label;
  testing::HandBuiltOptions options;
  std::string message;
};

class BrokenGameFile : public ::testing::TestWithParam<BrokenCase> {};

// Checking the message as well as the exception type makes sure that the file is refused for the
// intended reason and not for some other damage.
TEST_P(BrokenGameFile, IsUnreadable) {
  try {
    SaveFormat::Default().ReadSaveData(testing::HandBuiltGameFile(GetParam().options));
    FAIL() << "read a broken file";
  } catch (const nrbf::FormatError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Starts from the default options and applies one change, so each case differs from a readable
// file in a single point. The lambdas passed in must capture nothing, as they are converted to a
// function pointer.
testing::HandBuiltOptions With(void (*change)(testing::HandBuiltOptions&)) {
  testing::HandBuiltOptions o;
  change(o);
  return o;
}

// The hand-built file has 3 pairs in 4 slots. Sizes -1 and 5 fall outside the array, while 4 is
// within it but reaches the empty slot 3, so that case fails on the null pair instead. The first
// five cases are caught by ReadSaveData's own checks, the others by the codec.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenGameFile,
    ::testing::Values(
        BrokenCase{"SizeBelowZero", With([](auto& o) { o.size = -1; }), "_size -1 outside 0 ... 4"},
        BrokenCase{"SizeBeyondTheArray", With([](auto& o) { o.size = 5; }), "_size 5 outside 0 ... 4"},
        BrokenCase{"SizeCoveringANull", With([](auto& o) { o.size = 4; }), "pair 3 of 4 is null"},
        BrokenCase{"NullPair", With([](auto& o) { o.nullPair = true; }), "pair 1 of 3 is null"},
        BrokenCase{"DuplicateKey", With([](auto& o) { o.duplicateKey = true; }), "key \"gate\" stands twice"},
        BrokenCase{"NullKey", With([](auto& o) { o.nullKey = true; }), "member Key of"},
        BrokenCase{"NullStoredValue", With([](auto& o) { o.nullStoredValue = true; }),
                   "member IsUnlocked of UnlockNode is null but required"},
        BrokenCase{"NullNodes", With([](auto& o) { o.nullNodes = true; }),
                   "member Nodes of UnlockData is null but required"},
        BrokenCase{"NullResources", With([](auto& o) { o.nullResources = true; }),
                   "member Resources of SaveLoadSystem.SaveData is null but required"},
        BrokenCase{"CallbackSet", With([](auto& o) { o.callbackSet = true; }), "must be null"},
        BrokenCase{"UnknownClass", With([](auto& o) { o.nodeClass = "UnlockNod"; }), "differs from the schema"}),
    [](const auto& info) { return std::string(info.param.label); });

// Both files are well formed; only the root class is wrong for the method that reads them.
TEST(GameFile, ARootOfAnotherClassIsUnreadable) {
  const SaveFormat& f = SaveFormat::Default();
  EXPECT_THROW(f.ReadSaveData(f.Write(SettingsData{})), nrbf::FormatError);
  EXPECT_THROW(f.ReadSettingsData(f.Write(SaveData{})), nrbf::FormatError);
}

// Tries every shorter length from 0 bytes to one less than the whole, for written and hand-built
// files alike, so no prefix of a file may pass as complete.
TEST(GameFile, EveryTruncationIsUnreadable) {
  const SaveFormat& f = SaveFormat::Default();
  for (const auto& bytes : {f.Write(*MakeSave(5)), testing::HandBuiltGameFile()})
    for (std::size_t n = 0; n < bytes.size(); ++n)
      EXPECT_THROW(f.ReadSaveData(std::span(bytes.data(), n)), nrbf::FormatError) << "cut at " << n;
  auto settings = f.Write(SettingsData{});
  for (std::size_t n = 0; n < settings.size(); ++n)
    EXPECT_THROW(f.ReadSettingsData(std::span(settings.data(), n)), nrbf::FormatError) << "cut at " << n;
}

// The second record differs from the defaults in three of its four fields, so a reader that merely
// returned a fresh SettingsData would fail.
TEST(SettingsFile, RoundTrips) {
  const SaveFormat& f = SaveFormat::Default();
  auto fresh = f.ReadSettingsData(f.Write(SettingsData{}));
  EXPECT_TRUE(fresh->SoundEnabled && fresh->VibrationEnabled && fresh->AutoQualitySettings);
  EXPECT_EQ(fresh->QualitySettings, 2);
  auto changed = f.ReadSettingsData(f.Write(SettingsData{false, true, false, 0}));
  EXPECT_FALSE(changed->SoundEnabled);
  EXPECT_TRUE(changed->VibrationEnabled);
  EXPECT_FALSE(changed->AutoQualitySettings);
  EXPECT_EQ(changed->QualitySettings, 0);
}

}  // namespace
}  // namespace garrison::persistence
