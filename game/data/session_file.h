#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/files.h"

namespace b3 {

// The session file keeps a running fishing session, so that a crash, a closed window or a
// power cut does not lose it: one header and a payload of bytes that the session writes.
//
//   offset  size  field
//        0     8  magic "B3SESSN" and 0x1A
//        8     4  version (kSessionFileVersion)
//       12     4  payload length in bytes
//       16     4  CRC-32 of bytes 0-15 and of the payload
//       20     n  payload
//
// Every number is little-endian.
constexpr std::array<uint8_t, 8> kSessionFileMagic = {'B', '3', 'S', 'E', 'S', 'S', 'N', 0x1A};
constexpr uint32_t kSessionFileVersion = 1;
constexpr size_t kSessionFileHeader = 20;
// Far beyond any session (a big one is a few hundred kilobytes): a longer length is damage.
constexpr uint32_t kMaxSessionPayload = 64u << 20;
constexpr char kSessionFileName[] = "session.b3s";
constexpr char kSessionLockName[] = "session.lock";

enum class SessionFileError {
  kOk,
  kMissing,       // no session was interrupted
  kUnreadable,    // the file is there but cannot be read
  kCutShort,      // shorter than its header says
  kNotSession,    // not a session file at all
  kOtherVersion,  // written by another version of the game
  kDamaged,       // the checksum does not match, or bytes follow the payload
};

// The reason in words, to follow "The interrupted session cannot be resumed: ".
std::string SessionFileProblem(SessionFileError error);

// $XDG_STATE_HOME/bogwaddle3/session.b3s, else ~/.local/state/bogwaddle3/session.b3s;
// nothing without a home.
std::optional<std::filesystem::path> SessionFilePath();

// The whole file for a payload, and the payload of a whole file (pure, for the fuzzer).
std::vector<uint8_t> SessionFileBytes(std::span<const uint8_t> payload);
struct SessionFileRead {
  SessionFileError error = SessionFileError::kOk;
  std::vector<uint8_t> payload;
};
SessionFileRead ParseSessionFile(std::span<const uint8_t> bytes);

// Writes the session file whole: to a temporary file in its folder (made when missing,
// readable by the user only), flushed, renamed over the old one and the folder synced, so
// that a kill or a power cut at any moment leaves either the old file or the new one.
// With Durability::kSystem the flush to the disk is left to the system (see files.h).
bool WriteSessionFile(const std::filesystem::path& path, std::span<const uint8_t> payload,
                      std::string* error = nullptr, Durability durability = Durability::kDisk);

// Reads the session file; kMissing when there is none.
SessionFileRead ReadSessionFile(const std::filesystem::path& path);

// Puts a damaged session file aside as "session.damaged-YYYYMMDD-HHMMSS.b3s" in its folder
// (never over another file) and returns the new path; nothing when it cannot be renamed.
std::optional<std::filesystem::path> KeepDamagedSessionFile(const std::filesystem::path& path);

// Reads the session file at start-up. A damaged one is put aside at once, and `message`
// says in one text what was wrong and where the file went; a missing one gives no message.
SessionFileRead ReadOrSetAsideSessionFile(const std::filesystem::path& path, std::string& message);

// Removes the session file when its session has ended normally (and its characters are
// saved); a missing file is fine. The removal is synced, so the session cannot come back.
bool RemoveSessionFile(const std::filesystem::path& path);

// The lock that lets only one game window keep or resume the session file: held from
// Acquire until the object goes, released by the system if the game dies.
class SessionLock {
 public:
  // The lock file "session.lock" beside the session file; nothing when another game window
  // holds it (or the folder cannot be made).
  static std::optional<SessionLock> Acquire(const std::filesystem::path& sessionFile);

  SessionLock(SessionLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  SessionLock& operator=(SessionLock&& other) noexcept;
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  ~SessionLock();

 private:
  explicit SessionLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace b3
