/*
 * Journals each change of an install so that a later start can undo or finish a run that was
 * killed, and replays those journals at startup. The Journal* helpers append rollback, cleanup,
 * registry-value, withdrawal and file-move entries, doing nothing when the system has no journal.
 * RecoverUnfinishedRuns removes stray temporary files, then either carries on an uninstall job
 * read from the journal or replays its entries newest first. It rolls back an uncommitted run and
 * runs only the cleanup of a committed one.
 */
#include "setup/undo/install_journal.h"

#include <algorithm>

#include "setup/base/format.h"
#include "setup/core/msg_box.h"
#include "setup/system/journal_entries.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/ui/control.h"
#include "setup/undo/undo_changes.h"
#include "setup/undo/uninstall_journal.h"

namespace setup {

namespace {

// The value type goes first as four bytes, lowest first, then the raw bytes; RestoreJournaledValue
// reads them back in that order.
void PutValue(std::string* data, uint32_t type, const std::vector<uint8_t>& bytes) {
  for (int i = 0; i < 4; ++i) data->push_back(static_cast<char>(type >> (8 * i)));
  data->append(bytes.begin(), bytes.end());
}

}  // namespace

// The data holds the subkey and the value name, each ending in a NUL. Type 0 means the value did
// not exist and is deleted. Otherwise the type and old bytes follow: subkey "Software\X" (10
// characters) and name "V" give start 13, so the type is read from bytes 13 to 16.
void RestoreJournaledValue(System& system, const JournalEntry& entry) {
  const UndoRecord strings{0, 0, entry.data};
  const std::string subkey = strings.String(0), name = strings.String(1);
  Registry& reg = system.registry();
  const uint32_t root = static_cast<uint32_t>(entry.flags);
  RegKey key;
  if (entry.type == 0) {
    if (reg.OpenKey(root, subkey, kKeySetValue, &key) == 0) reg.DeleteValue(key, name);
    return;
  }
  const size_t start = subkey.size() + name.size() + 2;
  if (entry.data.size() < start + 4) return;
  uint32_t type = 0;
  for (int i = 0; i < 4; ++i)
    type |= static_cast<uint32_t>(static_cast<uint8_t>(entry.data[start + i])) << (8 * i);
  const std::vector<uint8_t> bytes(entry.data.begin() + static_cast<std::ptrdiff_t>(start + 4),
                                   entry.data.end());
  if (reg.CreateKey(root, subkey, kKeySetValue, &key) == 0) reg.SetValue(key, name, type, bytes);
}

namespace {

// Finishes a replacement that was cut between deleting the old file and renaming the new.
void FinishMove(System& system, const JournalEntry& entry) {
  const UndoRecord strings{0, 0, entry.data};
  FileSystem& files = system.files();
  const std::string from = strings.String(0), to = strings.String(1);
  // Moves only when the destination is absent and the source still exists, so a replacement
  // already completed is left alone.
  if (!files.PathExists(to) && files.FileExists(from)) files.MoveFile(from, to);
}

// Tells the user what the recovery of one run does.
void Announce(const std::string& text) {
  ui::Application& app = SetupApplication();
  // Without a window, the announcement goes to the transcript as a recover line instead of a
  // message box.
  if (app.Headless()) {
    app.Record().Line("recover \"" + ui::EscapeText(text) + "\"");
    return;
  }
  MsgBox(text, "Setup", ui::MsgKind::kInformation, ui::MsgButtons::kOk);
}

// The temporary files of atomic writes that the killed run had begun. Only such names
// (".NAME.XXXXXX") on a drive of this system are deleted.
void RemoveTempFiles(System& system, const UnfinishedJournal& journal) {
  for (const JournalEntry& e : journal.entries) {
    if (e.kind != journal_kind::kTempFile) continue;
    const std::filesystem::path temp = UndoRecord{0, 0, e.data}.String(0);
    const std::string name = temp.filename().string();
    // Only names of at least 9 characters that start with '.' and have a '.' seven from the end,
    // as ".a.XXXXXX", are removed. Paths for which HostToWindows yields nothing are skipped.
    if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.' ||
        !system.paths().HostToWindows(temp))
      continue;
    std::error_code ec;
    // symlink_status keeps a link with such a name from being followed. Only regular files are
    // removed, and errors are ignored through ec.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec)))
      std::filesystem::remove(temp, ec);
  }
}

}  // namespace

// Recovery replays cleanup entries whether or not the run committed, and rollback entries only
// when it did not.
void JournalUndo(System& system, UndoRecordType type, const std::vector<std::string>& strings, int32_t flags,
                 bool cleanup) {
  if (Journal* journal = system.journal())
    journal->Append(cleanup ? journal_kind::kCleanup : journal_kind::kRollback, static_cast<uint8_t>(type),
                    strings, flags);
}

// The value is read before it changes. If it cannot be read, the entry keeps type 0 so that
// recovery deletes the value. Otherwise it gets type 1 plus the old type and bytes so that
// recovery writes them back.
void JournalRegistryValue(System& system, uint32_t root, const std::string& subkey, const std::string& name) {
  Journal* journal = system.journal();
  if (!journal) return;
  JournalEntry entry;
  entry.kind = journal_kind::kRestoreValue;
  entry.flags = static_cast<int32_t>(root);
  entry.data = subkey + '\0' + name + '\0';
  RegKey key;
  uint32_t type = 0;
  std::vector<uint8_t> bytes;
  Registry& reg = system.registry();
  if (reg.OpenKey(root, subkey, kKeyQueryValue, &key) == 0 && reg.QueryValue(key, name, &type, &bytes) == 0) {
    entry.type = 1;
    PutValue(&entry.data, type, bytes);
  }
  journal->Append(entry);
}

// Because recovery reads the journal backwards, a withdraw entry cancels the nearest older
// DeleteFile rollback entry with the same data.
void JournalWithdraw(System& system, const std::vector<std::string>& strings) {
  if (Journal* journal = system.journal()) journal->Append(journal_kind::kWithdraw, 0, strings, 0);
}

void JournalReplacement(System& system, const std::string& from, const std::string& to) {
  if (Journal* journal = system.journal()) journal->Append(journal_kind::kFinishMove, 0, {from, to}, 0);
}

int RecoverUnfinishedRuns(System& system, std::vector<RecoveredUninstall>* uninstalls) {
  std::vector<UnfinishedJournal> journals = FindUnfinishedJournals(system.RootDir());
  for (UnfinishedJournal& journal : journals) {
    RemoveTempFiles(system, journal);
    UninstallJob job;
    bool complete = false;
    if (ReadUninstallJob(journal, &job, &complete)) {
      system.RecordEvent("recovered " + journal.file.filename().string());
      if (!complete) {  // killed before its first change: nothing to finish
        ReleaseJournal(journal);
        continue;
      }
      Announce(Format(kRecoverUninstallText, journal.appName.c_str()));
      // The job goes on under this process's journal (so that a kill now is finished by
      // the next start in turn) before the old one goes.
      const bool journaled = !system.journal() && BeginUninstallJournal(system, job);
      ReleaseJournal(journal);
      RecoveredUninstall done{job.appName, job.programPath, CarryOutUninstall(system, job)};
      if (journaled) system.EndJournal();
      if (uninstalls) uninstalls->push_back(std::move(done));
      continue;
    }
    // Counts rollbacks minus withdrawals for the announcement, never below zero: three rollbacks
    // and one withdraw give 2.
    size_t changes = 0;
    for (const JournalEntry& e : journal.entries) {
      if (e.kind == journal_kind::kRollback) ++changes;
      if (e.kind == journal_kind::kWithdraw && changes > 0) --changes;
    }
    Announce(journal.committed ? Format(kRecoverCleanupText, journal.appName.c_str())
                               : Format(kRecoverText, journal.appName.c_str(), changes));
    std::vector<std::string> withdrawn;  // files whose next older deletion entry is void
    // Newest first, so changes are undone in reverse order and each withdraw is met before the
    // deletion entry it cancels.
    for (auto it = journal.entries.rbegin(); it != journal.entries.rend(); ++it) {
      const JournalEntry& e = *it;
      const bool rollback = !journal.committed;
      if (e.kind == journal_kind::kWithdraw) {
        withdrawn.push_back(e.data);
        continue;
      }
      if (e.kind == journal_kind::kRollback && e.type == static_cast<uint8_t>(UndoRecordType::DeleteFile)) {
        const auto void_ = std::find(withdrawn.begin(), withdrawn.end(), e.data);
        if (void_ != withdrawn.end()) {
          withdrawn.erase(void_);
          continue;
        }
      }
      if (e.kind == journal_kind::kCleanup || (rollback && e.kind == journal_kind::kRollback)) {
        TUndoChanges undo(system);
        undo.AddRecord(UndoRecord{e.type, e.flags, e.data});
        undo.Process(UndoMode::Rollback);
      } else if (rollback && e.kind == journal_kind::kRestoreValue) {
        RestoreJournaledValue(system, e);
      } else if (rollback && e.kind == journal_kind::kFinishMove) {
        FinishMove(system, e);
      }
    }
    system.RecordEvent("recovered " + journal.file.filename().string());
    ReleaseJournal(journal);
  }
  return static_cast<int>(journals.size());
}

}  // namespace setup
