/*
 * Makes the folder, opens it and puts a non-blocking exclusive flock on its descriptor, which the
 * object keeps open until destruction.
 */
#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/storage/files.h"

namespace engine::storage {

FolderLock::FolderLock(const std::string& folder) {
  try {
    CreateDirectories(folder);
  } catch (const std::exception& e) {
    // The status stays at its initial Failed on this path.
    error_ = e.what();
    return;
  }
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "open folder " + folder + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    status_ = Status::Held;
    return;
  }
  // Saved first, since building the message and closing may change errno.
  const int error = errno;
  status_ = error == EWOULDBLOCK ? Status::Busy : Status::Failed;
  error_ = "lock folder " + folder + ": " + std::strerror(error);
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::storage
