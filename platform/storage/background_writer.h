#pragma once
// Writes whole files on a thread of its own, so that the thread handing the
// bytes over never waits for the disk. Each file is written with
// WriteFileAtomic (temporary file, sync, rename, folder sync), so a kill at
// any moment leaves the old file or the new one, whole.
//
// Only the newest bytes of a file count: a snapshot still waiting when a
// newer one of the same file arrives is dropped. Files are written in the
// order they were first handed over while none of them was waiting.
// A failed write is kept as a message for the owner to collect; the thread
// goes on with the next file.
//
// The owning thread calls every member; the writer thread touches only the
// bytes and the files.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/files.h"

namespace engine::storage {

class BackgroundWriter {
 public:
  explicit BackgroundWriter(SyncCalls sync = DiskSync());
  // Writes what is still waiting, then ends the thread. When a write is
  // still under way (a disk that does not answer) the thread is left to
  // finish on its own and nobody waits for it.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Hands over the new contents of `path`, replacing any still waiting.
  void Submit(std::string path, std::vector<std::uint8_t> bytes);

  // Waits until every file handed over so far is written (or has failed).
  // False when `limit` passed first.
  bool Flush(std::chrono::milliseconds limit);

  // The messages of the writes that failed since the last call, oldest first.
  std::vector<std::string> TakeErrors();

  struct Counts {
    int written = 0;  // writes that completed
    int failed = 0;
    int dropped = 0;  // snapshots replaced by newer ones before their write
  };
  Counts counts() const;

 private:
  struct State;
  static void Run(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace engine::storage
