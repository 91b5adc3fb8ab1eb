#pragma once
// File operations for save data: whole-file reads with a size limit, and
// writes that are atomic and durable (a crash or a failing write leaves the
// previous file as it was, byte for byte). Failures throw std::system_error
// whose message names the operation and the path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::storage {

enum class ReadStatus { Ok, Missing, TooLarge };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::vector<std::uint8_t> bytes;  // the contents when Ok
};

// The whole file. Missing when there is no file at `path` (also when a
// file stands where the path needs a folder); TooLarge (and no
// bytes) when it holds more than `maxBytes`. Throws when the file exists but
// cannot be opened or read (permissions, I/O error, a folder).
ReadResult ReadFile(const std::string& path, std::size_t maxBytes);

// How a durable write forces data onto the disk: `file` syncs the open
// temporary file `path`, `folder` the open folder `path` (each returns 0, or
// -1 with errno set, like fsync). A kill cannot tell whether either ran, so
// tests put their own in to see when they are called or to make them fail.
struct SyncCalls {
  std::function<int(int fd, const std::string& path)> file;
  std::function<int(int fd, const std::string& path)> folder;
};

// fsync for both.
const SyncCalls& DiskSync();

// Replaces the file at `path` with `bytes`: writes `path` + ".tmp" in the
// same folder, checks every write, syncs it, renames it over `path` and
// syncs the folder. On any error before the rename the temporary file is
// removed and the old file stays; the error is thrown.
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                     const SyncCalls& sync = DiskSync());

// The name of the temporary file that WriteFileAtomic uses for `path`.
std::string TemporaryPathFor(const std::string& path);

// Removes the temporary file that a write killed part-way left for `path`;
// true when there was one. Throws when one is there but cannot be removed.
bool RemoveTemporaryFor(const std::string& path);

// Renames `from` to `to`, replacing a file there, and syncs the folder.
// False (and nothing done) when there is no `from`; throws on other errors.
bool MoveFile(const std::string& from, const std::string& to);

// Creates the folder and its parents when missing; throws when it cannot.
void CreateDirectories(const std::string& path);

}  // namespace engine::storage
