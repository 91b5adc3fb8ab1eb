/*
 * Checks that a held folder is busy for a second process, free again after the lock object goes,
 * and that a folder which cannot be created is reported. A forked child tries the lock and passes
 * the status back as its exit code.
 */
#include "platform/storage/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/temp_folder.h"

namespace engine::storage {
namespace {

// The status another process gets for `folder`.
FolderLock::Status StatusInAnotherProcess(const std::string& folder) {
  pid_t child = ::fork();
  if (child == 0) {
    // The child opens the folder anew, so its flock conflicts with the parent's even though it
    // inherited the parent's descriptor.
    FolderLock lock(folder);
    ::_exit(static_cast<int>(lock.status()));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<FolderLock::Status>(WEXITSTATUS(status));
}

TEST(FolderLock, OneProcessAtATimeHoldsAFolder) {
  TempFolder dir;
  const std::string folder = dir.File("data");
  {
    FolderLock lock(folder);
    ASSERT_EQ(lock.status(), FolderLock::Status::Held) << lock.error();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when missing";
    EXPECT_EQ(StatusInAnotherProcess(folder), FolderLock::Status::Busy);
  }
  EXPECT_EQ(StatusInAnotherProcess(folder), FolderLock::Status::Held) << "released with the object";
}

TEST(FolderLock, AFolderThatCannotBeMadeFails) {
  TempFolder dir;
  // A plain file stands where a parent folder is needed, so creation must fail.
  std::ofstream(dir.File("file")) << "x";
  FolderLock lock(dir.File("file/data"));
  EXPECT_EQ(lock.status(), FolderLock::Status::Failed);
  EXPECT_NE(lock.error().find(dir.File("file/data")), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace engine::storage
