#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/system/journal.h"
#include "setup/system/journal_entries.h"
#include "setup/undo/undo_changes.h"

namespace setup {

class System;

// An uninstall the user has confirmed: the records of its log (oldest first) and, when a
// recovery takes it up after a kill, how far processing had got.
struct UninstallJob {
  std::string appName;
  std::string logPath;  // Windows paths
  std::string programPath;
  std::vector<UndoRecord> records;
  size_t done = 0;                     // records processed (newest first) before the kill
  std::vector<UndoFailure> failures;   // what those left
  std::optional<bool> sharedAnswer;    // "Remove Shared File?" answered for the next record
  std::vector<std::string> stepsDone;  // of the next record (TUndoChanges::runStepOnce)
  std::vector<JournalEntry> restores;  // shared counts to put back before the next record
  std::vector<JournalEntry> progress;  // the journal's entries after the records
};

// Starts the journal of an uninstall (see setup/system/journal_entries.h): its log and
// program, every record of the log and how far a killed run got, synced before the
// first change. False (an event of the
// root says why) when the journal cannot be made; the uninstall goes on without.
bool BeginUninstallJournal(System& system, const UninstallJob& job);

// Carries out the job, or what a killed run left of it: the records not yet done in
// uninstall mode (each journaled as it is done, with the shared count it had and the
// answer to "Remove Shared File?"), then the log and the program file, then the folders
// that only they kept. Returns what could not be removed. `progress` gets the records
// done and their total.
std::vector<UndoFailure> CarryOutUninstall(System& system, UninstallJob& job,
                                           const std::function<void(size_t, size_t)>& progress = {});

// Reads the job of a journal that an uninstall left: false for an install's journal. A
// job whose records were not all written (nothing was removed yet) has *complete false.
bool ReadUninstallJob(const UnfinishedJournal& journal, UninstallJob* job, bool* complete);

inline constexpr const char* kRecoverUninstallText =
    "Uninstall was stopped before it could finish removing %s. Uninstall will now finish removing it.";

}  // namespace setup
