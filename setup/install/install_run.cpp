// The install run: its steps in order, the rollback after a failure, and step 2 of the
// main window.
#include "setup/install/install_run.h"

#include "setup/base/errors.h"
#include "setup/controls/disk_prompt.h"
#include "setup/core/exit_codes.h"
#include "setup/core/expand_constants.h"
#include "setup/core/msg_box.h"
#include "setup/data/host_paths.h"
#include "setup/install/install_form.h"
#include "setup/install/install_messages.h"
#include "setup/steps/main_form.h"
#include "setup/system/dde.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/undo/tree/delete_tree.h"

namespace setup {

namespace {

// The host folder of a Windows folder of the emulated system, or "" when it has none.
std::string HostFolder(System& system, const std::string& windowsDir) {
  ResolvedPath resolved;
  if (windowsDir.empty() || !system.paths().Resolve(windowsDir, &resolved) || !resolved.exists) return {};
  return resolved.hostPath.string();
}

}  // namespace

InstallRun::InstallRun(SetupContext& context, System& system, TInstallForm& form)
    : c_(context), system_(system), form_(form), undo_(system, context.Data.Header.AppName, context.IsAdmin) {
  disks_.SourceDir = c_.SourceHostDir;
  disks_.DiskDir = HostFolder(system_, c_.DiskDir);
  if (disks_.DiskDir.empty()) disks_.DiskDir = c_.SourceHostDir;
  disks_.LoaderMode = c_.LoaderMode;
  disks_.LoaderFile = c_.LoaderFile;
  disks_.DataOffset = c_.DataOffset;
}

InstallRun::~InstallRun() = default;

std::string InstallRun::Expand(const std::string& text) const { return ExpandConstants(c_, text); }

int64_t InstallGaugeMaximum(const SetupData& data) {
  int64_t max = 1000 * static_cast<int64_t>(data.IconEntries.size());
  for (const SetupFileEntry& file : data.FileEntries) max += file.CompressedSize;
  if (!data.IniEntries.empty()) max += 1000;
  if (!data.RegistryEntries.empty()) max += 1000;
  return max;
}

void InstallRun::Run() {
  // The journal is made durable at the end of each phase.
  Journal* journal = system_.journal();
  auto phaseDone = [&] {
    if (journal) journal->Sync();
    form_.CheckCancel();
  };
  ProcessInstallDeleteEntries();
  phaseDone();
  AddUninstallDeleteRecords();
  phaseDone();
  CreateDirectories();
  phaseDone();
  if (c_.Data.Header.Uninstallable()) {
    CreateUninstallFiles();
    uninstallRegEntryMade_ = CreateUninstallRegEntry();
  }
  ExtractFiles();
  phaseDone();
  if (!c_.NoIcons && c_.HasIcons) CreateIcons();
  phaseDone();
  if (!c_.Data.IniEntries.empty()) CreateIniEntries();
  phaseDone();
  if (!c_.Data.RegistryEntries.empty()) CreateRegistryEntries();
  phaseDone();
  if (c_.Data.Header.Uninstallable()) SaveUninstallInformation();

  // From here on a recovery only removes the temporary files and folders.
  if (journal) journal->Commit();
  completed_ = true;
  undo_.Clear();
  form_.RecordProgress();
  form_.SetFinished(true);
  form_.Hide();
}

// Step 1: what the install-delete entries name goes before anything is installed.
// Nothing is recorded.
void InstallRun::ProcessInstallDeleteEntries() {
  for (const SetupDeleteEntry& entry : c_.Data.InstallDeleteEntries) {
    const std::string name = Expand(entry.Name);
    switch (entry.Type) {
      case SetupDeleteEntry::kFiles: DeleteTree(system_, name, false, true, false); break;
      case SetupDeleteEntry::kFilesAndOrDirs: DeleteTree(system_, name, false, true, true); break;
      case SetupDeleteEntry::kDirIfEmpty: DeleteTree(system_, name, true, false, false); break;
      default: break;
    }
  }
}

// Step 2: the uninstall-delete entries become DeleteTree records (the first entry is
// undone first).
void InstallRun::AddUninstallDeleteRecords() {
  const auto& entries = c_.Data.UninstallDeleteEntries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    int32_t flags = 0;
    switch (it->Type) {
      case SetupDeleteEntry::kFiles: flags = undo_flags::kUninstallDeleteFiles; break;
      case SetupDeleteEntry::kFilesAndOrDirs: flags = undo_flags::kUninstallDeleteFilesAndOrDirs; break;
      case SetupDeleteEntry::kDirIfEmpty: flags = undo_flags::kUninstallDeleteDirIfEmpty; break;
      default: continue;
    }
    undo_.Add(UndoRecordType::DeleteTree, {Expand(it->Name)}, flags);
  }
}

// Step 3: the application directory, then the directory entries.
void InstallRun::CreateDirectories() {
  form_.SetStatus(kStatusCreatingDirs);
  CreateDir(c_.AppDir, 0);
  for (const SetupDirEntry& entry : c_.Data.DirEntries) {
    unsigned options = 0;
    if (entry.Options & SetupDirEntry::kNeverUninstall) options |= create_dir::kNotRecorded;
    if (entry.Options & SetupDirEntry::kDeleteAfterInstall) options |= create_dir::kRemoveAtExit;
    if (entry.Options & SetupDirEntry::kAlwaysUninstall) options |= create_dir::kRecordIfExists;
    CreateDir(Expand(entry.DirName), options);
  }
}

// Step 5.
void InstallRun::ExtractFiles() {
  form_.SetStatus(kStatusExtractingFiles);
  for (size_t i = 0; i < c_.Data.FileEntries.size(); ++i) PlaceFile(i);
  form_.SetFilename("");
}

// Step 9: the uninstall-run entries (the last one is recorded first), the application
// directory and the log itself.
void InstallRun::SaveUninstallInformation() {
  form_.SetStatus(kStatusSavingUninstall);
  const auto& entries = c_.Data.UninstallRunEntries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    undo_.Add(UndoRecordType::RunProgram,
              {Expand(it->Filename), Expand(it->Parameters), Expand(it->WorkingDir)},
              (it->Options & SetupRunEntry::kNoWait) ? undo_flags::kNoWait : 0);
  }
  if (c_.Data.Header.CreateAppDir()) undo_.AppDir = c_.AppDir;
  undo_.SaveToFile(uninstallLog_);
}

void InstallRun::Rollback() {
  if (completed_) return;
  FileSystem& files = system_.files();
  if (uninstallProgramWritten_) files.DeleteFile(uninstallProgram_);
  if (uninstallLogCreated_) files.DeleteFile(uninstallLog_);
  // Directories that only the exit cleanup would remove are removed in their place among
  // the records, before the directories that hold them (the exit cleanup comes too late
  // for those).
  if (!removeAtExitDirs_.empty()) {
    const std::vector<UndoRecord> records = undo_.Records();
    undo_.Clear();
    auto dir = removeAtExitDirs_.begin();
    for (size_t i = 0; i <= records.size(); ++i) {
      for (; dir != removeAtExitDirs_.end() && dir->first == i; ++dir)
        undo_.Add(UndoRecordType::DeleteTree, {dir->second}, undo_flags::kIsDir);
      if (i < records.size()) undo_.AddRecord(records[i]);
    }
  }
  undo_.Process(UndoMode::Rollback);
}

InstallOutcome RunInstall(TInstallForm& form, SetupContext& context, System& system,
                          const PromptForDiskFn& promptForDisk) {
  InstallRun run(context, system, form);
  if (promptForDisk) run.SetPromptForDisk(promptForDisk);
  form.SetGaugeMaximum(InstallGaugeMaximum(context.Data));
  InstallOutcome outcome = InstallOutcome::kCancelled;
  try {
    run.Run();
    return InstallOutcome::kCompleted;
  } catch (const ui::ScriptStop&) {
    // The script ended in the middle of the install: undo it as a cancel would, then let
    // the stop end the program.
    run.Rollback();
    throw;
  } catch (const SilentAbort&) {
    outcome = InstallOutcome::kCancelled;
  } catch (const std::exception& e) {
    outcome = InstallOutcome::kFailed;
    MsgBox(WithFullStop(e.what()), "Setup", ui::MsgKind::kError, ui::MsgButtons::kOk);
    MsgBox(kSetupNotCompleted, "", ui::MsgKind::kError, ui::MsgButtons::kOk);
  }
  run.Rollback();
  return outcome;
}

void InstallStep(SetupContext& context, TMainForm& main) {
  if (!context.Sys) throw SetupError("the install has no system to run on");
  System& system = *context.Sys;
  auto form = std::make_unique<TInstallForm>(main.App(), &main);
  main.SetProgressWindow(form.get());
  struct Unregister {
    TMainForm& main;
    ~Unregister() { main.SetProgressWindow(nullptr); }
  } unregister{main};
  form->Show();
  const InstallOutcome outcome = RunInstall(*form, context, system, MakeDiskPrompt(system));
  form.reset();
  switch (outcome) {
    case InstallOutcome::kCompleted: main.PostStep(); break;
    case InstallOutcome::kFailed: main.EndSetup(kExitError); break;
    case InstallOutcome::kCancelled: main.EndSetup(kExitCancelled); break;
  }
}

}  // namespace setup
