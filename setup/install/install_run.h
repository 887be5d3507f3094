#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "setup/core/setup_context.h"
#include "setup/data/disk_files.h"
#include "setup/undo/undo_changes.h"

namespace setup {

class System;
class TDDE;
struct FilePlacement;
class TInstallForm;
class TMainForm;

// Options of CreateDir.
namespace create_dir {
inline constexpr unsigned kNotRecorded = 0x01;     // no undo record
inline constexpr unsigned kRecordIfExists = 0x02;  // an undo record even when the directory was there
inline constexpr unsigned kRemoveAtExit = 0x04;    // removed when setup ends (not recorded)
inline constexpr unsigned kShellNotify = 0x08;     // the shell is told (link folders)
}  // namespace create_dir

// How an install run ended.
enum class InstallOutcome { kCompleted, kFailed, kCancelled };

// One install run: the setup data and the wizard's choices (AppDir, GroupName, NoIcons)
// become files, directories, icons, INI and registry entries, shared counts, the
// uninstall program with its log and the Add/Remove Programs entry. Every reversible
// change is recorded in the undo list; Rollback processes it after a failure or a cancel.
class InstallRun {
 public:
  InstallRun(SetupContext& context, System& system, TInstallForm& form);
  ~InstallRun();
  InstallRun(const InstallRun&) = delete;
  InstallRun& operator=(const InstallRun&) = delete;

  // Steps 1-10 of the install. Raises on failure (SilentAbort when the user cancelled or
  // chose Abort); the caller then calls Rollback.
  void Run();
  // After a failure or cancel: unless the run completed, deletes the uninstall program
  // and its log when they were made and processes the undo list in rollback mode.
  void Rollback();

  // How the next-disk prompt is asked (host folders); the install sets the setup's own.
  void SetPromptForDisk(PromptForDiskFn prompt) { disks_.PromptForDisk = std::move(prompt); }

  TUndoChanges& Undo() { return undo_; }
  const std::string& UninstallProgramPath() const { return uninstallProgram_; }
  const std::string& UninstallLogPath() const { return uninstallLog_; }
  bool Completed() const { return completed_; }

  // Directory creation with the options above (public for the tests).
  void CreateDir(std::string path, unsigned options);

 private:
  // Steps of the run.
  void ProcessInstallDeleteEntries();
  void AddUninstallDeleteRecords();
  void CreateDirectories();
  void CreateUninstallFiles();
  bool CreateUninstallRegEntry();
  void ExtractFiles();
  void CreateIcons();
  void CreateIniEntries();
  void CreateRegistryEntries();
  void SaveUninstallInformation();

  // File placement (file_placement.cpp).
  void PlaceFile(size_t index);
  void BeginPlacementAttempt(FilePlacement& p);
  void PlacementAttempt(FilePlacement& p);
  void ExtractToTemporaryFile(FilePlacement& p);
  void JournalPlacement(FilePlacement& p);
  void PutFileInPlace(FilePlacement& p);
  void RecordPlacement(FilePlacement& p);
  void RegisterAndCount(FilePlacement& p);
  void RecordUnrecordedPlacement(FilePlacement& p);
  void AbandonPlacementAttempt(FilePlacement& p);
  bool PlacementAttemptFailed(FilePlacement& p, const std::exception& e);
  void RegisterServer(const std::string& file);
  void RegisterFont(const std::string& fontName, const std::string& fontValue, const std::string& file,
                    bool now);

  // Icons (icons.cpp).
  TDDE& ProgramManager();
  void CreateIcon(const std::string& iconName, const std::string& target, const std::string& parameters,
                  const std::string& workingDir, const std::string& iconFile, int32_t iconIndex,
                  bool runMinimized, bool neverUninstall);
  void CreateShellLink(const std::string& iconName, const std::string& target, const std::string& parameters,
                       const std::string& workingDir, const std::string& iconFile, int32_t iconIndex,
                       bool runMinimized, bool neverUninstall);
  void CreateProgmanItem(const std::string& iconName, const std::string& target,
                         const std::string& parameters, const std::string& workingDir,
                         const std::string& iconFile, int32_t iconIndex, bool runMinimized,
                         bool neverUninstall);

  std::string Expand(const std::string& text) const;

  SetupContext& c_;
  System& system_;
  TInstallForm& form_;
  TUndoChanges undo_;
  DiskSet disks_;
  std::unique_ptr<TDDE> dde_;

  // Run state.
  std::string uninstallProgram_;
  std::string uninstallLog_;
  bool uninstallProgramWritten_ = false;
  bool uninstallLogCreated_ = false;
  bool uninstallRegEntryMade_ = false;
  bool completed_ = false;
  // Directories removed at exit that this run made, with the number of undo records
  // before each: a rollback removes them in that place.
  std::vector<std::pair<size_t, std::string>> removeAtExitDirs_;
};

// The gauge's maximum: 1000 per icon entry, the compressed sizes of the files, and 1000
// each for the INI and the registry phases when there are such entries.
int64_t InstallGaugeMaximum(const SetupData& data);

// The whole run as the progress window does it: Run, and on failure the error message,
// "Setup was not completed..." and Rollback. Returns how it ended; on kCompleted the
// progress window is marked finished and hidden. Without `promptForDisk` a missing disk
// is an error.
InstallOutcome RunInstall(TInstallForm& form, SetupContext& context, System& system,
                          const PromptForDiskFn& promptForDisk = {});

// The main window's step 2: makes and shows the progress window, runs the install, then
// posts the next step or ends the program (exit code 1 after an error, 2 after a cancel).
void InstallStep(SetupContext& context, TMainForm& main);

}  // namespace setup
