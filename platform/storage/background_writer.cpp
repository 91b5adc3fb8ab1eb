/*
 * Keeps a list of files to write and lets one thread work through it from the front. One mutex
 * guards the list, the flags, the errors and the counts, and it is released for the write itself.
 * Submit wakes the thread; Flush waits until the list is empty and no write is under way.
 */
#include "platform/storage/background_writer.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::storage {

struct BackgroundWriter::State {
  explicit State(SyncCalls s) : sync(std::move(s)) {}

  struct Waiting {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };

  const SyncCalls sync;
  mutable std::mutex mutex;
  std::condition_variable wake;  // work arrived, or stop
  std::condition_variable idle;  // nothing waiting and nothing being written
  std::vector<Waiting> waiting;
  bool writing = false;
  bool stop = false;
  std::vector<std::string> errors;
  Counts counts;
  std::thread thread;
};

BackgroundWriter::BackgroundWriter(SyncCalls sync) : state_(std::make_shared<State>(std::move(sync))) {
  state_->thread = std::thread(&BackgroundWriter::Run, state_);
}

BackgroundWriter::~BackgroundWriter() {
  std::unique_lock lock(state_->mutex);
  state_->stop = true;
  const bool stuck = state_->writing;
  // The writer needs this mutex to see the stop flag, so joining with it held would deadlock.
  lock.unlock();
  state_->wake.notify_all();
  if (stuck)
    state_->thread.detach();  // it holds the state and ends when its writes do
  else
    state_->thread.join();
}

// The shared pointer is taken by value, so the state outlives the owner when the thread is
// detached.
void BackgroundWriter::Run(std::shared_ptr<State> state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->wake.wait(lock, [&] { return state->stop || !state->waiting.empty(); });
    if (state->waiting.empty()) return;  // stopping, nothing left
    State::Waiting next = std::move(state->waiting.front());
    state->waiting.erase(state->waiting.begin());
    state->writing = true;
    lock.unlock();
    std::string error;
    try {
      WriteFileAtomic(next.path, next.bytes, state->sync);
    } catch (const std::exception& e) {
      error = e.what();
      // An empty string means success below, so an exception without text must be given one.
      if (error.empty()) error = "write " + next.path;
    }
    lock.lock();
    state->writing = false;
    if (error.empty()) {
      ++state->counts.written;
    } else {
      ++state->counts.failed;
      state->errors.push_back(std::move(error));
    }
    if (state->waiting.empty()) state->idle.notify_all();
  }
}

void BackgroundWriter::Submit(std::string path, std::vector<std::uint8_t> bytes) {
  {
    std::lock_guard lock(state_->mutex);
    bool replaced = false;
    // A replaced entry keeps its place in the list. A file already being written is no longer
    // here, so its newer bytes are queued as another write.
    for (auto& w : state_->waiting)
      if (w.path == path) {
        w.bytes = std::move(bytes);
        ++state_->counts.dropped;
        replaced = true;
        break;
      }
    if (!replaced) state_->waiting.push_back({std::move(path), std::move(bytes)});
  }
  state_->wake.notify_one();
}

bool BackgroundWriter::Flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, limit, [&] { return state_->waiting.empty() && !state_->writing; });
}

std::vector<std::string> BackgroundWriter::TakeErrors() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->errors, {});
}

BackgroundWriter::Counts BackgroundWriter::counts() const {
  std::lock_guard lock(state_->mutex);
  return state_->counts;
}

}  // namespace engine::storage
