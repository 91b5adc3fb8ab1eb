/*
 * Tests the save system against real files in a temporary folder, checking the records in memory,
 * the folder's contents and the captured log. Most tests put files in place, call Initialize,
 * change and save the records, then Flush before looking at the disk, since a save request alone
 * writes nothing. Some drive the save step through an engine's frame or quit instead. The last two
 * need missing file permissions, so they run the system in a child process without root rights and
 * get its findings back as text.
 */
#include "game/persistence/save_load_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/persistence/save_format.h"
#include "game/persistence/streams_testing.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/temp_folder.h"

namespace garrison::persistence {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using engine::LogKind;

// A file that cannot be opened gives an empty result, so a comparison with expected bytes fails
// instead of crashing.
Bytes Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are in the file before the system under test looks for
// it.
void Put(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory_iterator gives no fixed order. Comparing the whole list also catches
// stray temporaries and unexpected backups.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A system made in a test body is destroyed, and so flushed, while dir and log still exist.
class SaveLoadSystemTest : public ::testing::Test {
 protected:
  std::string GamePath() const { return dir.File("GameSave.dat"); }
  std::string SettingsPath() const { return dir.File("SettingsSave.dat"); }
  std::string BackupPath() const { return dir.File("BackupSave.dat"); }

  engine::storage::TempFolder dir;
  engine::LogCapture log;
};

TEST_F(SaveLoadSystemTest, FirstStartInAnEmptyFolderCreatesNothingUntilTheFirstSave) {
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  // The new-game state as text. The first number is the coins, and the part after the last bar
  // lists the unlock pads, here none.
  EXPECT_EQ(testing::Describe(system.Data()), "0,0,-1,0|0,0,0|");
  EXPECT_TRUE(system.SettingsData().SoundEnabled && system.SettingsData().VibrationEnabled &&
              system.SettingsData().AutoQualitySettings);
  EXPECT_EQ(system.SettingsData().QualitySettings, 2);
  EXPECT_TRUE(Names(dir.path()).empty());
  EXPECT_TRUE(log.entries().empty());

  system.SaveGame();
  // No engine runs in this test, so Flush is what hands the flagged record to the writer.
  system.Flush();
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"GameSave.dat"});
  system.SaveSettings();
  system.Flush();
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"GameSave.dat", "SettingsSave.dat"}));
}

TEST_F(SaveLoadSystemTest, AMissingDataFolderIsCreatedByTheFirstSave) {
  // Two levels are missing, so the save has to create the parent folder as well.
  const std::string folder = dir.File("not/yet");
  SaveLoadSystemBinaryFIle system(folder);
  system.Initialize();
  EXPECT_FALSE(fs::exists(folder));
  system.SaveGame();
  system.Flush();
  EXPECT_TRUE(fs::exists(folder + "/GameSave.dat"));
}

TEST_F(SaveLoadSystemTest, WhatIsSavedLoadsAtTheNextStart) {
  {
    // There is no Flush in this block: the destructor at its end must write both files before the
    // next system reads them.
    SaveLoadSystemBinaryFIle system(dir.path());
    system.Initialize();
    system.Data().Resources.Coins = 77;
    system.Data().Progress.TutorialStage = -1;
    system.Data().Unlocks.Nodes.Add("pad", std::make_shared<UnlockNode>(12));
    system.SettingsData().SoundEnabled = false;
    system.SettingsData().QualitySettings = 1;
    system.SaveGame();
    system.SaveSettings();
  }
  SaveLoadSystemBinaryFIle next(dir.path());
  next.Initialize();
  // 77 is the coins, the -1 before the second bar is the tutorial stage, and pad=shut:12 is the
  // node created with 12.
  EXPECT_EQ(testing::Describe(next.Data()), "77,0,-1,0|0,0,-1|pad=shut:12;");
  EXPECT_FALSE(next.SettingsData().SoundEnabled);
  EXPECT_EQ(next.SettingsData().QualitySettings, 1);
}

// In the game the saves of a frame are gathered: the file is written once,
// after the frame, with every change the frame made.
TEST_F(SaveLoadSystemTest, TheChangesOfAFrameReachTheDiskTogetherAfterIt) {
  // Declared before the system, so it is destroyed after it and the system's destructor can still
  // remove its hooks.
  engine::Engine engine;
  SaveLoadSystemBinaryFIle system(dir.path());
  system.RunWith(engine);
  system.Initialize();
  engine.AddPhaseHook(engine::Phase::Render, [&] {
    auto node = std::make_shared<UnlockNode>(0);
    system.Data().Unlocks.Nodes.Add("pad", node);
    node->Money.SetValue(1);
    // At this point the coins are still 0. A write made here would store half of the frame's
    // change.
    system.SaveGame();  // the pad's paid amount
    EXPECT_FALSE(fs::exists(GamePath())) << "written inside the change";
    system.Data().Resources.Coins = 99;
    system.SaveGame();  // the coins
  });
  engine.Frame();
  // The frame has already handed the bytes over; this only waits until they can be read back.
  system.Flush();
  EXPECT_EQ(testing::Describe(*SaveFormat::Default().ReadSaveData(Contents(GamePath()))), "99,0,-1,0|0,0,0|pad=shut:1;");
}

TEST_F(SaveLoadSystemTest, QuittingWritesWhatIsPending) {
  engine::Engine engine;
  SaveLoadSystemBinaryFIle system(dir.path());
  system.RunWith(engine);
  system.Initialize();
  system.Data().Resources.Coins = 7;
  system.SaveGame();
  system.SettingsData().SoundEnabled = false;
  system.SaveSettings();
  // No frame has run, so the quit hook must both hand over the two records and wait for them; the
  // files are read right after.
  engine.SendApplicationQuit();
  EXPECT_EQ(SaveFormat::Default().ReadSaveData(Contents(GamePath()))->Resources.Coins, 7);
  EXPECT_FALSE(SaveFormat::Default().ReadSettingsData(Contents(SettingsPath()))->SoundEnabled);
}

// A write that fails on the writer thread is logged on the main thread, at
// the save step after it.
TEST_F(SaveLoadSystemTest, AFailedWriteIsLoggedAtALaterSaveStep) {
  engine::Engine engine;
  SaveLoadSystemBinaryFIle system(dir.path());
  system.RunWith(engine);
  system.Initialize();
  // Made after Initialize, so loading found no file and set no lock. The save is really tried, and
  // its final rename fails on the folder.
  fs::create_directories(GamePath() + "/in-the-way");
  system.SaveGame();
  engine.Frame();
  // The writer fails at some unknown moment, so frames are repeated until a save step collects the
  // error: 500 rounds of 2 ms, about a second.
  for (int i = 0; i < 500 && !log.Contains("Save exception: "); ++i) {
    usleep(2000);
    engine.Frame();
  }
  EXPECT_TRUE(log.Contains(LogKind::Error, "Save exception: rename")) << "not logged within a second";
}

TEST_F(SaveLoadSystemTest, ATemporaryFileLeftByAKilledRunIsRemovedAtStart) {
  Bytes saved = SaveFormat::Default().Write(*testing::MakeSave(2));
  Put(GamePath(), saved);
  Put(GamePath() + ".tmp", {1, 2, 3});
  Put(SettingsPath() + ".tmp", {4});
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  // The real file survives, both temporaries are gone and nothing went to the backup slot.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"GameSave.dat"});
  EXPECT_EQ(system.Data().Resources.Coins, 1234);
}

TEST_F(SaveLoadSystemTest, TheDefaultFolderIsThePersistentDataPath) {
  engine::storage::SetPersistentDataPath(dir.path());
  SaveLoadSystemBinaryFIle system;
  system.Initialize();
  system.SaveGame();
  system.Flush();
  // The system copied the path in Initialize and has already flushed, so this change does not
  // affect it.
  engine::storage::SetPersistentDataPath("");
  EXPECT_TRUE(fs::exists(GamePath()));
}

TEST_F(SaveLoadSystemTest, ATruncatedGameFileIsMovedToTheBackupAndANewGameStarts) {
  Bytes good = SaveFormat::Default().Write(*testing::MakeSave(3));
  // The first half of a valid file: it starts correctly and breaks off in the middle.
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Put(GamePath(), cut);

  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  // The reason for the failure is logged as Info, so one damaged file counts as one error. The
  // missing settings file adds none.
  EXPECT_EQ(log.Count(LogKind::Error), 1u);
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot deserialize " + GamePath()));
  EXPECT_EQ(Contents(BackupPath()), cut);
  EXPECT_FALSE(fs::exists(GamePath()));
  EXPECT_EQ(testing::Describe(system.Data()), "0,0,-1,0|0,0,0|");

  system.SaveGame();  // the boot writes a new game file
  system.Flush();
  EXPECT_EQ(SaveFormat::Default().ReadSaveData(Contents(GamePath()))->Resources.fixStateLeftMoney, -1);
  // The new save goes to the emptied path and leaves the damaged copy alone.
  EXPECT_EQ(Contents(BackupPath()), cut);
}

TEST_F(SaveLoadSystemTest, ANewerDamagedFileReplacesAnOlderBackup) {
  Put(BackupPath(), {1, 2, 3});
  Put(GamePath(), {0, 9, 9, 9});
  SaveLoadSystemBinaryFIle system(dir.path());
  ASSERT_NO_THROW(system.Initialize());
  EXPECT_EQ(Contents(BackupPath()), (Bytes{0, 9, 9, 9}));
  EXPECT_FALSE(fs::exists(GamePath()));
  EXPECT_EQ(system.Data().Resources.Coins, 0);
}

TEST_F(SaveLoadSystemTest, ABackupThatCannotBeMadeDoesNotStopTheBoot) {
  // A folder with something in it occupies the backup slot, so the move fails. BackupBadSave logs
  // that, and Load goes on to a new record.
  fs::create_directories(BackupPath() + "/occupied");
  Put(GamePath(), {0, 9, 9, 9});
  SaveLoadSystemBinaryFIle system(dir.path());
  ASSERT_NO_THROW(system.Initialize());
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot back up"));
  EXPECT_EQ(system.Data().Resources.Coins, 0);
}

TEST_F(SaveLoadSystemTest, AGameFileWithARootOfAnotherClassIsUnreadable) {
  // These bytes are whole and well formed but hold a settings record. The game decoder must refuse
  // them, and they take the same way to the backup as damaged ones.
  Bytes settings = SaveFormat::Default().Write(SettingsData{});
  Put(GamePath(), settings);
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot deserialize " + GamePath()));
  EXPECT_EQ(Contents(BackupPath()), settings);
  EXPECT_EQ(system.Data().Progress.SceneLevel, 0);
}

TEST_F(SaveLoadSystemTest, ADamagedSettingsFileGivesDefaultsAndStaysWhereItIs) {
  // Every value differs from the defaults (true, true, true, 2), so the defaults checked below
  // cannot have come from the file. Dropping the last byte then damages it.
  Bytes settings = SaveFormat::Default().Write(SettingsData{false, false, false, 0});
  settings.pop_back();
  Put(SettingsPath(), settings);
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  EXPECT_EQ(log.Count(LogKind::Error), 1u);
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot deserialize " + SettingsPath()));
  EXPECT_TRUE(system.SettingsData().SoundEnabled);
  EXPECT_EQ(system.SettingsData().QualitySettings, 2);
  EXPECT_EQ(Contents(SettingsPath()), settings);
  // Unlike the game file, a damaged settings file is neither moved nor copied.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"SettingsSave.dat"});
}

TEST_F(SaveLoadSystemTest, AGameFileThatCannotBeOpenedIsKeptAndNeverWritten) {
  // A folder in the file's place opens but cannot be read, like a file
  // behind an I/O error.
  fs::create_directories(GamePath() + "/inside");
  SaveLoadSystemBinaryFIle system(dir.path());
  ASSERT_NO_THROW(system.Initialize());
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot open " + GamePath()));
  EXPECT_TRUE(log.Contains(LogKind::Error, "saves no progress"));
  // Shows that the load ended as Unopenable and not as Unreadable, which would have tried to move
  // the path to the backup slot.
  EXPECT_FALSE(log.Contains("Cannot deserialize"));
  EXPECT_EQ(system.Data().Resources.Coins, 0);

  // Drops the errors logged while loading, so the counts below concern the saves alone.
  log.Clear();
  system.Data().Resources.Coins = 5;
  system.SaveGame();
  system.SaveGame();
  system.Flush();
  EXPECT_EQ(log.Count(LogKind::Warning), 1u) << "said once";
  // A write attempt would have failed on the folder and left an error, so zero errors means the
  // lock stopped it earlier.
  EXPECT_EQ(log.Count(LogKind::Error), 0u) << "no write was tried";
  EXPECT_TRUE(fs::is_directory(GamePath() + "/inside"));
  EXPECT_FALSE(fs::exists(BackupPath()));
  system.SaveSettings();  // the settings file is another matter
  system.Flush();
  EXPECT_TRUE(fs::exists(SettingsPath()));
}

TEST_F(SaveLoadSystemTest, ASettingsFileThatCannotBeOpenedIsKeptAndNeverWritten) {
  fs::create_directories(SettingsPath() + "/inside");
  SaveLoadSystemBinaryFIle system(dir.path());
  ASSERT_NO_THROW(system.Initialize());
  EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot open " + SettingsPath()));
  EXPECT_EQ(system.SettingsData().QualitySettings, 2);
  log.Clear();
  system.SaveSettings();
  // The lock belongs to one file: with the settings locked, the game must still be saved.
  system.SaveGame();
  system.Flush();
  EXPECT_TRUE(fs::is_directory(SettingsPath() + "/inside"));
  EXPECT_TRUE(log.Contains(LogKind::Warning, SettingsPath() + " is not saved in this run"));
  EXPECT_EQ(log.Count(LogKind::Error), 0u) << "no write was tried";
  EXPECT_TRUE(fs::exists(GamePath())) << "the game file is another matter";
}

TEST_F(SaveLoadSystemTest, ASecondInitializeKeepsTheRecords) {
  SaveLoadSystemBinaryFIle system(dir.path());
  system.Initialize();
  SaveData* data = &system.Data();
  // Changed but not saved, so a second load would bring the coins back to 0.
  data->Resources.Coins = 3;
  system.Initialize();
  EXPECT_EQ(&system.Data(), data);
  EXPECT_EQ(system.Data().Resources.Coins, 3);
}

TEST_F(SaveLoadSystemTest, AWriteErrorIsLoggedAndTheGameGoesOn) {
  Put(dir.File("file"), {1});
  // The parent is a regular file, so the data folder can never be created.
  SaveLoadSystemBinaryFIle system(dir.File("file/data"));  // a folder below a file
  system.Initialize();
  system.Data().Resources.Coins = 9;
  ASSERT_NO_THROW(system.SaveGame());
  ASSERT_NO_THROW(system.SaveSettings());
  system.Flush();
  // One error for each save and none from loading, where the files simply count as missing. The
  // first failure leaves the folder marked as not ready, so the second save tries again and logs
  // its own error.
  EXPECT_EQ(log.Count(LogKind::Error), 2u);
  EXPECT_TRUE(log.Contains(LogKind::Error, "Save exception: "));
  EXPECT_EQ(system.Data().Resources.Coins, 9);
}

TEST_F(SaveLoadSystemTest, UseBeforeInitializeIsAnError) {
  SaveLoadSystemBinaryFIle system(dir.path());
  EXPECT_THROW(system.Data(), std::logic_error);
  EXPECT_THROW(system.SettingsData(), std::logic_error);
  // Only sets a flag. The logic_error from Data comes up during Flush, where SaveFile catches and
  // logs it.
  ASSERT_NO_THROW(system.SaveGame());
  system.Flush();
  EXPECT_TRUE(log.Contains(LogKind::Error, "Save exception: "));
  // Encoding fails before any folder or writer is made, so nothing reaches the disk.
  EXPECT_TRUE(Names(dir.path()).empty());
}

// Runs `body` in a child process without the rights to change `folder`
// (an unprivileged user when the tests run as root), and gives what it
// wrote to `report` (empty when all went well).
std::string RunUnprivileged(const std::function<void(std::string& report)>& body) {
  // The child works on a copy of the test's memory, so a failed expectation there would not reach
  // this process. The pipe carries its findings back as text.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report;
    // The group goes first: once the user is no longer root, the process may not change its group.
    // If either call fails the body is skipped, because root would pass the permission checks it
    // depends on.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) report = "cannot drop root";
    if (report.empty()) body(report);
    // The child leaves through _exit, which runs no destructors, so its copy of the fixture does
    // not clean up the folder the parent still uses. Code 3 tells the parent that the report was
    // lost.
    if (!report.empty() && ::write(pipeFds[1], report.data(), report.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[512];
  // The loop ends when no write end is open any more, which is why the parent closed its own
  // first. Reading before waitpid also keeps a child with a long report from blocking on a full
  // pipe.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Catches a crash or a non-zero exit even when the child sent no text, so an empty result means
  // it really finished.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child did not end normally)";
  return report;
}

TEST_F(SaveLoadSystemTest, InAReadOnlyDataFolderTheGamePlaysAndTheLogSaysWhyNothingIsSaved) {
  const Bytes saved = SaveFormat::Default().Write(*testing::MakeSave(2));
  Put(GamePath(), saved);
  ::chmod(GamePath().c_str(), 0444);
  ::chmod(dir.path().c_str(), 0555);

  // The file can be read and the folder listed, but nothing can be created in it. Loading
  // therefore works and both saves fail.
  std::string report = RunUnprivileged([&](std::string& report) {
    engine::LogCapture childLog;
    SaveLoadSystemBinaryFIle system(dir.path());
    system.Initialize();
    if (system.Data().Resources.Coins != 1234) report += "the game file did not load; ";
    system.Data().Resources.Coins = 1300;  // play on
    system.SaveGame();
    system.SaveSettings();
    system.Flush();
    // Two errors, one for the game file and one for the settings file.
    if (childLog.Count(LogKind::Error) != 2 || !childLog.Contains(LogKind::Error, "Save exception: "))
      report += "the failed saves were not logged; ";
    if (system.Data().Resources.Coins != 1300) report += "the value in memory was lost; ";
  });
  ::chmod(dir.path().c_str(), 0755);
  // Checked after the folder's rights are restored, which also allows it to be cleaned up.
  EXPECT_EQ(report, "");
  EXPECT_EQ(Contents(GamePath()), saved);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"GameSave.dat"});
}

TEST_F(SaveLoadSystemTest, AGameFileWithoutReadPermissionIsKeptAndNeverWritten) {
  const Bytes saved = SaveFormat::Default().Write(*testing::MakeSave(2));
  Put(GamePath(), saved);
  ::chmod(GamePath().c_str(), 0200);
  ::chmod(dir.path().c_str(), 0777);

  // The game file gives no read right, but its folder is open to everyone. A rename needs rights
  // on the folder and not on the file, so only the lock keeps the save from replacing it.
  std::string report = RunUnprivileged([&](std::string& report) {
    engine::LogCapture childLog;
    SaveLoadSystemBinaryFIle system(dir.path());
    system.Initialize();
    if (!childLog.Contains(LogKind::Error, "Cannot open " + GamePath())) report += "the reason was not logged; ";
    if (system.Data().Resources.Coins != 0) report += "not a new game; ";
    system.Data().Resources.Coins = 5;
    system.SaveGame();
    system.Flush();
  });
  ::chmod(dir.path().c_str(), 0700);
  ::chmod(GamePath().c_str(), 0644);
  EXPECT_EQ(report, "");
  // Readable again by now; the coins set to 5 in the child must not have reached it.
  EXPECT_EQ(Contents(GamePath()), saved);
  // No backup either: the file was intact and stayed in its place.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"GameSave.dat"});
}

}  // namespace
}  // namespace garrison::persistence
