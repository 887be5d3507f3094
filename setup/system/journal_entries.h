#pragma once

// Journal entries beyond the install's own (setup/system/journal.h), in the same file.
//
//   kTempFile         strings `host path`: a temporary file of an atomic write is about
//                     to be made; every recovery deletes it if it is still there
//
// An uninstall keeps a journal that runs forward: a killed uninstall is finished by the
// recovery, not undone.
//   kUninstall        the first entry: strings `log`, `program` (Windows paths); `flags`
//                     the number of records that follow
//   kUninstallRecord  one record of the uninstall log (`type`, `flags`, its data), oldest
//                     first
//   kRecordDone       the next record in processing order (newest first) is done; `type`
//                     1 when it failed, strings: what was left
//   kSharedAnswer     the answer to "Remove Shared File?" for the record being processed
//                     (`type` 1 Yes)
//   kStepDone         strings `step`: a step of the record being processed that must not
//                     run twice is done ("server" unregistered, "font" entry removed)
//   kRestoreValue     (journal.h) a shared count as it was before the record being
//                     processed

namespace setup::journal_kind {
inline constexpr char kTempFile = 'T';
inline constexpr char kUninstall = 'u';
inline constexpr char kUninstallRecord = 'r';
inline constexpr char kRecordDone = 'd';
inline constexpr char kSharedAnswer = 'a';
inline constexpr char kStepDone = 's';
}  // namespace setup::journal_kind
