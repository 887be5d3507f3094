/*
 * Decides whether a destination file that already exists is replaced while a file entry is placed.
 * ReplaceExistingFile checks the copy mode, then ReplaceByVersion compares versions through
 * CompareFileVersions and, for equal versions, last-write times, asking through ReplaceNewerFile
 * when the existing file is newer. The optional overwrite question follows, and then a loop clears
 * the read-only attribute. The caller gets a context string explaining where a later failure
 * happened.
 */
#include "setup/install/existing_file.h"

#include <optional>

#include "setup/core/msg_box.h"
#include "setup/install/install_messages.h"
#include "setup/install/retry_ignore_abort.h"
#include "setup/system/system.h"

namespace setup {

namespace {

using F = SetupFileEntry;

// The existing file is newer: skipped with AlwaysSkipIfSameOrOlder, else the user is
// asked whether to keep it. Returns true when it is to be replaced.
bool ReplaceNewerFile(const SetupFileEntry& file, const std::string& dest) {
  if (file.CopyMode == F::kAlwaysSkipIfSameOrOlder) return false;
  // Yes keeps the existing file, so any other answer means it is replaced.
  return MsgBox(dest + "\r\n\r\n" + kExistingNewer, "", ui::MsgKind::kWarning, ui::MsgButtons::kYesNo) !=
         ui::ModalResult::kYes;
}

// The version comparison (unless AlwaysOverwrite); true when the file is to be replaced.
bool ReplaceByVersion(System& system, const SetupFileEntry& file, const std::string& dest) {
  // Without version info on the entry, or with AlwaysOverwrite, the file is replaced without
  // reading the existing one.
  if (file.CopyMode == F::kAlwaysOverwrite || !(file.Options2 & F::kHasVersionInfo)) return true;
  const std::optional<FileVersion> existing = system.files().GetFileVersion(dest);
  // An existing file whose version cannot be read is replaced.
  if (!existing) return true;
  const int order = CompareFileVersions(*existing, file);
  if (order > 0) return ReplaceNewerFile(file, dest);
  if (order < 0) return true;
  // The same version: the time stamps may decide.
  if (!(file.Options2 & F::kCompareTimeStamp)) return false;
  const std::optional<FileTime> written = system.files().GetLastWriteTime(dest);
  if (!written) return true;
  // The entry's FileTime is stored as local time, so the destination's time is converted before
  // comparing.
  const FileTime local = FileTimeToLocalFileTime(*written);
  if (local == file.FileTime) return false;
  if (local > file.FileTime) return ReplaceNewerFile(file, dest);
  return true;
}

}  // namespace

int CompareFileVersions(const FileVersion& existing, const SetupFileEntry& file) {
  // Signed casts: an MS value of 0x80000000 compares below 0x00010000, not above it.
  const auto ms = static_cast<int32_t>(existing.ms), ls = static_cast<int32_t>(existing.ls);
  if (ms != file.FileVersionMS) return ms > file.FileVersionMS ? 1 : -1;
  if (ls != file.FileVersionLS) return ls > file.FileVersionLS ? 1 : -1;
  return 0;
}

bool ReplaceExistingFile(System& system, const SetupFileEntry& file, const std::string& dest,
                         std::string* context) {
  // Kept without looking at versions or attributes.
  if (file.CopyMode == F::kOnlyIfDoesntExist) return false;
  *context = kCtxReadExisting;
  if (!ReplaceByVersion(system, file, dest)) return false;
  if ((file.Options1 & F::kConfirmOverwrite) &&
      MsgBox(dest + "\r\n\r\n" + kFileExistsOverwrite, "", ui::MsgKind::kConfirmation,
             ui::MsgButtons::kYesNo) != ui::ModalResult::kYes)
    return false;
  FileSystem& files = system.files();
  // The loop returns true once the attributes cannot be read or carry no read-only flag. Ignore
  // keeps the file. Otherwise the flag is cleared and checked again, and a failed clear throws
  // under kCtxChangeAttributes.
  for (;;) {
    const std::optional<uint32_t> attributes = files.GetFileAttributes(dest);
    if (!attributes || !(*attributes & kFileAttributeReadOnly)) return true;
    if (RetryIgnoreAbort(dest, kExistingReadOnly)) return false;
    *context = kCtxChangeAttributes;
    if (!files.SetFileAttributes(dest, *attributes & ~kFileAttributeReadOnly)) {
      const uint32_t code = GetLastError();
      throw SystemError(SystemErrorMessage(code), code);
    }
  }
}

}  // namespace setup
