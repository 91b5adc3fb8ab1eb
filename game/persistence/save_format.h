#pragma once
// How the game and settings records are laid out in their files: the
// classes of the object graph (names, libraries, members in order) and the
// conversion between the records and that graph. Reading refuses, as
// unreadable (engine::nrbf::FormatError), any file that breaks the layout:
// besides what the codec checks, a pair count outside the list's array and
// a key met twice.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"
#include "platform/nrbf/schema.h"

namespace garrison::persistence {

// The library names written into new files. Files written under other
// names read the same.
struct LibraryNames {
  std::string game = "Garrison.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string core = "Garrison.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=5f3a9c1e7b2d4068";
};

// Class names in the stream, without libraries.
namespace stream_names {
inline constexpr const char* kSaveData = "SaveLoadSystem.SaveData";
inline constexpr const char* kResourcesData = "SaveLoadSystem.ResourcesData";
inline constexpr const char* kProgressData = "SaveLoadSystem.ProgressData";
inline constexpr const char* kSettingsData = "SaveLoadSystem.SettingsData";
inline constexpr const char* kUnlockData = "UnlockData";
inline constexpr const char* kUnlockNode = "UnlockNode";
}  // namespace stream_names

class SaveFormat {
 public:
  explicit SaveFormat(const LibraryNames& libraries = {});
  // The format with the default library names.
  static const SaveFormat& Default();

  const engine::nrbf::Schema& schema() const { return schema_; }

  std::vector<std::uint8_t> Write(const SaveData& data) const;
  std::vector<std::uint8_t> Write(const SettingsData& data) const;

  // Throw engine::nrbf::FormatError for a file that cannot be read.
  std::unique_ptr<SaveData> ReadSaveData(std::span<const std::uint8_t> bytes) const;
  std::unique_ptr<SettingsData> ReadSettingsData(std::span<const std::uint8_t> bytes) const;

 private:
  engine::nrbf::Schema schema_;
  const engine::nrbf::ClassSchema* saveData_;
  const engine::nrbf::ClassSchema* resources_;
  const engine::nrbf::ClassSchema* progress_;
  const engine::nrbf::ClassSchema* unlockData_;
  const engine::nrbf::ClassSchema* dictionary_;
  const engine::nrbf::ClassSchema* list_;
  const engine::nrbf::ClassSchema* pair_;
  const engine::nrbf::ClassSchema* unlockNode_;
  const engine::nrbf::ClassSchema* boolValue_;
  const engine::nrbf::ClassSchema* intValue_;
  const engine::nrbf::ClassSchema* settings_;
};

}  // namespace garrison::persistence
