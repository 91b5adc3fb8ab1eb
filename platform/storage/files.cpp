/*
 * Reads whole files under a size limit and replaces files so that a reader finds either the old or
 * the new contents. A write goes to a temporary name, is synced and closed, and only then renamed
 * over the target; the folder is synced last so that the rename itself lasts. Descriptors are
 * owned by a small scope guard, and failures become system_error exceptions carrying the errno
 * value.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine::storage {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what, const std::string& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path);
}

// "save" gives ".", "/save" gives "/" and "/a/save" gives "/a".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Closes on scope exit unless released.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and gives close's result (errno set on failure).
  int Close() {
    // The member is cleared before closing, so the destructor cannot close the same number again,
    // even when close reports an error.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

void SyncFolder(const std::string& folder, const SyncCalls& sync) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) ThrowErrno(errno, "open folder", folder);
  // Some file systems cannot sync a folder; they report EINVAL.
  if (sync.folder(dir.get(), folder) != 0 && errno != EINVAL) ThrowErrno(errno, "sync folder", folder);
}

int Fsync(int fd, const std::string&) { return ::fsync(fd); }

}  // namespace

const SyncCalls& DiskSync() {
  static const SyncCalls calls{Fsync, Fsync};
  return calls;
}

ReadResult ReadFile(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // No file there: none by that name, or a file where a folder should be.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    ThrowErrno(errno, "open", path);
  }
  // Read in chunks rather than trusting the size the file claims now.
  constexpr std::size_t kChunk = 64 * 1024;
  std::vector<std::uint8_t>& bytes = result.bytes;
  for (;;) {
    std::size_t have = bytes.size();
    // Checked before the buffer grows, so it exceeds the limit by at most one chunk. A file of 100
    // bytes passes a limit of 100, since 100 > 100 is false and the next read returns 0; with a
    // limit of 99 it is too large.
    if (have > maxBytes) {
      result.status = ReadStatus::TooLarge;
      bytes.clear();
      bytes.shrink_to_fit();
      return result;
    }
    bytes.resize(have + kChunk);
    ssize_t n = ::read(fd.get(), bytes.data() + have, kChunk);
    if (n < 0) {
      if (errno == EINTR) {
        // Drops the unfilled chunk, because the next round takes the vector's size as the count of
        // bytes read.
        bytes.resize(have);
        continue;
      }
      ThrowErrno(errno, "read", path);
    }
    bytes.resize(have + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  if (bytes.size() > maxBytes) {
    result.status = ReadStatus::TooLarge;
    bytes.clear();
    return result;
  }
  bytes.shrink_to_fit();
  result.status = ReadStatus::Ok;
  return result;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, const SyncCalls& sync) {
  const std::string temp = TemporaryPathFor(path);
  // O_TRUNC discards what an earlier write left under this name, and O_NOFOLLOW makes the open
  // fail if the name is a symbolic link. A failure here is thrown before the try block, so nothing
  // is unlinked.
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (fd.get() < 0) ThrowErrno(errno, "create", temp);
  try {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // write may take fewer bytes than asked, so each round goes on from `done`.
      ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno, "write", temp);
      }
      // Without this a write that makes no progress would loop forever.
      if (n == 0) ThrowErrno(EIO, "write", temp);
      done += static_cast<std::size_t>(n);
    }
    if (sync.file(fd.get(), temp) != 0) ThrowErrno(errno, "sync", temp);
    // Closed by hand because close can report a late write error, which the destructor would drop.
    if (fd.Close() != 0) ThrowErrno(errno, "close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(errno, "rename " + temp + " to", path);
  } catch (...) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    throw;
  }
  // Outside the try block: the rename has already happened, so an error from here reaches the
  // caller with the new file in place.
  SyncFolder(FolderOf(path), sync);
}

bool RemoveTemporaryFor(const std::string& path) {
  const std::string temp = TemporaryPathFor(path);
  if (::unlink(temp.c_str()) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  ThrowErrno(errno, "remove", temp);
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    if (errno == ENOENT) {
      // Only a missing source means "nothing to move"; a missing target
      // folder is an error.
      struct stat st;
      if (::lstat(from.c_str(), &st) != 0 && errno == ENOENT) return false;
      // lstat may have changed errno, so the rename's own error is put back for the message.
      errno = ENOENT;
    }
    ThrowErrno(errno, "move " + from + " to", to);
  }
  SyncFolder(FolderOf(to), DiskSync());
  return true;
}

void CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw std::system_error(ec, "create folder " + path);
}

}  // namespace engine::storage
