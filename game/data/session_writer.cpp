/*
 * Writes session payloads from one background thread. Keep stores the newest payload in waiting_
 * and wakes the thread. Run takes that payload, writes it with the lock released, then records the
 * outcome and notifies written_, which Flush and Remove wait on. The destructor sets stop_ and
 * joins the thread, which writes any waiting payload before it exits.
 */
#include "game/data/session_writer.h"

#include <utility>

#include "game/data/session_file.h"

namespace b3 {

// thread_ is declared last, so it starts only after path_, the mutex, the condition variables and
// the flags are constructed.
SessionFileWriter::SessionFileWriter(std::filesystem::path path)
    : path_(std::move(path)), thread_([this] { Run(); }) {}

SessionFileWriter::~SessionFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SessionFileWriter::Keep(std::vector<uint8_t> payload) {
  {
    std::lock_guard lock(mutex_);
    // Replaces any payload not yet taken: fifty quick Keeps leave only the fiftieth to be written.
    waiting_ = std::move(payload);
  }
  wake_.notify_one();
}

bool SessionFileWriter::Flush(std::string* error) {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return !waiting_ && !writing_; });
  if (failed_ && error) *error = error_;
  return !failed_;
}

bool SessionFileWriter::Remove() {
  std::unique_lock lock(mutex_);
  waiting_.reset();
  written_.wait(lock, [this] { return !writing_; });
  // Clearing failed_ makes a Flush after Remove report success.
  failed_ = false;
  // The lock is held through the removal, so the thread cannot start another write until the file
  // is gone.
  return RemoveSessionFile(path_);
}

void SessionFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stop_; });
    // Stopping still writes what is waiting: it is the newest state of the session.
    if (!waiting_) return;
    std::vector<uint8_t> payload = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    // The lock is released during the disk write so that Keep never waits for the disk.
    lock.unlock();
    std::string error;
    const bool ok = WriteSessionFile(path_, payload, &error);
    lock.lock();
    writing_ = false;
    failed_ = !ok;
    error_ = std::move(error);
    written_.notify_all();
  }
}

}  // namespace b3
