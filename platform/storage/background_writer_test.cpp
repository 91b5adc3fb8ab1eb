/*
 * Checks the writer against real files in a temporary folder. Where timing matters, HeldDisk stops
 * the writer thread inside a file sync, so a test can queue work, or let the writer go, while a
 * write is known to be under way. WaitForSyncs must come before such steps, and Open lets the
 * thread continue.
 */
#include "platform/storage/background_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/storage/temp_folder.h"

namespace engine::storage {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// A file that cannot be opened gives an empty vector, the same as an empty file.
Bytes Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A disk that holds every file sync until the test lets it go, and notes
// what each synced temporary held.
class HeldDisk {
 public:
  // The calls capture this object's address, so the disk must outlive any thread using them. Only
  // the file sync is held; the folder sync goes straight through.
  SyncCalls Calls() {
    return {[this](int fd, const std::string& path) {
              std::unique_lock lock(mutex_);
              synced_.push_back(Contents(path));
              // Both the waiting test and the held writer use this condition variable, each with
              // its own predicate, so all waiters are notified.
              changed_.notify_all();
              changed_.wait(lock, [&] { return open_; });
              return ::fsync(fd);
            },
            [](int fd, const std::string&) { return ::fsync(fd); }};
  }
  void WaitForSyncs(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return synced_.size() >= n; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<Bytes> synced() {
    std::lock_guard lock(mutex_);
    return synced_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  std::vector<Bytes> synced_;
};

TEST(BackgroundWriter, WritesTheNewestBytesAndDropsOlderOnesStillWaiting) {
  TempFolder dir;
  HeldDisk disk;
  BackgroundWriter writer(disk.Calls());
  const std::string save = dir.File("save"), settings = dir.File("settings");
  writer.Submit(save, {1});
  // From here {1} is off the waiting list, so the next submit cannot replace it.
  disk.WaitForSyncs(1);  // the first write is on the disk now
  writer.Submit(save, {2});
  writer.Submit(settings, {7});
  writer.Submit(save, {3});
  writer.Submit(save, {4});
  EXPECT_FALSE(writer.Flush(20ms)) << "the disk is held";
  disk.Open();
  ASSERT_TRUE(writer.Flush(5s));
  // While {1} is held, {2} is queued ahead of {7}, then {3} and {4} replace it in turn. That makes
  // two drops and three writes, with save still before settings.
  EXPECT_EQ(disk.synced(), (std::vector<Bytes>{{1}, {4}, {7}}));
  EXPECT_EQ(Contents(save), Bytes{4});
  EXPECT_EQ(Contents(settings), Bytes{7});
  const auto counts = writer.counts();
  EXPECT_EQ(counts.written, 3);
  EXPECT_EQ(counts.dropped, 2);
  EXPECT_TRUE(writer.TakeErrors().empty());
}

TEST(BackgroundWriter, AFailedWriteIsKeptForTheOwnerAndTheNextFileIsWritten) {
  TempFolder dir;
  BackgroundWriter writer;
  // The folder "missing" does not exist, so this write fails; Flush still returns true, since a
  // failed write counts as finished.
  writer.Submit(dir.File("missing/save"), {1});
  writer.Submit(dir.File("save"), {2});
  ASSERT_TRUE(writer.Flush(5s));
  const auto errors = writer.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dir.File("missing/save")), std::string::npos) << errors[0];
  EXPECT_TRUE(writer.TakeErrors().empty()) << "taken once";
  EXPECT_EQ(Contents(dir.File("save")), Bytes{2});
  EXPECT_EQ(writer.counts().failed, 1);
}

TEST(BackgroundWriter, GoingAwayWritesWhatIsWaiting) {
  TempFolder dir;
  {
    BackgroundWriter writer;
    for (std::uint8_t i = 0; i < 20; ++i) writer.Submit(dir.File("save"), {i});
  }
  EXPECT_EQ(Contents(dir.File("save")), Bytes{19});
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(dir.File("save"))));
}

// A disk that never answers does not hold the owner up when it goes away.
TEST(BackgroundWriter, GoingAwayDoesNotWaitForADiskThatHangs) {
  TempFolder dir;
  auto disk = std::make_shared<HeldDisk>();
  {
    BackgroundWriter writer(disk->Calls());
    writer.Submit(dir.File("save"), {1});
    // Makes sure a write is under way when the writer is destroyed, which is the case in which its
    // thread is detached.
    disk->WaitForSyncs(1);
    EXPECT_FALSE(writer.Flush(10ms));
  }
  disk->Open();  // the detached thread ends
  // Let it finish before the folder goes.
  for (int i = 0; i < 500 && !std::filesystem::exists(dir.File("save")); ++i) usleep(2000);
}

}  // namespace
}  // namespace engine::storage
