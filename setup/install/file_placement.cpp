// File placement: each file entry's data is extracted into a temporary file beside its
// destination, which then replaces the existing file in one rename (or does so at the next
// restart).
#include <optional>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/core/msg_box.h"
#include "setup/core/random.h"
#include "setup/core/unique_name.h"
#include "setup/install/existing_file.h"
#include "setup/install/install_form.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/install/restart_replace.h"
#include "setup/install/retry_ignore_abort.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/undo/install_journal.h"
#include "setup/undo/shared_count.h"

namespace setup {

namespace {

[[noreturn]] void ThrowLastError() {
  const uint32_t code = GetLastError();
  throw SystemError(SystemErrorMessage(code), code);
}

// The file's name alone when it lies directly in the fonts folder, else its full path.
std::string FontFileValue(const std::string& dest, const std::string& fontsDir) {
  return SameText(ExtractFileDir(dest), RemoveBackslashUnlessRoot(fontsDir)) ? ExtractFileName(dest) : dest;
}

// A new file named as UniqueName names it ("qs-XXXXX" and the extension) in `dir`. The
// name is taken by creating the file exclusively, which tells a taken name (file or
// folder) as surely as looking first would, with one look-up of the folder less. The
// journal learns of the name first; a name that turns out taken is withdrawn from it, so
// that a recovery never deletes another's file.
std::unique_ptr<FileHandle> CreateUniqueFile(System& system, const std::string& dir,
                                             const std::string& extension, std::string* path) {
  const std::string prefix = AddBackslash(dir);
  const uint32_t start = Random().Next(kUniqueNameRange);
  for (uint32_t counter = start;;) {
    *path = prefix + UniqueNameStem(counter) + extension;
    JournalUndo(system, UndoRecordType::DeleteFile, {*path}, 0);
    if (auto file = system.files().CreateForWriting(*path, CreateMode::kCreateNew)) return file;
    if (GetLastError() != kErrorFileExists) ThrowLastError();
    JournalWithdraw(system, {*path});
    counter = (counter + 1) % kUniqueNameRange;
    if (counter == start) throw SetupError(kTooManyFilesMessage);
  }
}

}  // namespace

// One file entry's placement: what its attempts share and what the current attempt did.
struct FilePlacement {
  FilePlacement(const SetupFileEntry& f, const SetupFileLocationEntry& l) : file(f), location(l) {}
  const SetupFileEntry& file;
  const SetupFileLocationEntry& location;
  bool isUninstaller = false, shared = false, registerServer = false;
  bool recorded = false;  // the placement gets an undo record (not the uninstaller, not "never uninstall")

  std::optional<bool> existedBefore;  // whether the destination was there before this install
  std::string dest, fullDest, tempFile, fontValue;
  std::string context;  // what the attempt was doing, for the error message
  bool existed = false;
  bool decompressionStarted = false;
  bool pending = false;            // the file replaces the destination at the next restart
  bool placedNotRecorded = false;  // placed, but its undo record is not in the list yet
  int32_t undoFlags = 0;
  std::vector<std::string> journaled;  // the placement's journal entry, when it has one
  int32_t journaledFlags = 0;

  std::vector<std::string> UndoStrings() const {
    return {dest, pending ? tempFile : "", file.FontInstall, fontValue};
  }
};

void InstallRun::PlaceFile(size_t index) {
  using F = SetupFileEntry;
  FilePlacement p(c_.Data.FileEntries[index], c_.Data.FileLocationEntries[index]);
  p.isUninstaller = p.file.Options1 & F::kIsUninstallProgram;
  p.shared = p.file.Options1 & F::kSharedFile;
  p.registerServer = p.file.Options1 & F::kRegisterServer;
  p.recorded = !p.isUninstaller && !(p.file.Options1 & F::kNeverUninstall);

  for (;;) {
    BeginPlacementAttempt(p);
    try {
      PlacementAttempt(p);
      break;
    } catch (const SilentAbort&) {
      AbandonPlacementAttempt(p);
      throw;
    } catch (const ui::ScriptStop&) {
      AbandonPlacementAttempt(p);
      throw;
    } catch (const std::exception& e) {
      if (PlacementAttemptFailed(p, e)) break;
    }
  }

  // 14. A file that was not extracted still moves the gauge on.
  if (!p.decompressionStarted) form_.AdvanceGauge(p.file.CompressedSize);
  form_.CheckCancel();
}

// 1. A fresh attempt.
void InstallRun::BeginPlacementAttempt(FilePlacement& p) {
  FileSystem& files = system_.files();
  p.decompressionStarted = false;
  p.pending = false;
  p.placedNotRecorded = false;
  p.undoFlags = 0;
  p.fontValue.clear();
  p.context.clear();
  p.journaled.clear();
  p.journaledFlags = 0;
  if (!p.tempFile.empty()) files.DeleteFile(p.tempFile);
  p.tempFile.clear();
  p.dest = p.isUninstaller ? uninstallProgram_ : Expand(p.file.DestName);
  p.existed = files.FileExists(p.dest);
  if (!p.existedBefore) p.existedBefore = p.existed;
  form_.SetFilename(p.dest);
}

void InstallRun::PlacementAttempt(FilePlacement& p) {
  // 2. An existing file may be kept.
  if (!p.existed || ReplaceExistingFile(system_, p.file, p.dest, &p.context)) {
    ExtractToTemporaryFile(p);
    JournalPlacement(p);
    PutFileInPlace(p);
    RecordPlacement(p);
  }
  RegisterAndCount(p);
}

// Steps 3 to 6: the data, inflated into a temporary file beside the destination.
void InstallRun::ExtractToTemporaryFile(FilePlacement& p) {
  // 3. Where the data lies (this may ask for a disk).
  auto reader = std::make_unique<FileDataReader>(disks_, p.file, p.location);
  const std::string source = reader->SourcePath();

  // 4. A temporary file in the destination directory.
  p.context = kCtxCreateInDestDir;
  p.fullDest = system_.paths().GetFullPathName(p.dest).value_or(p.dest);
  const std::string destDir = ExtractFileDir(p.fullDest);
  CreateDir(destDir, create_dir::kNotRecorded);
  std::unique_ptr<FileHandle> temp = CreateUniqueFile(system_, destDir, ".tmp", &p.tempFile);

  // 5. The data, inflated into it.
  p.context = kCtxReadSource;
  reader->Open(source);
  p.context = kCtxCopyFile;
  reader->Start();
  const int64_t gaugeBefore = form_.GaugePosition();
  p.decompressionStarted = true;
  try {
    reader->Extract(
        [&](std::span<const uint8_t> chunk) -> size_t {
          if (!temp->Write(chunk)) ThrowLastError();
          return chunk.size();
        },
        [&](size_t bytes) {
          form_.AdvanceGauge(static_cast<int64_t>(bytes));
          form_.CheckCancel();
        });
  } catch (...) {
    p.decompressionStarted = false;
    form_.SetGaugePosition(gaugeBefore);
    throw;
  }

  // 6. The file's own time (stored as local time).
  if (!temp->SetLastWriteTime(LocalFileTimeToFileTime(p.file.FileTime))) ThrowLastError();
  reader.reset();
  if (!temp->Close()) ThrowLastError();
}

// The record that undoes the placement (and the font's registration) goes to the journal
// before the destination changes; the undo list gets it once it is done.
void InstallRun::JournalPlacement(FilePlacement& p) {
  if (p.isUninstaller) {
    JournalUndo(system_, UndoRecordType::DeleteFile, {p.dest}, 0);
  } else if (p.recorded) {
    const bool font = !p.file.FontInstall.empty();
    p.journaled = {p.dest, "", p.file.FontInstall, font ? FontFileValue(p.fullDest, c_.FontsDir) : ""};
    p.journaledFlags = (*p.existedBefore ? undo_flags::kExisted : 0) | (font ? undo_flags::kFontFile : 0);
    JournalUndo(system_, UndoRecordType::DeleteFile, p.journaled, p.journaledFlags);
  }
}

// Steps 7 to 9: the temporary file becomes the destination (or will at the next restart).
// It takes the place of an existing file in one rename, so that a failure at any step
// leaves the old file whole: it is never deleted first.
void InstallRun::PutFileInPlace(FilePlacement& p) {
  using F = SetupFileEntry;
  FileSystem& files = system_.files();
  // 7. Attributes of the entry.
  if (p.file.Attributes != 0) {
    const std::optional<uint32_t> attributes = files.GetFileAttributes(p.tempFile);
    if (!attributes || !files.SetFileAttributes(p.tempFile, *attributes | p.file.Attributes))
      ThrowLastError();
  }

  // 8. The temporary file takes the destination's name, over the existing file.
  p.context = kCtxRenameInDestDir;
  const uint32_t flags = kMoveFileCopyAllowed | (p.existed ? kMoveFileReplaceExisting : 0);
  if (files.MoveFileEx(p.tempFile, p.dest, flags)) {
    if (p.isUninstaller) uninstallProgramWritten_ = true;
    p.placedNotRecorded = p.recorded;
    if (p.file.Options1 & F::kDeleteAfterInstall) {
      c_.DeleteAtExit.push_back(p.dest);
      JournalUndo(system_, UndoRecordType::DeleteFile, {p.dest}, 0, true);
    }
    return;
  }

  // 9. An existing file that cannot go (in use, read-only) is replaced at the next restart
  // when the entry allows it.
  const uint32_t code = GetLastError();
  const bool refused = p.existed && (code == kErrorAccessDenied || code == kErrorSharingViolation);
  if (refused) p.context = kCtxDeleteExisting;
  if (!refused || !(p.file.Options1 & F::kRestartReplace)) throw SystemError(SystemErrorMessage(code), code);
  p.context = kCtxRestartReplaceFailed;
  c_.NeedsRestart = true;
  RestartReplace(system_, c_.IsNT, c_.WinDir, p.tempFile, p.dest);
  p.pending = true;
  p.placedNotRecorded = p.recorded;
}

// Steps 10 and 11: the font's registration and the undo record of an ordinary file.
void InstallRun::RecordPlacement(FilePlacement& p) {
  using F = SetupFileEntry;
  // 10. A font is registered (with Windows at once unless it waits for the restart).
  if (!p.file.FontInstall.empty()) {
    p.fontValue = FontFileValue(p.fullDest, c_.FontsDir);
    p.undoFlags |= undo_flags::kFontFile;
    RegisterFont(p.file.FontInstall, p.fontValue, p.dest, !p.pending);
  }

  // 11. The undo record of an ordinary file.
  p.context.clear();
  if (p.isUninstaller) {
    uninstallProgramWritten_ = true;
  } else if (!(p.file.Options1 & (F::kNeverUninstall | F::kSharedFile))) {
    if (*p.existedBefore) p.undoFlags |= undo_flags::kExisted;
    if (p.registerServer) p.undoFlags |= undo_flags::kRegisteredServer;
    undo_.Add(UndoRecordType::DeleteFile, p.UndoStrings(), p.undoFlags);
    p.placedNotRecorded = false;
  }
}

// 12. Placed or kept: servers are registered and shared files counted. A recovery
// unregisters a server it removes, as a rollback does: the placement's journal entry gives
// way to one that unregisters the server too.
void InstallRun::RegisterAndCount(FilePlacement& p) {
  if (p.registerServer && !p.pending) {
    if (!p.journaled.empty() && !(p.journaledFlags & undo_flags::kExisted)) {
      JournalWithdraw(system_, p.journaled);
      JournalUndo(system_, UndoRecordType::DeleteFile, p.journaled,
                  p.journaledFlags | undo_flags::kRegisteredServer);
    }
    RegisterServer(p.dest);
  }
  if (p.shared) {
    if (c_.NewShell) {
      JournalRegistryValue(system_, kHkeyLocalMachine, kSharedDllsKey, p.dest);
      IncrementSharedCount(system_, p.dest, *p.existedBefore);
      p.undoFlags |= undo_flags::kShared;
      if (p.registerServer) p.undoFlags |= undo_flags::kRegisteredServer;
      undo_.Add(UndoRecordType::DeleteFile, p.UndoStrings(), p.undoFlags);
    }
    // Without the new shell a shared file is never counted and stays.
    p.placedNotRecorded = false;
  }
}

// A file placed by an attempt that ends with Abort before its undo record was added still
// gets one, so that the rollback removes it.
void InstallRun::RecordUnrecordedPlacement(FilePlacement& p) {
  if (!p.placedNotRecorded) return;
  int32_t flags = p.undoFlags & undo_flags::kFontFile;
  if (*p.existedBefore) flags |= undo_flags::kExisted;
  undo_.Add(UndoRecordType::DeleteFile, p.UndoStrings(), flags);
  p.placedNotRecorded = false;
}

// A cancel (or the end of a script) in the middle of the data leaves no half-written
// temporary file behind.
void InstallRun::AbandonPlacementAttempt(FilePlacement& p) {
  FileSystem& files = system_.files();
  if (!p.tempFile.empty() && !p.pending && files.FileExists(p.tempFile)) files.DeleteFile(p.tempFile);
  RecordUnrecordedPlacement(p);
}

// 13. The attempt ends; the user decides. True when the file is skipped (Ignore), false
// for another attempt (Retry); Abort raises.
bool InstallRun::PlacementAttemptFailed(FilePlacement& p, const std::exception& e) {
  FileSystem& files = system_.files();
  if (!p.tempFile.empty() && files.FileExists(p.tempFile) && files.DeleteFile(p.tempFile) && p.pending)
    p.placedNotRecorded = false;  // nothing is left to replace the destination
  std::string text = p.dest + "\r\n\r\n";
  if (!p.context.empty()) text += p.context + "\r\n\r\n";
  text += e.what();
  bool ignore = false;
  try {
    ignore = RetryIgnoreAbort(text, kFileAdvice);
  } catch (const SilentAbort&) {
    RecordUnrecordedPlacement(p);
    throw;
  } catch (const ui::ScriptStop&) {
    RecordUnrecordedPlacement(p);
    throw;
  }
  if (ignore) RecordUnrecordedPlacement(p);
  return ignore;
}

void InstallRun::RegisterServer(const std::string& file) {
  for (;;) {
    const ServerCallResult r = system_.servers().RegisterServer(file);
    if (r.Succeeded()) return;
    std::string reason;
    switch (r.stage) {
      case ServerCallResult::Stage::kLoadFailed:
        reason = Format(kFunctionFailed, "LoadLibrary", static_cast<int>(r.error));
        break;
      case ServerCallResult::Stage::kExportNotFound: reason = kRegisterServerExportNotFound; break;
      case ServerCallResult::Stage::kCalled:
        reason = Format(kFunctionFailed, "DllRegisterServer", static_cast<int>(r.result));
        break;
      case ServerCallResult::Stage::kException: break;  // the call never told why
    }
    if (RetryIgnoreAbort(Format(kUnableToRegisterServer, file.c_str(), reason.c_str()),
                         kRegisterServerAdvice))
      return;
  }
}

void InstallRun::RegisterFont(const std::string& fontName, const std::string& fontValue,
                              const std::string& file, bool now) {
  system_.fonts().RegisterFont(fontName, fontValue);
  if (!now) return;
  for (;;) {
    if (system_.fonts().AddFontResource(file) > 0) {
      system_.fonts().BroadcastFontChange();
      return;
    }
    const uint32_t code = GetLastError();
    if (RetryIgnoreAbort(Format(kFunctionFailed, "AddFontResource", static_cast<int>(code)), kProceedAdvice))
      return;
  }
}

}  // namespace setup
