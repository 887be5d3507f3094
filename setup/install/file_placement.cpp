// File placement: each file entry's data is extracted into a temporary file beside its
// destination, which then replaces the existing file (or does so at the next restart).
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

void InstallRun::PlaceFile(size_t index) {
  using F = SetupFileEntry;
  const SetupFileEntry& file = c_.Data.FileEntries[index];
  const SetupFileLocationEntry& location = c_.Data.FileLocationEntries[index];
  FileSystem& files = system_.files();
  const bool isUninstaller = file.Options1 & F::kIsUninstallProgram;
  const bool shared = file.Options1 & F::kSharedFile;
  const bool registerServer = file.Options1 & F::kRegisterServer;

  std::string tempFile;
  bool decompressionStarted = false;
  std::optional<bool> existedBefore;  // whether the destination was there before this install

  // A file placed by an attempt that ends with Abort before its undo record was added
  // still gets one, so that the rollback removes it.
  std::string dest, fontValue;
  bool existed = false, pending = false, placedNotRecorded = false;
  int32_t undoFlags = 0;
  auto recordUnrecordedPlacement = [&] {
    if (!placedNotRecorded) return;
    int32_t flags = undoFlags & undo_flags::kFontFile;
    if (*existedBefore) flags |= undo_flags::kExisted;
    undo_.Add(UndoRecordType::DeleteFile, {dest, pending ? tempFile : "", file.FontInstall, fontValue},
              flags);
    placedNotRecorded = false;
  };

  // A cancel (or the end of a script) in the middle of the data leaves no half-written
  // temporary file behind.
  auto abandonAttempt = [&] {
    if (!tempFile.empty() && !pending && files.FileExists(tempFile)) files.DeleteFile(tempFile);
    recordUnrecordedPlacement();
  };

  for (;;) {
    // 1. A fresh attempt.
    decompressionStarted = false;
    pending = false;
    placedNotRecorded = false;
    undoFlags = 0;
    fontValue.clear();
    std::string context;
    std::vector<std::string> journaled;  // the placement's journal entry, when it has one
    int32_t journaledFlags = 0;
    if (!tempFile.empty()) files.DeleteFile(tempFile);
    tempFile.clear();
    dest = isUninstaller ? uninstallProgram_ : Expand(file.DestName);
    existed = files.FileExists(dest);
    if (!existedBefore) existedBefore = existed;
    form_.SetFilename(dest);

    try {
      // 2. An existing file may be kept.
      const bool place = !existed || ReplaceExistingFile(system_, file, dest, &context);
      if (place) {
        // 3. Where the data lies (this may ask for a disk).
        auto reader = std::make_unique<FileDataReader>(disks_, file, location);
        const std::string source = reader->SourcePath();

        // 4. A temporary file in the destination directory.
        context = kCtxCreateInDestDir;
        const std::string fullDest = system_.paths().GetFullPathName(dest).value_or(dest);
        const std::string destDir = ExtractFileDir(fullDest);
        CreateDir(destDir, create_dir::kNotRecorded);
        std::unique_ptr<FileHandle> temp = CreateUniqueFile(system_, destDir, ".tmp", &tempFile);

        // 5. The data, inflated into it.
        context = kCtxReadSource;
        reader->Open(source);
        context = kCtxCopyFile;
        reader->Start();
        const int64_t gaugeBefore = form_.GaugePosition();
        decompressionStarted = true;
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
          decompressionStarted = false;
          form_.SetGaugePosition(gaugeBefore);
          throw;
        }

        // 6. The file's own time (stored as local time).
        if (!temp->SetLastWriteTime(LocalFileTimeToFileTime(file.FileTime))) ThrowLastError();
        reader.reset();
        if (!temp->Close()) ThrowLastError();
        temp.reset();

        // The record that undoes the placement (and the font's registration) goes to the
        // journal before the destination changes; the undo list gets it once it is done.
        if (isUninstaller) {
          JournalUndo(system_, UndoRecordType::DeleteFile, {dest}, 0);
        } else if (!(file.Options1 & F::kNeverUninstall)) {
          const bool font = !file.FontInstall.empty();
          journaled = {dest, "", file.FontInstall, font ? FontFileValue(fullDest, c_.FontsDir) : ""};
          journaledFlags = (*existedBefore ? undo_flags::kExisted : 0) | (font ? undo_flags::kFontFile : 0);
          JournalUndo(system_, UndoRecordType::DeleteFile, journaled, journaledFlags);
        }
        // A replacement cut between the deletion and the rename is finished by a recovery.
        if (existed) JournalReplacement(system_, tempFile, dest);

        // 7. The existing file goes, or is replaced at the next restart when it is in use.
        if (existed) {
          context = kCtxDeleteExisting;
          if (!files.DeleteFile(dest)) {
            const uint32_t code = GetLastError();
            if (!(file.Options1 & F::kRestartReplace) ||
                (code != kErrorAccessDenied && code != kErrorSharingViolation))
              throw SystemError(SystemErrorMessage(code), code);
            context = kCtxRestartReplaceFailed;
            c_.NeedsRestart = true;
            RestartReplace(system_, c_.IsNT, c_.WinDir, tempFile, dest);
            pending = true;
            placedNotRecorded = !isUninstaller && !(file.Options1 & F::kNeverUninstall);
          }
        }

        // 8. Attributes of the entry.
        if (file.Attributes != 0) {
          const std::optional<uint32_t> attributes = files.GetFileAttributes(tempFile);
          if (!attributes || !files.SetFileAttributes(tempFile, *attributes | file.Attributes))
            ThrowLastError();
        }

        // 9. The temporary file takes the destination's name.
        if (!pending) {
          context = kCtxRenameInDestDir;
          if (!files.MoveFile(tempFile, dest)) ThrowLastError();
          if (isUninstaller) uninstallProgramWritten_ = true;
          placedNotRecorded = !isUninstaller && !(file.Options1 & F::kNeverUninstall);
          if (file.Options1 & F::kDeleteAfterInstall) {
            c_.DeleteAtExit.push_back(dest);
            JournalUndo(system_, UndoRecordType::DeleteFile, {dest}, 0, true);
          }
        }

        // 10. A font is registered (with Windows at once unless it waits for the restart).
        if (!file.FontInstall.empty()) {
          fontValue = FontFileValue(fullDest, c_.FontsDir);
          undoFlags |= undo_flags::kFontFile;
          RegisterFont(file.FontInstall, fontValue, dest, !pending);
        }

        // 11. The undo record of an ordinary file.
        context.clear();
        if (isUninstaller) {
          uninstallProgramWritten_ = true;
        } else if (!(file.Options1 & (F::kNeverUninstall | F::kSharedFile))) {
          if (*existedBefore) undoFlags |= undo_flags::kExisted;
          if (registerServer) undoFlags |= undo_flags::kRegisteredServer;
          undo_.Add(UndoRecordType::DeleteFile, {dest, pending ? tempFile : "", file.FontInstall, fontValue},
                    undoFlags);
          placedNotRecorded = false;
        }
      }

      // 12. Placed or kept: servers are registered and shared files counted. A recovery
      // unregisters a server it removes, as a rollback does: the placement's journal entry
      // gives way to one that unregisters the server too.
      if (registerServer && !pending) {
        if (!journaled.empty() && !(journaledFlags & undo_flags::kExisted)) {
          JournalWithdraw(system_, journaled);
          JournalUndo(system_, UndoRecordType::DeleteFile, journaled,
                      journaledFlags | undo_flags::kRegisteredServer);
        }
        RegisterServer(dest);
      }
      if (shared) {
        if (c_.NewShell) {
          JournalRegistryValue(system_, kHkeyLocalMachine, kSharedDllsKey, dest);
          IncrementSharedCount(system_, dest, *existedBefore);
          undoFlags |= undo_flags::kShared;
          if (registerServer) undoFlags |= undo_flags::kRegisteredServer;
          undo_.Add(UndoRecordType::DeleteFile, {dest, pending ? tempFile : "", file.FontInstall, fontValue},
                    undoFlags);
        }
        // Without the new shell a shared file is never counted and stays.
        placedNotRecorded = false;
      }
      break;
    } catch (const SilentAbort&) {
      abandonAttempt();
      throw;
    } catch (const ui::ScriptStop&) {
      abandonAttempt();
      throw;
    } catch (const std::exception& e) {
      // 13. The attempt ends; the user decides.
      if (!tempFile.empty() && files.FileExists(tempFile) && files.DeleteFile(tempFile) && pending)
        placedNotRecorded = false;  // nothing is left to replace the destination
      std::string text = dest + "\r\n\r\n";
      if (!context.empty()) text += context + "\r\n\r\n";
      text += e.what();
      bool ignore = false;
      try {
        ignore = RetryIgnoreAbort(text, kFileAdvice);
      } catch (const SilentAbort&) {
        recordUnrecordedPlacement();
        throw;
      } catch (const ui::ScriptStop&) {
        recordUnrecordedPlacement();
        throw;
      }
      if (ignore) {
        recordUnrecordedPlacement();
        break;
      }
    }
  }

  // 14. A file that was not extracted still moves the gauge on.
  if (!decompressionStarted) form_.AdvanceGauge(file.CompressedSize);
  form_.CheckCancel();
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
