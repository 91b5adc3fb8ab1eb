/*
 * Loads a game record and a settings record from one folder, once, and later writes them back
 * through a background writer. Initialize settles the paths, clears temporaries and loads; from
 * then on the accessors hand out the same two objects. A save request only sets a flag, HandOver
 * turns set flags into bytes for the writer, and Flush does the same and then waits. How a load
 * fails decides what saving may do later: a file that could not be opened is locked for the run,
 * while a damaged one may be replaced.
 */
#include "game/persistence/save_load_system.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "game/persistence/save_format.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/nrbf/format.h"
#include "platform/storage/background_writer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace garrison::persistence {
namespace {

// Far above any real save (a few hundred bytes per unlock pad).
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

}  // namespace

SaveLoadSystemBinaryFIle::SaveLoadSystemBinaryFIle() = default;

SaveLoadSystemBinaryFIle::SaveLoadSystemBinaryFIle(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), folderGiven_(true) {}

// Both hooks capture this, so they must be gone before the members are. The last Flush still hands
// over changes flagged since the latest save step.
SaveLoadSystemBinaryFIle::~SaveLoadSystemBinaryFIle() {
  if (engine_) {
    engine_->RemovePhaseHook(saveHook_);
    engine_->RemovePhaseHook(quitHook_);
  }
  Flush();
}

void SaveLoadSystemBinaryFIle::RunWith(engine::Engine& engine) {
  // A second call would overwrite the hook ids, and the first pair could no longer be removed.
  if (engine_) return;
  engine_ = &engine;
  saveHook_ = engine.AddPhaseHook(engine::Phase::Saves, [this] { HandOver(); });
  quitHook_ = engine.AddPhaseHook(engine::Phase::Quit, [this] { Flush(); });
}

SaveData& SaveLoadSystemBinaryFIle::Data() {
  if (!data_) throw std::logic_error("the save system is not initialised");
  return *data_;
}

SettingsData& SaveLoadSystemBinaryFIle::SettingsData() {
  if (!settingsData_) throw std::logic_error("the save system is not initialised");
  return *settingsData_;
}

void SaveLoadSystemBinaryFIle::Initialize() {
  // The records are handed out once and shared from then on: loading again
  // would leave their holders with stale objects.
  if (data_) return;
  // Read here and not in the constructor, so a path set between construction and Initialize still
  // counts.
  if (!folderGiven_) dataFolder_ = engine::storage::PersistentDataPath();
  _gameSaveFilePath = dataFolder_ + "/" + GameSaveFileName;
  _settingsSaveFilePath = dataFolder_ + "/" + SettingsSaveFileName;
  _backupSaveFilePath = dataFolder_ + "/" + BackupSaveFileName;
  RemoveLeftoverTemporaries();
  Load();
}

void SaveLoadSystemBinaryFIle::RemoveLeftoverTemporaries() {
  // A run killed while writing leaves its temporary file; the real file is
  // whole either way.
  for (const std::string* path : {&_gameSaveFilePath, &_settingsSaveFilePath}) {
    // The try sits inside the loop so that a failure on the game file's temporary does not skip
    // the one for settings.
    try {
      engine::storage::RemoveTemporaryFor(*path);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("Cannot remove a temporary file left by an earlier run: ") + e.what());
    }
  }
}

void SaveLoadSystemBinaryFIle::Load() {
  const SaveFormat& format = SaveFormat::Default();

  std::unique_ptr<SaveData> game;
  // The decoder stores its record in game only when ReadSaveData returns, so game stays null for
  // every result but Loaded.
  LoadResult gameResult =
      LoadFile(_gameSaveFilePath, [&](std::span<const std::uint8_t> bytes) { game = format.ReadSaveData(bytes); });
  // The lock stays off here, so the next save writes a fresh file at the old path.
  if (gameResult == LoadResult::Unreadable) BackupBadSave();
  if (gameResult == LoadResult::Unopenable) {
    // An intact file we merely failed to open must not be overwritten, nor
    // pushed out of the backup slot.
    gameFileLocked_ = true;
    engine::Log::Error("The game file " + _gameSaveFilePath +
                       " is kept as it is: this run starts a new game and saves no progress");
  }
  data_ = game ? std::move(game) : std::make_unique<SaveData>();

  std::unique_ptr<persistence::SettingsData> settings;
  // Unreadable has no branch of its own: a damaged settings file gets no backup, stays in place
  // and is replaced by the next settings save.
  LoadResult settingsResult = LoadFile(
      _settingsSaveFilePath, [&](std::span<const std::uint8_t> bytes) { settings = format.ReadSettingsData(bytes); });
  if (settingsResult == LoadResult::Unopenable) {
    settingsFileLocked_ = true;
    engine::Log::Error("The settings file " + _settingsSaveFilePath +
                       " is kept as it is: this run uses default settings and saves none");
  }
  settingsData_ = settings ? std::move(settings) : std::make_unique<persistence::SettingsData>();
}

// Two separate try blocks tell a file that could not be read (Unopenable) from one whose content
// is bad (Unreadable). Load treats them in opposite ways, so an I/O error must not end up in the
// second block.
SaveLoadSystemBinaryFIle::LoadResult SaveLoadSystemBinaryFIle::LoadFile(const std::string& path,
                                                                        const Decoder& decode) {
  engine::storage::ReadResult file;
  try {
    file = engine::storage::ReadFile(path, kMaxFileBytes);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Cannot open ") + path + ": " + e.what());
    return LoadResult::Unopenable;
  }
  if (file.status == engine::storage::ReadStatus::Missing) return LoadResult::Missing;
  try {
    // Thrown into the catch below, so an oversized file counts as damaged; an oversized game file
    // therefore moves to the backup slot.
    if (file.status == engine::storage::ReadStatus::TooLarge)
      throw engine::nrbf::FormatError("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    decode(file.bytes);
    return LoadResult::Loaded;
  } catch (const std::exception& e) {  // a damaged file, whatever the damage
    engine::Log::Error("Cannot deserialize " + path);
    engine::Log::Info(std::string("  ") + e.what());
    return LoadResult::Unreadable;
  }
}

void SaveLoadSystemBinaryFIle::BackupBadSave() {
  // The newer damaged file takes the backup slot; the boot goes on whatever
  // happens here.
  try {
    engine::storage::MoveFile(_gameSaveFilePath, _backupSaveFilePath);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Cannot back up the unreadable game file: ") + e.what());
  }
}

// The two references point at the flags of one file, so the game and settings locks work
// independently. A locked file never gets its changed flag set, and HandOver therefore never
// encodes it.
void SaveLoadSystemBinaryFIle::MarkChanged(const std::string& path, bool locked, bool& lockReported,
                                           bool& changed) {
  if (locked) {
    if (!lockReported)
      engine::Log::Warning(path + " is not saved in this run: it could not be opened when the game started");
    lockReported = true;
    return;
  }
  changed = true;
}

void SaveLoadSystemBinaryFIle::SaveGame() {
  MarkChanged(_gameSaveFilePath, gameFileLocked_, gameLockReported_, gameChanged_);
}

void SaveLoadSystemBinaryFIle::SaveSettings() {
  MarkChanged(_settingsSaveFilePath, settingsFileLocked_, settingsLockReported_, settingsChanged_);
}

void SaveLoadSystemBinaryFIle::SaveFile(const std::string& path,
                                        const std::function<std::vector<std::uint8_t>()>& encode) {
  try {
    // Encoding runs on the calling thread, so the writer sees finished bytes and not the live
    // record. It also comes before the folder is made: if it throws, nothing has been created.
    std::vector<std::uint8_t> bytes = encode();
    if (!folderReady_) {  // the first save of a first start makes the folder
      engine::storage::CreateDirectories(dataFolder_);
      // Set only after success, so a folder that could not be made is tried again at the next
      // save.
      folderReady_ = true;
    }
    if (!writer_) writer_ = std::make_unique<engine::storage::BackgroundWriter>();
    writer_->Submit(path, std::move(bytes));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Save exception: ") + e.what());
  }
}

void SaveLoadSystemBinaryFIle::HandOver() {
  // The flag is cleared before the save, so three SaveGame calls in one frame give one write. A
  // failed save does not set it again; the next SaveGame does.
  if (std::exchange(gameChanged_, false))
    SaveFile(_gameSaveFilePath, [this] { return SaveFormat::Default().Write(Data()); });
  if (std::exchange(settingsChanged_, false))
    SaveFile(_settingsSaveFilePath, [this] { return SaveFormat::Default().Write(SettingsData()); });
  ReportWriteErrors();
}

void SaveLoadSystemBinaryFIle::ReportWriteErrors() {
  if (!writer_) return;
  for (const std::string& error : writer_->TakeErrors()) engine::Log::Error("Save exception: " + error);
}

bool SaveLoadSystemBinaryFIle::Flush(std::chrono::milliseconds limit) {
  HandOver();
  // The writer is created by the first save that reaches it; without one there is no write to wait
  // for.
  if (!writer_) return true;
  const bool done = writer_->Flush(limit);
  // A second report, because writes handed over just above may have failed during the wait.
  ReportWriteErrors();
  if (!done)
    engine::Log::Error("The save files were not written within " + std::to_string(limit.count()) +
                       " ms; the last changes may be lost");
  return done;
}

}  // namespace garrison::persistence
