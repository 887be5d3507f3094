#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "setup/system/drives.h"
#include "setup/system/environment.h"
#include "setup/system/file_system.h"
#include "setup/system/fonts.h"
#include "setup/system/ini_files.h"
#include "setup/system/journal.h"
#include "setup/system/paths.h"
#include "setup/system/platform_profile.h"
#include "setup/system/processes.h"
#include "setup/system/program_manager.h"
#include "setup/system/registry.h"
#include "setup/system/restart.h"
#include "setup/system/servers.h"
#include "setup/system/shell.h"
#include "setup/system/win_errors.h"

namespace setup {

// The Windows system the setup program sees, kept in one root folder on the host:
//
//   ROOT/system.ini      the platform profile, the drive table, the system environment
//   ROOT/registry.db     the registry (SQLite)
//   ROOT/drive_c/        drive C: (WINDOWS, Program Files, ...); other drives beside it
//   ROOT/events.log      shell notifications, font changes, restart requests, documents
//   ROOT/restart-requested  present while a restart is pending
//
// Every string of this API is Windows-1252, like the setup data; host paths are UTF-8.
// One System is made per root and process; the layer is single-threaded.
class System {
 public:
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // Creates a new root with a profile: the drive folders, a believable Windows (its
  // folders, WIN.INI and SYSTEM.INI, the registry keys setup reads, the shell folders and
  // the environment). Fails when `root` already holds a system.ini.
  static std::unique_ptr<System> Create(const std::filesystem::path& root, const PlatformProfile& profile,
                                        std::string* error);
  // Opens an existing root.
  static std::unique_ptr<System> Open(const std::filesystem::path& root, std::string* error);
  // Opens the root, creating it with the named profile when it has no system.ini yet.
  static std::unique_ptr<System> OpenOrCreate(const std::filesystem::path& root,
                                              const std::string& profileName, std::string* error);

  const std::filesystem::path& RootDir() const { return root_; }
  const PlatformProfile& Profile() const { return profile_; }

  // The Windows and system folders ("C:\WINDOWS", "C:\WINDOWS\SYSTEM").
  std::string GetWindowsDirectory() const { return profile_.windowsDir; }
  std::string GetSystemDirectory() const { return profile_.systemDir; }
  // GetVersion's numbers: the Windows version (0x0400 ...) and the platform.
  uint16_t WindowsVersion() const { return profile_.windowsVersion; }
  bool IsNT() const { return profile_.isNT; }
  bool IsWin32s() const { return profile_.isWin32s; }
  bool NewShell() const { return profile_.newShell; }
  // Administrator rights (the service control manager would open for full access).
  bool IsAdmin() const { return profile_.isAdmin; }

  Drives& drives() { return *drives_; }
  Paths& paths() { return *paths_; }
  FileSystem& files() { return *files_; }
  Registry& registry() { return *registry_; }
  IniFiles& ini() { return *ini_; }
  Environment& env() { return *env_; }
  Shell& shell() { return *shell_; }
  ProgramManager& progman() { return *progman_; }
  Fonts& fonts() { return *fonts_; }
  Servers& servers() { return *servers_; }
  Processes& processes() { return *processes_; }
  Restart& restart() { return *restart_; }

  // Failure injection for tests: the n-th change made through the layer from now on
  // (counting from 1: a file or folder created, written, renamed, deleted or changed, a
  // registry key or value created, changed or deleted, an INI write, a link, a Program
  // Manager command) fails with kErrorIoDevice and changes nothing. 0 turns it off. The
  // environment variable QSETUP_FAIL_AT=n sets it when the system is opened.
  void SetFailAt(uint64_t n);
  // Changes counted so far (also those made while no failure is set).
  uint64_t ChangeCount() const { return changes_; }
  // Called by every changing operation before it changes anything: false (last error
  // kErrorIoDevice) when this change is the one to fail.
  bool BeginChange();
  // Kill injection for the crash tests: the process ends with SIGKILL just before its
  // n-th change (counting from the opening of the system), that is right after change
  // n - 1. The environment variable QSETUP_KILL_AT=n sets it when the system is opened.
  void SetKillAt(uint64_t n) { killAt_ = n; }

  // The write-ahead journal of this process's run in the root (see journal.h): null until
  // BeginJournal, and again after EndJournal, which deletes it (nothing left to undo).
  Journal* journal() { return journal_.get(); }
  bool BeginJournal(const std::string& appName, std::string* error);
  void EndJournal();

  // True while Create lays out a new root (with every right, whatever the profile says).
  bool LayingOut() const { return layingOut_; }

  // Appends a line to events.log (not a counted change).
  void RecordEvent(const std::string& line);

  // Writes system.ini from the profile, the drive table and the system environment.
  bool SaveConfiguration(std::string* error = nullptr);

 private:
  System() = default;
  bool Load(std::string* error);
  bool Build(std::string* error);  // lays out a new root (system_layout.cpp)

  std::filesystem::path root_;
  PlatformProfile profile_;
  std::vector<std::pair<std::string, std::string>> systemEnvironment_;
  uint64_t changes_ = 0;
  uint64_t failAt_ = 0;
  uint64_t killAt_ = 0;
  std::unique_ptr<Journal> journal_;
  bool layingOut_ = false;

  std::unique_ptr<Drives> drives_;
  std::unique_ptr<Paths> paths_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<IniFiles> ini_;
  std::unique_ptr<Environment> env_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<ProgramManager> progman_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Servers> servers_;
  std::unique_ptr<Processes> processes_;
  std::unique_ptr<Restart> restart_;

  friend class Drives;  // persistent drive mappings rewrite system.ini
};

// Where the root is: the --root option when given, else the environment variable
// QSETUP_ROOT, else $XDG_DATA_HOME/qsetup/root (~/.local/share/qsetup/root).
std::filesystem::path ResolveRootDir(const std::string& option);
std::filesystem::path DefaultRootDir();

}  // namespace setup
