#pragma once
// The save system: the game file ("GameSave.dat": SaveData), the settings
// file ("SettingsSave.dat": SettingsData) and the slot for a game file that
// could not be read ("BackupSave.dat"), all in the persistent data folder.
//
// Loading never writes. SaveGame and SaveSettings mark their file as
// changed; the frame's save step (Phase::Saves, the last of the frame)
// serialises each changed record once and hands the bytes to a writer
// thread, which writes the newest bytes of each file atomically (temporary
// file, sync, rename, folder sync). So every change of one frame reaches the
// disk together, a frame never waits for the disk, and the file on disk
// always holds a state the game was in.
//
// Saving never throws: a failed write is logged on the main thread at the
// next save step ("Save exception: " + the error) and the game goes on with
// the values in memory, which the next save writes. Quitting and destroying
// the save system write what is pending and wait for the disk, at most 2 s.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"

namespace engine {
class Engine;
namespace storage {
class BackgroundWriter;
}
}  // namespace engine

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
  // Data() is to be written to the game file.
  virtual void SaveGame() = 0;
  // SettingsData() is to be written to the settings file.
  virtual void SaveSettings() = 0;
};

class SaveLoadSystemBinaryFIle : public ISaveLoadSystem {
 public:
  static constexpr const char* GameSaveFileName = "GameSave.dat";
  static constexpr const char* SettingsSaveFileName = "SettingsSave.dat";
  static constexpr const char* BackupSaveFileName = "BackupSave.dat";

  // How long quitting waits for the disk before it gives up.
  static constexpr std::chrono::milliseconds kFlushLimit{2000};

  // Uses the persistent data folder in force when Initialize runs.
  SaveLoadSystemBinaryFIle();
  // Uses `dataFolder`.
  explicit SaveLoadSystemBinaryFIle(std::string dataFolder);
  // Flushes (see Flush).
  ~SaveLoadSystemBinaryFIle() override;
  SaveLoadSystemBinaryFIle(const SaveLoadSystemBinaryFIle&) = delete;
  SaveLoadSystemBinaryFIle& operator=(const SaveLoadSystemBinaryFIle&) = delete;

  // Hooks the save step into `engine`'s frame (Phase::Saves) and the flush
  // into its quit (Phase::Quit). The engine must outlive this object.
  void RunWith(engine::Engine& engine);

  // std::logic_error before Initialize.
  SaveData& Data() override;
  persistence::SettingsData& SettingsData() override;

  void Initialize() override;
  // Mark the file as changed. A file that could not be opened at load is
  // kept as it is and not written for the rest of the run (said once).
  void SaveGame() override;
  void SaveSettings() override;

  // The save step: serialises each changed record once, hands the bytes to
  // the writer thread and logs the writes that failed since the last step.
  void HandOver();
  // HandOver, then waits until the files are on the disk, at most `limit`;
  // false (and a logged error) when it gave up.
  bool Flush(std::chrono::milliseconds limit = kFlushLimit);

 private:
  enum class LoadResult { Missing, Loaded, Unreadable, Unopenable };
  using Decoder = std::function<void(std::span<const std::uint8_t>)>;

  void Load();
  LoadResult LoadFile(const std::string& path, const Decoder& decode);
  void MarkChanged(const std::string& path, bool locked, bool& lockReported, bool& changed);
  void SaveFile(const std::string& path, const std::function<std::vector<std::uint8_t>()>& encode);
  void ReportWriteErrors();
  void BackupBadSave();
  void RemoveLeftoverTemporaries();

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
  bool gameChanged_ = false;
  bool settingsChanged_ = false;
  std::unique_ptr<engine::storage::BackgroundWriter> writer_;
  engine::Engine* engine_ = nullptr;
  int saveHook_ = 0;
  int quitHook_ = 0;
};

}  // namespace garrison::persistence
