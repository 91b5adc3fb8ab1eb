#pragma once
// The save system: the game file ("GameSave.dat": SaveData), the settings
// file ("SettingsSave.dat": SettingsData) and the slot for a game file that
// could not be read ("BackupSave.dat"), all in the persistent data folder.
//
// Loading never writes. Saving never throws: a failed write is logged
// ("Save exception: " + the error) and the game goes on with the values in
// memory, which the next save writes. Every write replaces its file
// atomically, so a crash or a failure leaves the previous file intact.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"

namespace garrison::persistence {

class ISaveLoadSystem {
 public:
  virtual ~ISaveLoadSystem() = default;
  // The loaded records: the same objects from Initialize until the end.
  virtual SaveData& Data() = 0;
  virtual persistence::SettingsData& SettingsData() = 0;
  // Builds the file paths and loads both files (once; later calls do
  // nothing).
  virtual void Initialize() = 0;
  // Writes Data() to the game file.
  virtual void SaveGame() = 0;
  // Writes SettingsData() to the settings file.
  virtual void SaveSettings() = 0;
};

class SaveLoadSystemBinaryFIle : public ISaveLoadSystem {
 public:
  static constexpr const char* GameSaveFileName = "GameSave.dat";
  static constexpr const char* SettingsSaveFileName = "SettingsSave.dat";
  static constexpr const char* BackupSaveFileName = "BackupSave.dat";

  // Uses the persistent data folder in force when Initialize runs.
  SaveLoadSystemBinaryFIle();
  // Uses `dataFolder`.
  explicit SaveLoadSystemBinaryFIle(std::string dataFolder);

  // std::logic_error before Initialize.
  SaveData& Data() override;
  persistence::SettingsData& SettingsData() override;

  void Initialize() override;
  void SaveGame() override;
  void SaveSettings() override;

  // False once a file was found that could not be opened at load: it is
  // kept as it is and not written for the rest of the run.
  bool CanSaveGame() const { return !gameFileLocked_; }
  bool CanSaveSettings() const { return !settingsFileLocked_; }

 private:
  enum class LoadResult { Missing, Loaded, Unreadable, Unopenable };
  using Decoder = std::function<void(std::span<const std::uint8_t>)>;

  void Load();
  LoadResult LoadFile(const std::string& path, const Decoder& decode);
  void SaveFile(const std::string& path, const std::function<std::vector<std::uint8_t>()>& encode, bool locked,
                bool& lockReported);
  void BackupBadSave();

  std::string dataFolder_;
  bool folderGiven_ = false;
  std::string _gameSaveFilePath;
  std::string _settingsSaveFilePath;
  std::string _backupSaveFilePath;
  std::unique_ptr<SaveData> data_;
  std::unique_ptr<persistence::SettingsData> settingsData_;
  bool folderReady_ = false;
  bool gameFileLocked_ = false;
  bool settingsFileLocked_ = false;
  bool gameLockReported_ = false;
  bool settingsLockReported_ = false;
};

}  // namespace garrison::persistence
