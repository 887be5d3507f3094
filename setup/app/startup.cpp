/*
 * Prepares the run before the main window appears. StartUp calls its steps in a fixed order, and
 * each fills SetupContext fields that later steps read. ReadPlatform sets IsNT, NewShell and
 * IsAdmin, and ReadCommandLine finds the source folder that LoadSetupDataStep loads the data from.
 * FindSystemDirectories fills the Windows, system, program and shell folders, and CreateTempDir
 * makes the run's temporary folder. Failures end the run through ShowErrorAndAbort or a
 * SetupError.
 */
#include "setup/app/startup.h"

#include <cctype>
#include <filesystem>

#include "setup/app/command_line.h"
#include "setup/base/ansi_text.h"
#include "setup/base/errors.h"
#include "setup/base/format.h"
#include "setup/core/msg_box.h"
#include "setup/core/random.h"
#include "setup/core/unique_name.h"
#include "setup/system/system.h"
#include "setup/undo/undo_records.h"

namespace setup {

namespace {

constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
// Paired by index with kCommonFolderIds. Entries 4 and 5 are the same in both, and entry 5 feeds
// FontsDir.
constexpr int kUserFolderIds[6] = {kCsidlDesktopDirectory, kCsidlStartMenu, kCsidlPrograms,
                                   kCsidlStartup,          kCsidlSendTo,    kCsidlFonts};
constexpr int kCommonFolderIds[6] = {
    kCsidlCommonDesktopDirectory, kCsidlCommonStartMenu, kCsidlCommonPrograms,
    kCsidlCommonStartup,          kCsidlSendTo,          kCsidlFonts};
constexpr size_t kMaxPath = 260;

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// "C:" of "C:\WINDOWS", "\\SERVER\SHARE" of a UNC path, else "".
std::string ExtractFileDrive(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    // Stops at the second backslash after the leading pair, so "\\SERVER\SHARE\DIR" gives
    // "\\SERVER\SHARE". With fewer backslashes the whole path is returned.
    size_t n = 0, i = 2;
    for (; i < path.size(); ++i)
      if (path[i] == '\\' && ++n == 2) break;
    return path.substr(0, i);
  }
  return "";
}

// A Windows path for a host folder: through the drive that holds it, or mapped as a drive.
std::string WindowsPathOfHostFolder(System& system, const std::filesystem::path& host) {
  // A drive that already holds the folder comes first and a new mapping second; if neither works,
  // it is an error.
  if (auto path = system.paths().HostToWindows(host)) return *path;
  if (auto path = system.paths().MapHostFolder(host, "SETUP")) return *path;
  throw SetupError(Format("Setup cannot reach the folder \"%s\"", host.string().c_str()));
}

// The /SL file: a Windows path of the emulated system ("D:\SETUP.EXE") or a host path.
std::filesystem::path LoaderHostPath(System& system, const std::string& file) {
  // A drive letter or any backslash marks a Windows path. One that does not resolve, and any other
  // text, is taken as a host path relative to the current directory.
  const bool windowsPath = (file.size() >= 2 && file[1] == ':') || file.find('\\') != std::string::npos;
  if (windowsPath) {
    ResolvedPath resolved;
    if (system.paths().Resolve(file, &resolved)) return resolved.hostPath;
  }
  return std::filesystem::absolute(AnsiToUtf8(file));
}

}  // namespace

std::string RemoveBackslashUnlessRoot(std::string path) {
  // Trailing backslashes go one by one until a root is left: "C:\DIR\\" gives "C:\DIR", while
  // "C:\" and "\" stay.
  while (!path.empty() && path.back() == '\\') {
    const bool root = (path.size() == 3 && path[1] == ':') || path.size() == 1;
    if (root) break;
    path.pop_back();
  }
  return path;
}

bool ComputeHasIcons(const SetupData& data, bool newShell) {
  const SetupHeader& h = data.Header;
  // Icons are needed for icon entries, or for an uninstall icon when the data is uninstallable and
  // either always asks for one or the shell is the old one.
  return !data.IconEntries.empty() || (h.Uninstallable() && (h.AlwaysCreateUninstallIcon() || !newShell));
}

void ReadPlatform(SetupContext& c, System& system) {
  // 1. The platform; the entry lists start empty (a fresh context); the title is "Setup".
  c.IsNT = system.IsNT();
  c.WindowsVersion = system.WindowsVersion();
  // Version 4.0 and later count as the new shell.
  c.NewShell = c.WindowsVersion >= 0x0400;
  c.IsWin32s = system.IsWin32s();
  c.Sys = &system;
  // The lambda holds a reference to system, which must outlive every use of GetEnv.
  c.GetEnv = [&system](const std::string& name) { return system.env().Get(name); };
  SetupApplication().SetTitle("Setup");
  // 2.
  if (c.IsWin32s) ShowErrorAndAbort(kWin32sMessage);
  // 3. Administrator rights are always there on the Windows 95 family.
  c.IsAdmin = !c.IsNT || system.IsAdmin();
}

void ReadCommandLine(SetupContext& c, System& system, const StartupParams& params) {
  const CommandLineSwitches s = ParseSwitches(TokenizeCommandLine(params.commandLine));
  c.LoaderMode = s.LoaderMode;
  c.HeaderOffset = s.HeaderOffset;
  c.DataOffset = s.DataOffset;
  c.CmdDir = s.CmdDir;
  c.CmdGroup = s.CmdGroup;
  std::filesystem::path hostDir;
  // In loader mode the source is the folder of the /SL file; otherwise it is the program's own
  // folder.
  if (s.LoaderMode) {
    const std::filesystem::path loader = LoaderHostPath(system, s.LoaderFile);
    c.LoaderFile = loader.string();
    hostDir = loader.parent_path();
  } else {
    hostDir = std::filesystem::absolute(params.programHostPath).parent_path();
  }
  c.SourceHostDir = hostDir.string();
  c.SourceDir = RemoveBackslashUnlessRoot(WindowsPathOfHostFolder(system, hostDir));
  c.DiskDir = c.SourceDir;
}

void LoadSetupDataStep(SetupContext& c) {
  SetupDataLocation location;
  // The data is read through the host folder, not the Windows path.
  location.SourceDir = c.SourceHostDir;
  location.LoaderMode = c.LoaderMode;
  location.LoaderFile = c.LoaderFile;
  location.HeaderOffset = c.HeaderOffset;
  location.Platform = c.Platform();
  try {
    c.Data = LoadSetupData(location);  // 5-12
  } catch (const SetupDataError& e) {
    // Only SetupDataError becomes an abort message; other exceptions reach the outermost handler.
    ShowErrorAndAbort(e.what());
  }
  c.NeedsRestart = c.Data.Header.AlwaysRestart();    // 8
  c.HasIcons = ComputeHasIcons(c.Data, c.NewShell);  // 11
  c.TotalSize = TotalSize(c.Data);                   // 13
}

void FindSystemDirectories(SetupContext& c, System& system) {
  // 14.
  c.WinDir = system.GetWindowsDirectory().substr(0, kMaxPath);
  c.SysDir = system.GetSystemDirectory().substr(0, kMaxPath);
  // 15. A shared Windows installation: the system folder may be read-only for us.
  if (!StartsWithNoCase(c.SysDir, c.WinDir)) {
    // The system folder is not inside the Windows folder here, so a new unique .tmp file is
    // created and deleted. It counts as writable only if both the close and the delete succeed;
    // otherwise SysDir falls back to WinDir.
    bool writable = false;
    try {
      const std::string probe = UniqueName(c.SysDir, ".tmp");
      if (auto file = system.files().CreateForWriting(probe, CreateMode::kCreateNew)) {
        writable = file->Close();
        file.reset();
        writable = system.files().DeleteFile(probe) && writable;
      }
    } catch (const SetupError&) {
      writable = false;
    }
    if (!writable) c.SysDir = c.WinDir;
  }
  // 16.
  if (c.IsNT) c.SystemDrive = system.env().GetOrEmpty("SystemDrive");
  // The fallbacks are the drive of the Windows folder, then "C:".
  if (c.SystemDrive.empty()) c.SystemDrive = ExtractFileDrive(c.WinDir);
  if (c.SystemDrive.empty()) c.SystemDrive = "C:";
  // 17.
  c.ProgramFilesDir.clear();
  c.CommonFilesDir.clear();
  // The registry is read only on the new shell. Empty values fall back to Program Files on the
  // system drive.
  if (c.NewShell) {
    system.registry().QueryString(kHkeyLocalMachine, kCurrentVersionKey, "ProgramFilesDir",
                                  &c.ProgramFilesDir);
    system.registry().QueryString(kHkeyLocalMachine, kCurrentVersionKey, "CommonFilesDir", &c.CommonFilesDir);
  }
  if (c.ProgramFilesDir.empty()) c.ProgramFilesDir = c.SystemDrive + "\\Program Files";
  if (c.CommonFilesDir.empty()) c.CommonFilesDir = c.ProgramFilesDir + "\\Common Files";
  // 18.
  for (size_t i = 0; i < 6; ++i) {
    c.UserFolders[i].clear();
    c.CommonFolders[i].clear();
    if (!c.NewShell) continue;
    c.UserFolders[i] =
        RemoveBackslashUnlessRoot(system.shell().GetSpecialFolderPath(kUserFolderIds[i]).value_or(""));
    std::string common;
    // Common folders are asked for only with admin rights, and an empty answer falls back to the
    // user's folder. On the old shell both stay empty.
    if (c.IsAdmin) common = system.shell().GetSpecialFolderPath(kCommonFolderIds[i]).value_or("");
    if (common.empty()) common = system.shell().GetSpecialFolderPath(kUserFolderIds[i]).value_or("");
    c.CommonFolders[i] = RemoveBackslashUnlessRoot(common);
  }
  // 19.
  c.FontsDir = c.UserFolders[5].empty() ? c.SysDir : c.UserFolders[5];
}

void CreateTempDir(SetupContext& c, System& system) {
  // 20. TMP, else TEMP, else the Windows folder, made absolute.
  std::string root;
  for (const char* name : {"TMP", "TEMP"}) {
    const std::string value = system.env().GetOrEmpty(name);
    // A variable counts only if it names an existing directory.
    if (!value.empty() && system.files().DirectoryExists(value)) {
      root = value;
      break;
    }
  }
  if (root.empty()) root = c.WinDir;
  root = system.paths().GetFullPathName(root).value_or(root);
  const std::string dir = UniqueName(root, ".tmp");
  // A run killed from here on leaves a journal that removes the folder again.
  if (Journal* journal = system.journal())
    journal->Append(journal_kind::kCleanup, static_cast<uint8_t>(UndoRecordType::DeleteTree), {dir},
                    undo_flags::kIsDir | undo_flags::kDeleteFiles | undo_flags::kDeleteSubdirs);
  // TempDir is set only once the folder exists, so ExitCleanup deletes nothing when creation
  // failed.
  if (!system.files().CreateDirectory(dir)) ShowErrorAndAbort(Format(kUnableToCreateDirMessage, dir.c_str()));
  c.TempDir = dir;
}

void StartUp(SetupContext& c, System& system, const StartupParams& params) {
  ReadPlatform(c, system);
  // Seeded before anything that calls UniqueName, namely the probe in FindSystemDirectories and
  // the temporary folder.
  Random().Seed(params.randomSeed);
  ReadCommandLine(c, system, params);
  LoadSetupDataStep(c);
  FindSystemDirectories(c, system);
  // From the first change on, the run keeps a journal of what undoes it.
  std::string error;
  // A journal is begun only when none is open, and a failure to begin one is only recorded as an
  // event. It comes before CreateTempDir so that the folder's cleanup record lands in it.
  if (!system.journal() && !system.BeginJournal(c.Data.Header.AppName, &error)) system.RecordEvent(error);
  CreateTempDir(c, system);
}

}  // namespace setup
