#pragma once
// An advisory lock on a folder, held for as long as the object lives, so that
// only one game at a time uses a data folder. The lock goes with the process:
// a game that is killed leaves no lock behind.
#include <string>

namespace engine::storage {

class FolderLock {
 public:
  enum class Status { Held, Busy, Failed };

  // Creates the folder when it is missing, then takes the lock without
  // waiting: Held, Busy when another process holds it, Failed when the
  // folder cannot be made or opened (error() says why).
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Status status() const { return status_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Failed;
  std::string error_;
};

}  // namespace engine::storage
