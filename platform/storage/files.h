#pragma once
// File operations for save data: whole-file reads with a size limit, and
// writes that are atomic and durable (a crash or a failing write leaves the
// previous file as it was, byte for byte). Failures throw std::system_error
// whose message names the operation and the path.
#include <cstddef>
#include <cstdint>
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

// Replaces the file at `path` with `bytes`: writes `path` + ".tmp" in the
// same folder, checks every write, syncs it, renames it over `path` and
// syncs the folder. On any error before the rename the temporary file is
// removed and the old file stays; the error is thrown.
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

// The name of the temporary file that WriteFileAtomic uses for `path`.
std::string TemporaryPathFor(const std::string& path);

// Renames `from` to `to`, replacing a file there, and syncs the folder.
// False (and nothing done) when there is no `from`; throws on other errors.
bool MoveFile(const std::string& from, const std::string& to);

// Creates the folder and its parents when missing; throws when it cannot.
void CreateDirectories(const std::string& path);

}  // namespace engine::storage
