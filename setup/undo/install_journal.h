#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/system/journal.h"
#include "setup/undo/undo_changes.h"
#include "setup/undo/undo_records.h"

namespace setup {

class System;

// What the install run appends to the system's journal before it changes something (see
// setup/system/journal.h); nothing when the system keeps no journal.
// The record that undoes the change in a rollback (or, with `cleanup`, in any case).
void JournalUndo(System& system, UndoRecordType type, const std::vector<std::string>& strings, int32_t flags,
                 bool cleanup = false);
// The registry value as it is now, to be put back.
void JournalRegistryValue(System& system, uint32_t root, const std::string& subkey, const std::string& name);
// The newest rollback entry that deletes a file (its strings as given to JournalUndo) is
// void: the file turned out to be another's, which the recovery leaves, or a newer entry
// takes its place.
void JournalWithdraw(System& system, const std::vector<std::string>& strings);
// A file about to replace another by deletion and rename.
void JournalReplacement(System& system, const std::string& from, const std::string& to);

inline constexpr const char* kRecoverText =
    "Setup was stopped before it could finish installing %s. Setup will now undo the %zu changes it had "
    "made and remove its temporary files.";
inline constexpr const char* kRecoverCleanupText =
    "Setup was stopped after it had installed %s. Setup will now remove its temporary files.";

// Puts a registry value back as a kRestoreValue entry describes it.
void RestoreJournaledValue(System& system, const JournalEntry& entry);

// An uninstall that a recovery finished.
struct RecoveredUninstall {
  std::string appName;
  std::string programPath;            // the uninstall program (a Windows path)
  std::vector<UndoFailure> failures;  // what could not be removed
};

// Recovers the runs killed on this system's root: for each journal that no living
// process holds, the user is told what is done (in script mode a transcript line
// "recover ..."; in a window a message box). An install's entries are processed from the
// newest to the oldest (it is undone); an uninstall is finished. The temporary files of
// atomic writes the journal names are deleted and so is the journal. Returns how many
// runs were recovered; the uninstalls finished go to *uninstalls.
int RecoverUnfinishedRuns(System& system, std::vector<RecoveredUninstall>* uninstalls = nullptr);

}  // namespace setup
