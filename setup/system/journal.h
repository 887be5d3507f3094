#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace setup {

// The write-ahead journal of a run that changes the system: before each change, the
// record that reverses it is appended to ROOT/setup-PID.journal. The file is locked while
// its process lives, so that a journal nobody holds is the journal of a run that was
// killed (or lost with the machine's power): the next run recovers it. Appends are plain
// writes (a killed process loses nothing that was written); Sync makes them durable at
// the phase boundaries of the install.
//
// Entry kinds:
//   kRollback  an undo record, processed in rollback mode when the run never committed
//   kCleanup   an undo record processed in any case (temporary files and folders)
//   kRestoreValue  a registry value as it was before the run changed it (`type` 1 when
//                  it existed, `flags` the root key, strings: subkey, name, then its
//                  4-byte value type and its bytes)
//   kFinishMove    strings `from`, `to`: a replacement cut between the deletion of the
//                  old file and the rename of the new one is finished
//   kWithdraw      strings `file`: the newest kRollback entry deleting that file before
//                  this one is void (the name was found taken by another)
//   kCommit        the run completed: only the cleanup entries are left to process
struct JournalEntry {
  char kind = 0;
  uint8_t type = 0;
  int32_t flags = 0;
  std::string data;  // strings, each followed by a zero byte (and raw bytes after them)
};

namespace journal_kind {
inline constexpr char kRollback = 'U';
inline constexpr char kCleanup = 'X';
inline constexpr char kRestoreValue = 'V';
inline constexpr char kFinishMove = 'M';
inline constexpr char kWithdraw = 'W';
inline constexpr char kCommit = 'C';
}  // namespace journal_kind

class Journal {
 public:
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Starts the journal of this process in `root` for the product `appName`. Nothing
  // (with a reason) when the file cannot be made.
  static std::unique_ptr<Journal> Begin(const std::filesystem::path& root, const std::string& appName,
                                        std::string* error);

  // Appends one entry (one write); false when the write failed.
  bool Append(const JournalEntry& entry);
  bool Append(char kind, uint8_t type, const std::vector<std::string>& strings, int32_t flags);
  // Makes what was appended durable (a phase boundary).
  void Sync();
  // The run completed: a synced commit entry.
  void Commit();
  // The run ended and left nothing to undo: the file goes.
  void Finish();

  const std::filesystem::path& File() const { return file_; }

 private:
  Journal(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_ = -1;
};

// A journal left by a run that no longer holds it.
struct UnfinishedJournal {
  std::filesystem::path file;
  std::string appName;
  std::vector<JournalEntry> entries;  // as far as they could be read
  bool committed = false;
  int fd = -1;  // locked while it is recovered; closed by ReleaseJournal
};

// The journals in `root` that no living process holds, each locked for the caller (its
// entries up to the first that was cut short or damaged).
std::vector<UnfinishedJournal> FindUnfinishedJournals(const std::filesystem::path& root);
// Deletes a recovered journal and lets go of it.
void ReleaseJournal(UnfinishedJournal& journal);

// The bytes of a journal entry and their reading back (for the recovery and the tests).
std::vector<uint8_t> FormatJournalEntry(const JournalEntry& entry);
// Reads the entries of a journal's bytes after its header; stops at the first entry that
// is cut short or damaged. False when the header is wrong.
bool ParseJournal(const std::vector<uint8_t>& bytes, std::string* appName,
                  std::vector<JournalEntry>* entries);

}  // namespace setup
