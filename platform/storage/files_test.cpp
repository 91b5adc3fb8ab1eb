#include "platform/storage/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/storage/temp_folder.h"

namespace engine::storage {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 8));
  return b;
}

Bytes Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReadFile, TellsMissingFromPresentFromTooLarge) {
  TempFolder dir;
  EXPECT_EQ(ReadFile(dir.File("none"), 100).status, ReadStatus::Missing);

  WriteFileAtomic(dir.File("a"), Pattern(100, 1));
  ReadResult ok = ReadFile(dir.File("a"), 100);
  EXPECT_EQ(ok.status, ReadStatus::Ok);
  EXPECT_EQ(ok.bytes, Pattern(100, 1));

  ReadResult big = ReadFile(dir.File("a"), 99);
  EXPECT_EQ(big.status, ReadStatus::TooLarge);
  EXPECT_TRUE(big.bytes.empty());

  WriteFileAtomic(dir.File("empty"), {});
  EXPECT_EQ(ReadFile(dir.File("empty"), 10).status, ReadStatus::Ok);
}

TEST(ReadFile, ThrowsWhenAFileIsThereButCannotBeRead) {
  TempFolder dir;
  fs::create_directory(dir.File("folder"));
  try {
    ReadFile(dir.File("folder"), 100);
    FAIL() << "read a folder";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::is_a_directory);
    EXPECT_NE(std::string(e.what()).find(dir.File("folder")), std::string::npos) << e.what();
  }
}

TEST(ReadFile, APathThroughAFileIsMissing) {
  TempFolder dir;
  std::ofstream(dir.File("file")) << "x";
  EXPECT_EQ(ReadFile(dir.File("file") + "/below", 100).status, ReadStatus::Missing);
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  TempFolder dir;
  WriteFileAtomic(dir.File("save"), Pattern(5000, 1));
  WriteFileAtomic(dir.File("save"), Pattern(10, 2));
  EXPECT_EQ(Contents(dir.File("save")), Pattern(10, 2));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomic, OverwritesATemporaryLeftByACrash) {
  TempFolder dir;
  std::ofstream(TemporaryPathFor(dir.File("save"))) << "half a file from an earlier run, longer than the new one";
  WriteFileAtomic(dir.File("save"), Pattern(8, 3));
  EXPECT_EQ(Contents(dir.File("save")), Pattern(8, 3));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomic, AFailedRenameKeepsTheOldAndRemovesTheTemporary) {
  TempFolder dir;
  // A folder with something in it cannot be replaced by a file.
  fs::create_directories(dir.File("save/inside"));
  EXPECT_THROW(WriteFileAtomic(dir.File("save"), Pattern(10, 1)), std::system_error);
  EXPECT_TRUE(fs::is_directory(dir.File("save/inside")));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomic, AMissingFolderIsAnError) {
  TempFolder dir;
  EXPECT_THROW(WriteFileAtomic(dir.File("nowhere/save"), Pattern(10, 1)), std::system_error);
  EXPECT_TRUE(Names(dir.path()).empty());
}

// A write that fails part-way (here: the file size limit of the process is
// below the new contents) is reported, and the old file stays byte-exact.
// Runs in a child so the limit does not reach the test runner.
TEST(WriteFileAtomic, AFailedWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir.File("save");
  WriteFileAtomic(path, Pattern(4096, 7));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileAtomic(path, Pattern(256 * 1024, 9));
    } catch (const std::system_error& e) {
      ::_exit(e.code() == std::errc::file_too_large ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write did not fail; 2: it failed with another error";
  EXPECT_EQ(Contents(path), Pattern(4096, 7));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST(WriteFileAtomic, AWriterKilledAtAnyPointLeavesTheOldOrTheNewFile) {
  TempFolder dir;
  const std::string path = dir.File("save");
  const Bytes oldBytes = Pattern(512 << 10, 1), newBytes = Pattern((512 << 10) + 12345, 2);

  // How long one write takes here, so the kills spread over all of it.
  WriteFileAtomic(path, oldBytes);
  auto start = std::chrono::steady_clock::now();
  WriteFileAtomic(path, newBytes);
  auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const long window = std::max<long>(200, static_cast<long>(span.count()) * 3 / 2);

  std::mt19937 rng(20240611);
  int sawOld = 0, sawNew = 0;
  constexpr int kRuns = 200;
  for (int run = 0; run < kRuns; ++run) {
    WriteFileAtomic(path, oldBytes);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(3);
      try {
        WriteFileAtomic(path, newBytes);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, window)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the writer failed on its own, run " << run;

    Bytes now = ReadFile(path, newBytes.size() + 1).bytes;
    if (now == oldBytes) {
      ++sawOld;
    } else if (now == newBytes) {
      ++sawNew;
    } else {
      FAIL() << "run " << run << ": the file is neither the old nor the new one (" << now.size() << " bytes)";
    }
  }
  std::printf("kill test: %d runs, old file %d, new file %d\n", kRuns, sawOld, sawNew);
  // The kills fell before and after the rename, so both ends were tested.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  // A temporary left by a kill does not stop the next write.
  WriteFileAtomic(path, newBytes);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

// A kill cannot show whether the data was synced before the rename or the
// folder after it, so the two syncs are watched: when the file is synced its
// temporary holds every new byte and the old file is still in place; when
// the folder is synced the new file stands under its own name.
TEST(WriteFileAtomic, SyncsTheWholeTemporaryBeforeTheRenameAndTheFolderAfterIt) {
  TempFolder dir;
  const std::string path = dir.File("save");
  WriteFileAtomic(path, Pattern(100, 1));
  std::vector<std::string> calls;
  SyncCalls watch{[&](int fd, const std::string& p) {
                    calls.push_back("file " + p);
                    EXPECT_EQ(Contents(p), Pattern(3000, 2)) << "synced before every byte was written";
                    EXPECT_EQ(Contents(path), Pattern(100, 1)) << "synced after the rename";
                    return ::fsync(fd);
                  },
                  [&](int fd, const std::string& p) {
                    calls.push_back("folder " + p);
                    EXPECT_EQ(Contents(path), Pattern(3000, 2)) << "the folder was synced before the rename";
                    EXPECT_FALSE(fs::exists(TemporaryPathFor(path)));
                    return ::fsync(fd);
                  }};
  WriteFileAtomic(path, Pattern(3000, 2), watch);
  EXPECT_EQ(calls, (std::vector<std::string>{"file " + TemporaryPathFor(path), "folder " + dir.path()}));
}

struct FailedSyncCase {
  const char* name;
  bool fileFails;
  bool renamed;  // the new file is in place although the write reported an error
};

class WriteFileAtomicFailedSync : public ::testing::TestWithParam<FailedSyncCase> {};

// A sync that fails is an error; before the rename the old file stays.
TEST_P(WriteFileAtomicFailedSync, IsReported) {
  TempFolder dir;
  const std::string path = dir.File("save");
  WriteFileAtomic(path, Pattern(100, 1));
  const auto fail = [](int, const std::string&) {
    errno = EIO;
    return -1;
  };
  const auto pass = [](int fd, const std::string&) { return ::fsync(fd); };
  SyncCalls sync{GetParam().fileFails ? SyncCalls{fail, pass} : SyncCalls{pass, fail}};
  try {
    WriteFileAtomic(path, Pattern(200, 2), sync);
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::io_error);
  }
  EXPECT_EQ(Contents(path), GetParam().renamed ? Pattern(200, 2) : Pattern(100, 1));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

INSTANTIATE_TEST_SUITE_P(Syncs, WriteFileAtomicFailedSync,
                         ::testing::Values(FailedSyncCase{"File", true, false}, FailedSyncCase{"Folder", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveTemporaryFor, RemovesWhatAKilledWriteLeft) {
  TempFolder dir;
  const std::string path = dir.File("save");
  EXPECT_FALSE(RemoveTemporaryFor(path));
  std::ofstream(TemporaryPathFor(path)) << "half";
  std::ofstream(path) << "whole";
  EXPECT_TRUE(RemoveTemporaryFor(path));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"save"});
}

TEST(MoveFile, ReplacesTheTargetAndReportsAMissingSource) {
  TempFolder dir;
  WriteFileAtomic(dir.File("a"), Pattern(10, 1));
  WriteFileAtomic(dir.File("b"), Pattern(20, 2));
  EXPECT_TRUE(MoveFile(dir.File("a"), dir.File("b")));
  EXPECT_EQ(Contents(dir.File("b")), Pattern(10, 1));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"b"});
  EXPECT_FALSE(MoveFile(dir.File("a"), dir.File("b")));
  EXPECT_THROW(MoveFile(dir.File("b"), dir.File("no/such/folder")), std::system_error);
}

TEST(CreateDirectories, MakesParentsAndAcceptsAnExistingFolder) {
  TempFolder dir;
  CreateDirectories(dir.File("x/y/z"));
  CreateDirectories(dir.File("x/y/z"));
  EXPECT_TRUE(fs::is_directory(dir.File("x/y/z")));
  std::ofstream(dir.File("file")) << "x";
  EXPECT_THROW(CreateDirectories(dir.File("file")), std::system_error);
}

}  // namespace
}  // namespace engine::storage
