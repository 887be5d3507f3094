#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace b3 {

// Keeps the session file up to date from a thread of its own, so that a move or a cast never
// waits for the disk: Keep hands over the newest payload and returns at once, and the thread
// writes it whole and to the disk (WriteSessionFile). Only the newest state matters, so a
// payload handed over while another is being written replaces any older one still waiting.
// A kill loses at most the payloads not yet written (a few milliseconds' worth): the session
// then resumes a move earlier, never damaged.
class SessionFileWriter {
 public:
  explicit SessionFileWriter(std::filesystem::path path);
  // Writes what is still waiting, then stops the thread.
  ~SessionFileWriter();
  SessionFileWriter(const SessionFileWriter&) = delete;
  SessionFileWriter& operator=(const SessionFileWriter&) = delete;

  void Keep(std::vector<uint8_t> payload);
  // Waits until every payload handed over is written; false (and why) when the newest
  // write failed. A failed write is tried again with the next payload.
  bool Flush(std::string* error = nullptr);
  // The session has ended normally: drops what is waiting, waits for a write in progress
  // and removes the file.
  bool Remove();

 private:
  void Run();

  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::optional<std::vector<uint8_t>> waiting_;
  bool writing_ = false;
  bool stop_ = false;
  bool failed_ = false;
  std::string error_;
  std::thread thread_;
};

}  // namespace b3
