// Seeded corruptions of real game and settings files: every variant is
// refused as unreadable (FormatError) or reads into records that write and
// read back the same. The codec's own mutation test covers more variants on
// its demo schema; this one covers the checks the game file adds.
#include <gtest/gtest.h>

#include "game/persistence/save_format.h"
#include "game/persistence/streams_testing.h"
#include "platform/nrbf/format.h"
#include "platform/nrbf/mutator_testing.h"

namespace garrison::persistence {
namespace {

using engine::nrbf::FormatError;
using engine::nrbf::testing::Bytes;
using engine::nrbf::testing::Mutator;

TEST(SaveFileMutation, DamagedGameFilesAreUnreadableOrReadConsistently) {
  const SaveFormat& f = SaveFormat::Default();
  std::vector<Bytes> bases = {f.Write(SaveData{}), f.Write(*testing::MakeSave(1)), f.Write(*testing::MakeSave(5)),
                              f.Write(*testing::MakeSave(17)), testing::HandBuiltGameFile()};
  Mutator mutator(0x9a7e5a7eu, bases);
  int refused = 0;
  constexpr int kVariants = 30000;
  for (int i = 0; i < kVariants; ++i) {
    Bytes variant = mutator.Next();
    try {
      auto data = f.ReadSaveData(variant);
      auto again = f.ReadSaveData(f.Write(*data));
      ASSERT_EQ(testing::Describe(*again), testing::Describe(*data)) << "variant " << i;
    } catch (const FormatError&) {
      ++refused;
    } catch (const std::exception& e) {
      FAIL() << "variant " << i << " raised something other than FormatError: " << e.what();
    }
  }
  EXPECT_GT(refused, kVariants / 2);
}

TEST(SaveFileMutation, DamagedSettingsFilesAreUnreadableOrReadConsistently) {
  const SaveFormat& f = SaveFormat::Default();
  std::vector<Bytes> bases = {f.Write(SettingsData{}), f.Write(SettingsData{false, false, true, 0})};
  Mutator mutator(0x5e77u, bases);
  for (int i = 0; i < 5000; ++i) {
    Bytes variant = mutator.Next();
    try {
      auto data = f.ReadSettingsData(variant);
      auto again = f.ReadSettingsData(f.Write(*data));
      ASSERT_EQ(again->QualitySettings, data->QualitySettings) << "variant " << i;
    } catch (const FormatError&) {
    } catch (const std::exception& e) {
      FAIL() << "variant " << i << " raised something other than FormatError: " << e.what();
    }
  }
}

}  // namespace
}  // namespace garrison::persistence
