/*
 * Builds, checks, writes and reads the session file: a 20-byte header of magic, version, payload
 * length and a CRC-32 over those 16 bytes plus the payload, then the payload. SessionFileBytes and
 * ParseSessionFile are the pure halves; WriteSessionFile and ReadSessionFile add the folder and
 * the disk. ReadOrSetAsideSessionFile joins reading, the wording of SessionFileProblem and moving
 * a bad file aside under a unique name. SessionLock holds an exclusive flock on a file beside the
 * session file so that only one game process keeps or resumes it at a time.
 */
#include "game/data/session_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/base/byte_io.h"
#include "game/base/files.h"

namespace b3 {

namespace {

// The CRC runs over the header and then the payload as one stream, so the writer and the reader
// must pass exactly the same 16 header bytes.
uint32_t Checksum(std::span<const uint8_t> header, std::span<const uint8_t> payload) {
  uLong crc = crc32(0, nullptr, 0);
  crc = crc32(crc, header.data(), static_cast<uInt>(header.size()));
  // zlib counts in uInt; a payload is far below 4 GB (kMaxSessionPayload).
  // (zlib takes a null buffer for "start again", so an empty payload adds nothing at all.)
  if (!payload.empty()) crc = crc32(crc, payload.data(), static_cast<uInt>(payload.size()));
  return static_cast<uint32_t>(crc);
}

// The state folder holds what the user plays, so it is his alone.
bool MakeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // Parents get default permissions; only the last folder is made with mode 0700. EEXIST counts as
  // success so that a folder made by another process in between is accepted. An existing folder is
  // taken as it is, without its mode being checked.
  std::filesystem::create_directories(dir.parent_path(), ec);
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// The local time stamp is year, month, day, then hour, minute and second; attempt 0 has no suffix,
// attempt 1 adds "-2", attempt 2 adds "-3", so several files set aside within one second get
// distinct names.
std::string DamagedName(int attempt) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("session.damaged-") + stamp;
  if (attempt > 0) name += "-" + std::to_string(attempt + 1);
  return name + ".b3s";
}

}  // namespace

std::string SessionFileProblem(SessionFileError error) {
  switch (error) {
    case SessionFileError::kOk: return "";
    case SessionFileError::kMissing: return "there is no saved session";
    case SessionFileError::kUnreadable: return "its file cannot be read";
    case SessionFileError::kCutShort: return "its file is cut short";
    case SessionFileError::kNotSession: return "its file is not a Bogwaddle III session";
    case SessionFileError::kOtherVersion: return "its file was saved by another version of the game";
    case SessionFileError::kDamaged: return "its file is damaged";
  }
  // Reached only for a value outside the enumerators, which is then reported as damage.
  return "its file is damaged";
}

std::optional<std::filesystem::path> SessionFilePath() {
  const auto folder = UserFolder("XDG_STATE_HOME", ".local/state");
  if (!folder) return std::nullopt;
  return *folder / kSessionFileName;
}

std::vector<uint8_t> SessionFileBytes(std::span<const uint8_t> payload) {
  ByteWriter out;
  // The header fields are written in layout order, and the checksum is taken over the 16 bytes
  // written so far, before the checksum itself is appended.
  out.Bytes().reserve(kSessionFileHeader + payload.size());
  out.Raw(kSessionFileMagic.data(), kSessionFileMagic.size());
  out.U32(kSessionFileVersion);
  out.U32(static_cast<uint32_t>(payload.size()));
  out.U32(Checksum(std::span(out.Bytes()).first(16), payload));
  out.Raw(payload.data(), payload.size());
  return std::move(out.Bytes());
}

SessionFileRead ParseSessionFile(std::span<const uint8_t> bytes) {
  SessionFileRead read;
  // Every failure returns an empty payload together with its error, so a caller never sees part of
  // a payload.
  auto fail = [&](SessionFileError error) {
    read.error = error;
    read.payload.clear();
    return read;
  };
  ByteReader in(bytes);
  std::array<uint8_t, 8> magic{};
  in.Bytes(magic.data(), magic.size());
  // A file cut inside its magic is still told by what is there of it.
  const size_t seen = std::min(bytes.size(), magic.size());
  // An empty file compares zero bytes and so passes here; the header reads below then fail, making
  // it kCutShort rather than kNotSession.
  if (!std::equal(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(seen), kSessionFileMagic.begin()))
    return fail(SessionFileError::kNotSession);
  const uint32_t version = in.U32();
  const uint32_t length = in.U32();
  const uint32_t checksum = in.U32();
  // The order of the checks decides the error: a short header, then the version, then the length
  // cap, then a short payload. A length of 0x7F000000 or more is over the cap, so it is reported
  // as damage even though the file is also too short.
  if (in.Failed()) return fail(SessionFileError::kCutShort);
  if (version != kSessionFileVersion) return fail(SessionFileError::kOtherVersion);
  if (length > kMaxSessionPayload) return fail(SessionFileError::kDamaged);
  if (!in.Has(length)) return fail(SessionFileError::kCutShort);
  const auto payload = in.Take(length);
  // A length one too small still fits, but then bytes remain after the payload and the file is
  // damaged; a length that fits exactly is then tested against the checksum.
  if (!in.AtEnd() || Checksum(bytes.first(16), payload) != checksum) return fail(SessionFileError::kDamaged);
  read.payload.assign(payload.begin(), payload.end());
  return read;
}

bool WriteSessionFile(const std::filesystem::path& path, std::span<const uint8_t> payload, std::string* error,
                      Durability durability) {
  // The cap also keeps the length within the 32-bit header field.
  if (payload.size() > kMaxSessionPayload) {
    if (error) *error = "the session is too big to keep";
    return false;
  }
  if (!MakeFolder(path.parent_path())) {
    if (error) *error = std::string("cannot make the folder: ") + std::strerror(errno);
    return false;
  }
  return WriteFileAtomically(path, SessionFileBytes(payload), error, durability);
}

SessionFileRead ReadSessionFile(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link that points nowhere counts as present and
  // then fails to read as kUnreadable.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    return {SessionFileError::kMissing, {}};
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return {SessionFileError::kUnreadable, {}};
  return ParseSessionFile(*bytes);
}

std::optional<std::filesystem::path> KeepDamagedSessionFile(const std::filesystem::path& path) {
  // Up to 100 names are tried; EEXIST moves on to the next name. EINVAL or ENOSYS means the file
  // system lacks the no-replace rename, and the code falls back to link, which also refuses an
  // existing name. Any other error gives up at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto aside = path.parent_path() / DamagedName(attempt);
    // Never over another kept file: RENAME_NOREPLACE, or a hard link where the file system
    // cannot do that.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolder(path.parent_path());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // After the link both names refer to the file; unlinking the old name completes the move.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolder(path.parent_path());
      return aside;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

SessionFileRead ReadOrSetAsideSessionFile(const std::filesystem::path& path, std::string& message) {
  message.clear();
  SessionFileRead read = ReadSessionFile(path);
  if (read.error == SessionFileError::kOk || read.error == SessionFileError::kMissing) return read;
  message = "The interrupted fishing session cannot be resumed: " + SessionFileProblem(read.error) + ".";
  // A file that cannot be read is left where it is, and the message then has no second line.
  if (read.error == SessionFileError::kUnreadable) return read;
  if (const auto aside = KeepDamagedSessionFile(path))
    message += "\nIt has been kept as " + aside->string() + ".";
  else
    message += "\nIt could not be put aside and stays as " + path.string() + ".";
  return read;
}

bool RemoveSessionFile(const std::filesystem::path& path) {
  // ENOENT is accepted, so removing twice succeeds; the folder is synced only after an actual
  // unlink or a missing file.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  SyncFolder(path.parent_path());
  return true;
}

std::optional<SessionLock> SessionLock::Acquire(const std::filesystem::path& sessionFile) {
  if (!MakeFolder(sessionFile.parent_path())) return std::nullopt;
  const auto lockFile = sessionFile.parent_path() / kSessionLockName;
  // O_NOFOLLOW refuses a symbolic link in place of the lock file, and O_CLOEXEC keeps the
  // descriptor out of spawned programs. flock belongs to this open file description, so a second
  // Acquire in the same process fails as well.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  // LOCK_NB makes a held lock fail at once instead of waiting; the descriptor is closed so that a
  // refusal leaks nothing.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return SessionLock(fd);
}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
  if (this != &other) {
    // Closing our own descriptor first releases any lock held before; the self-move test keeps a
    // held descriptor from being closed.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// Closing the descriptor releases the lock; a moved-from object holds -1 and closes nothing.
SessionLock::~SessionLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace b3
