/*
 * Journals an uninstall so that a killed run can be finished later, and carries the uninstall out.
 * BeginUninstallJournal writes a head entry, then every record, then any progress carried over.
 * CarryOutUninstall processes the records not yet done, and its TUndoChanges hooks journal each
 * shared-file answer, finished step and finished record. It then deletes the log and the program
 * and retries the folders that held them. ReadUninstallJob rebuilds an UninstallJob from such a
 * journal, counting finished records newest first, so a new run resumes at the next record.
 */
#include "setup/undo/uninstall_journal.h"

#include <algorithm>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"
#include "setup/undo/shared_count.h"

namespace setup {

namespace {

bool IsFolderRecord(const UndoRecord& r) {
  return r.Type() == UndoRecordType::DeleteTree && (r.RecordFlags & undo_flags::kIsDir);
}

// True when `dir` is `folder` or lies above it.
bool HoldsFolder(const std::string& dir, const std::string& folder) {
  // The added backslash keeps near names apart: dir "C:\App" holds "C:\App\Bin" but not "C:\Apps".
  return SameText(dir, folder) || StartsWithText(folder, AddBackslash(dir));
}

// The program's folder (and the folders above it that the install made) could not go
// while the program and its log were in it: now that they are gone, those records are
// tried again, in the order they were processed.
std::vector<UndoFailure> RetryOwnFolders(System& system, const std::vector<UndoFailure>& failures,
                                         const std::string& programDir) {
  std::vector<UndoFailure> left;
  for (const UndoFailure& failure : failures) {
    const UndoRecord& r = failure.record;
    // String 0 of a DeleteTree record is its path; a trailing backslash is dropped so the
    // comparison is between plain folder names.
    if (IsFolderRecord(r) && HoldsFolder(RemoveBackslash(r.String(0)), programDir)) {
      // Each retry uses a fresh TUndoChanges holding the one record; on success the failure is
      // dropped, otherwise the original failure is kept.
      TUndoChanges again(system);
      again.AddRecord(r);
      if (again.Process(UndoMode::Uninstall)) continue;
    }
    left.push_back(failure);
  }
  return left;
}

// A folder whose record failed while something of the product was still in it, and that
// a later record removed, is not left behind: it is not reported.
std::vector<UndoFailure> WithoutRemovedFolders(System& system, std::vector<UndoFailure> failures) {
  std::erase_if(failures, [&](const UndoFailure& failure) {
    // Only folder records whose path no longer exists are removed; failures of other record types
    // are never dropped here.
    return IsFolderRecord(failure.record) &&
           !system.files().PathExists(RemoveBackslash(failure.record.String(0)));
  });
  return failures;
}

void Append(System& system, char kind, uint8_t type, const std::vector<std::string>& strings, int32_t flags) {
  // With no open journal the entry is skipped and the uninstall still runs.
  if (Journal* journal = system.journal()) journal->Append(kind, type, strings, flags);
}

}  // namespace

bool BeginUninstallJournal(System& system, const UninstallJob& job) {
  std::string error;
  // An already open journal is reused; only beginning a new one can fail.
  if (!system.journal() && !system.BeginJournal(job.appName, &error)) {
    system.RecordEvent(error);
    return false;
  }
  Journal& journal = *system.journal();
  // The head's flags hold the record count, which ReadUninstallJob compares against to tell
  // whether every record was written.
  journal.Append(journal_kind::kUninstall, 0, {job.logPath, job.programPath},
                 static_cast<int32_t>(job.records.size()));
  for (const UndoRecord& r : job.records)
    journal.Append(JournalEntry{journal_kind::kUninstallRecord, r.RecordType, r.RecordFlags, r.Data});
  // Progress carried over from a killed run is copied after the records, so a second kill still
  // replays it.
  for (const JournalEntry& e : job.progress) journal.Append(e);
  // Synced before any change is made, so a kill from here on finds the whole log in the journal.
  journal.Sync();
  return true;
}

std::vector<UndoFailure> CarryOutUninstall(System& system, UninstallJob& job,
                                           const std::function<void(size_t, size_t)>& progress) {
  // A shared count a killed run had already lowered goes back first, so that the record
  // lowers it once.
  for (const JournalEntry& restore : job.restores) RestoreJournaledValue(system, restore);
  job.restores.clear();
  TUndoChanges undo(system);
  const size_t total = job.records.size();
  // Records are processed newest first, so only the oldest total minus done are added: with 10
  // records and done 3, records 0 to 6 are added. The min stops the loop from adding anything when
  // done exceeds total.
  for (size_t i = 0; i + std::min(job.done, total) < total; ++i) undo.AddRecord(job.records[i]);
  undo.beforeRecord = [&](const UndoRecord& r) {
    // Before a shared file's count is lowered, its SharedDLLs value is journaled, so a later run
    // can restore it in the restores loop above.
    if (r.Type() == UndoRecordType::DeleteFile && (r.RecordFlags & undo_flags::kShared))
      JournalRegistryValue(system, kHkeyLocalMachine, kSharedDllsKey, r.String(0));
  };
  undo.askRemoveShared = [&](const std::string& file) {
    // A recovered answer stands only for the interrupted record and is used once.
    const bool yes = job.sharedAnswer ? *job.sharedAnswer : AskRemoveSharedFile(file);
    job.sharedAnswer.reset();
    Append(system, journal_kind::kSharedAnswer, yes ? 1 : 0, {}, 0);
    return yes;
  };
  undo.runStepOnce = [&](const std::string& step, const std::function<bool()>& action) {
    // Steps journaled by a killed run count as done; a failed action is not journaled, so it runs
    // again next time.
    if (std::find(job.stepsDone.begin(), job.stepsDone.end(), step) != job.stepsDone.end()) return true;
    if (!action()) return false;
    Append(system, journal_kind::kStepDone, 0, {step}, 0);
    return true;
  };
  undo.afterRecord = [&](const UndoRecord&, bool ok, const std::string& what) {
    // This per-record state is cleared here just as ReadUninstallJob clears it at each kRecordDone
    // entry, so both agree on where a record ends.
    job.sharedAnswer.reset();
    job.stepsDone.clear();
    // Type 1 marks a failure, and its description is kept so a recovery can report it.
    Append(system, journal_kind::kRecordDone, ok ? 0 : 1, {what}, 0);
  };
  const size_t before = job.done;
  // Progress continues from where a killed run stopped: before 3 plus done 2 reports 5 of total.
  undo.onProgress = [&](size_t done, size_t) {
    if (progress) progress(before + done, total);
  };
  undo.Process(UndoMode::Uninstall);
  // Failures of the killed run come first, then those of this run.
  std::vector<UndoFailure> failures = job.failures;
  failures.insert(failures.end(), undo.Failures().begin(), undo.Failures().end());
  // At the end the uninstall program removes itself and its log.
  FileSystem& files = system.files();
  files.DeleteFile(job.logPath);
  files.DeleteFile(job.programPath);
  // Retries run first, so folders they remove are not reported; after that, any folder record
  // whose path is gone is dropped.
  return WithoutRemovedFolders(system, RetryOwnFolders(system, failures, ExtractFileDir(job.programPath)));
}

bool ReadUninstallJob(const UnfinishedJournal& journal, UninstallJob* job, bool* complete) {
  const std::vector<JournalEntry>& entries = journal.entries;
  if (entries.empty() || entries[0].kind != journal_kind::kUninstall) return false;
  // The head's data is read like record strings: string 0 is the log path, string 1 the program
  // path.
  const UndoRecord head{0, 0, entries[0].data};
  *job = UninstallJob{};
  job->appName = journal.appName;
  job->logPath = head.String(0);
  job->programPath = head.String(1);
  for (size_t i = 1; i < entries.size(); ++i) {
    const JournalEntry& e = entries[i];
    if (e.kind == journal_kind::kUninstallRecord) {
      job->records.push_back(UndoRecord{e.type, e.flags, e.data});
      continue;
    }
    job->progress.push_back(e);
    // Every record is journaled before any progress, so each kRecordDone entry marks the next
    // record counted from the newest. With 5 records, the first goes to index 4 and the second to
    // index 3. Extra entries beyond the record count are ignored.
    if (e.kind == journal_kind::kRecordDone && job->done < job->records.size()) {
      const UndoRecord& record = job->records[job->records.size() - 1 - job->done++];
      if (e.type == 1) job->failures.push_back(UndoFailure{record, UndoRecord{0, 0, e.data}.String(0)});
      job->sharedAnswer.reset();
      job->stepsDone.clear();
      job->restores.clear();
    } else if (e.kind == journal_kind::kStepDone) {
      job->stepsDone.push_back(UndoRecord{0, 0, e.data}.String(0));
    } else if (e.kind == journal_kind::kSharedAnswer) {
      job->sharedAnswer = e.type == 1;
    } else if (e.kind == journal_kind::kRestoreValue) {
      job->restores.push_back(e);
    }
  }
  *complete = entries[0].flags >= 0 && job->records.size() == static_cast<size_t>(entries[0].flags);
  return true;
}

}  // namespace setup
