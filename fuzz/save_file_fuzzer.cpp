// libFuzzer target for the save-file reader: any input must either be
// refused as unreadable (FormatError) or read into records that write and
// read back the same. Anything else (another exception, a crash, a
// sanitizer report) is a finding.
//
// With GARRISON_FUZZ_SEEDS=<folder> set, it first writes valid game and
// settings files there to start a corpus from.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "game/persistence/save_format.h"
#include "game/persistence/streams_testing.h"
#include "platform/nrbf/format.h"

using garrison::persistence::SaveFormat;

namespace {

void WriteSeed(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("GARRISON_FUZZ_SEEDS");
  if (!folder || !*folder) return 0;
  namespace t = garrison::persistence::testing;
  const SaveFormat& f = SaveFormat::Default();
  for (int nodes : {0, 1, 5, 17}) WriteSeed(folder, "game_" + std::to_string(nodes), f.Write(*t::MakeSave(nodes)));
  WriteSeed(folder, "game_hand_built", t::HandBuiltGameFile());
  WriteSeed(folder, "settings", f.Write(garrison::persistence::SettingsData{}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace t = garrison::persistence::testing;
  const SaveFormat& f = SaveFormat::Default();
  std::span<const std::uint8_t> bytes(data, size);
  try {
    auto save = f.ReadSaveData(bytes);
    auto again = f.ReadSaveData(f.Write(*save));
    if (t::Describe(*again) != t::Describe(*save)) __builtin_trap();
  } catch (const engine::nrbf::FormatError&) {
  }
  try {
    auto settings = f.ReadSettingsData(bytes);
    auto again = f.ReadSettingsData(f.Write(*settings));
    if (again->QualitySettings != settings->QualitySettings || again->SoundEnabled != settings->SoundEnabled)
      __builtin_trap();
  } catch (const engine::nrbf::FormatError&) {
  }
  return 0;
}
