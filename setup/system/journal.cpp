/*
 * Writes and reads the journal file: a header of magic bytes and the product name with a 16-bit
 * length, then entries, each closed by an FNV-1a check over its own bytes. Begin creates and locks
 * this process's file, and Finish unlinks and closes it. FindUnfinishedJournals parses every
 * journal whose lock it can take and returns each one still locked, until ReleaseJournal does the
 * same unlink and close. The lock held on the open file is what tells a live run's journal from an
 * abandoned one.
 */
#include "setup/system/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "setup/base/byte_io.h"

namespace setup {

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'S', 'J', '1'};
constexpr const char* kPrefix = "setup-";
constexpr const char* kSuffix = ".journal";
// An entry: kind, type, flags, data length, data, check.
constexpr size_t kEntryOverhead = 1 + 1 + 4 + 4 + 4;
// This is the largest data length accepted when reading (1,048,576 bytes). A damaged length field
// above it ends the parse instead of being taken as real.
constexpr uint32_t kMaxEntryData = 1u << 20;

// FNV-1a: tells an entry that the power cut in half from a whole one.
uint32_t Check(std::span<const uint8_t> bytes) {
  // These are the 32-bit FNV-1a offset basis and prime. The writer and the reader apply the
  // function to identical byte ranges.
  uint32_t hash = 2166136261u;
  for (uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried, and a short write goes on from where it stopped.
    // A failure can leave a partial entry, which ParseJournal drops because its check cannot
    // match.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<uint8_t> ReadAll(int fd) {
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

}  // namespace

std::vector<uint8_t> FormatJournalEntry(const JournalEntry& entry) {
  ByteWriter out;
  out.U8(static_cast<uint8_t>(entry.kind));
  out.U8(entry.type);
  out.I32(entry.flags);
  out.U32(static_cast<uint32_t>(entry.data.size()));
  out.Raw(entry.data.data(), entry.data.size());
  // The check covers every byte written before it. For 5 data bytes that is 1+1+4+4+5 = 15 bytes,
  // the same range the parser recomputes as kEntryOverhead - 4 + length.
  out.U32(Check(out.Bytes()));
  return std::move(out.Bytes());
}

bool ParseJournal(const std::vector<uint8_t>& bytes, std::string* appName,
                  std::vector<JournalEntry>* entries) {
  ByteReader in(bytes);
  const auto magic = in.Take(sizeof kMagic);
  if (in.Failed() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) return false;
  const uint16_t nameLength = in.U16();
  *appName = in.String(nameLength);
  if (in.Failed()) return false;
  // Fewer than 14 bytes cannot hold even an entry with no data, so a tail cut that short is
  // ignored.
  while (in.Remaining() >= kEntryOverhead) {
    const size_t start = bytes.size() - in.Remaining();
    JournalEntry entry;
    entry.kind = static_cast<char>(in.U8());
    entry.type = in.U8();
    entry.flags = in.I32();
    const uint32_t length = in.U32();
    // A length over the cap, or longer than the bytes left for the data and its 4-byte check,
    // marks a cut entry. The 64-bit widening keeps length + 4 from wrapping.
    if (length > kMaxEntryData || in.Remaining() < static_cast<uint64_t>(length) + 4) break;
    entry.data = in.String(length);
    const uint32_t check = in.U32();
    if (check != Check(std::span(bytes).subspan(start, kEntryOverhead - 4 + length))) break;
    entries->push_back(std::move(entry));
  }
  // A cut or damaged entry only ends the list; false is kept for a bad header.
  return true;
}

Journal::~Journal() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Journal> Journal::Begin(const std::filesystem::path& root, const std::string& appName,
                                        std::string* error) {
  const std::filesystem::path file = root / (kPrefix + std::to_string(::getpid()) + kSuffix);
  // A journal of an earlier process with the same number was recovered before this one
  // starts; what is left of it is stale.
  ::unlink(file.c_str());
  // O_EXCL after the unlink requires a fresh file. LOCK_NB makes the lock attempt fail at once
  // instead of waiting, and the held lock is what marks this journal as live.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (error) *error = "cannot start the journal " + file.string() + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  // The Journal owns the descriptor from here on, so Finish can close it and remove the
  // half-written file when the header fails.
  std::unique_ptr<Journal> journal(new Journal(file, fd));
  ByteWriter header;
  header.Raw(kMagic, sizeof kMagic);
  const std::string name = appName.substr(0, 0xFFFF);
  header.U16(static_cast<uint16_t>(name.size()));
  header.Raw(name.data(), name.size());
  if (!WriteAll(fd, header.Bytes())) {
    if (error) *error = "cannot write the journal " + file.string() + ": " + std::strerror(errno);
    journal->Finish();
    return nullptr;
  }
  // The journal's name must be in its folder before the first change it guards.
  if (const int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // The header is synced too, so a recovery can read the product name even if the run dies before
  // its first phase boundary.
  journal->Sync();
  return journal;
}

bool Journal::Append(const JournalEntry& entry) {
  return fd_ >= 0 && WriteAll(fd_, FormatJournalEntry(entry));
}

bool Journal::Append(char kind, uint8_t type, const std::vector<std::string>& strings, int32_t flags) {
  JournalEntry entry;
  entry.kind = kind;
  entry.type = type;
  entry.flags = flags;
  for (const std::string& s : strings) {
    entry.data += s;
    entry.data += '\0';
  }
  return Append(entry);
}

void Journal::Sync() {
  if (fd_ >= 0) ::fdatasync(fd_);
}

void Journal::Commit() {
  Append(journal_kind::kCommit, 0, {}, 0);
  Sync();
}

// A second call does nothing. The name is unlinked while the lock is still held, so the name is
// gone before the lock is released.
void Journal::Finish() {
  if (fd_ < 0) return;
  ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
}

std::vector<UnfinishedJournal> FindUnfinishedJournals(const std::filesystem::path& root) {
  std::vector<UnfinishedJournal> found;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(root, ec)) {
    const std::string name = item.path().filename().string();
    if (name.rfind(kPrefix, 0) == 0 && name.size() > std::strlen(kSuffix) &&
        name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0)
      files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its run is still going
      ::close(fd);
      continue;
    }
    UnfinishedJournal journal;
    journal.file = file;
    journal.fd = fd;
    // A wrong header still yields a locked UnfinishedJournal, only with no entries, so the caller
    // releases it like any other.
    if (!ParseJournal(ReadAll(fd), &journal.appName, &journal.entries)) journal.entries.clear();
    for (const JournalEntry& e : journal.entries)
      if (e.kind == journal_kind::kCommit) journal.committed = true;
    found.push_back(std::move(journal));
  }
  return found;
}

void ReleaseJournal(UnfinishedJournal& journal) {
  if (journal.fd < 0) return;
  ::unlink(journal.file.c_str());
  ::close(journal.fd);
  journal.fd = -1;
}

}  // namespace setup
