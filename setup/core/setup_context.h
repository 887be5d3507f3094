#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/data/setup_data.h"

namespace setup {

class System;

// The setup program's one process-wide record: the platform, the directories the setup
// data refers to through constants, the command line, the loaded setup data, the
// wizard's results and what the exit cleanup has to do. Filled once during start-up and
// read by the wizard and the install run. Paths are Windows paths (Windows-1252).
struct SetupContext {
  // Platform.
  bool IsWin32s = false;
  bool IsNT = false;
  uint16_t WindowsVersion = 0;  // 4.0 is 0x0400, 4.10 is 0x040A
  bool NewShell = false;        // the Windows 95 shell: version 4.0 or later
  bool IsAdmin = false;

  // Directories.
  std::string SourceDir;      // directory of the setup program (or of the /SL file)
  std::string SourceHostDir;  // the same folder on the host
  std::string DiskDir;        // where the last disk file was found
  std::string WinDir;
  std::string SysDir;
  std::string SystemDrive;  // "C:"
  std::string ProgramFilesDir;
  std::string CommonFilesDir;
  // Shell folders, in the order desktop, start menu, programs, startup, send-to, fonts.
  std::array<std::string, 6> UserFolders;
  std::array<std::string, 6> CommonFolders;
  std::string FontsDir;
  std::string TempDir;  // private temporary directory, removed at exit

  // Command line.
  std::string CmdDir;    // /DIR=
  std::string CmdGroup;  // /GROUP=
  bool LoaderMode = false;
  std::string LoaderFile;  // host path of the /SL file
  int32_t HeaderOffset = 0;
  int32_t DataOffset = 0;

  // The setup data as loaded (header, texts, the ten entry lists).
  SetupData Data;
  uint32_t TotalSize = 0;  // uncompressed sizes of the kept file entries
  bool HasIcons = false;

  // The wizard's results.
  std::string AppDir;
  std::string GroupName;
  bool NoIcons = false;

  bool NeedsRestart = false;
  bool RestartNow = false;
  std::string ReadmeFile;
  std::vector<std::string> DeleteAtExit;
  std::vector<std::string> RemoveDirsAtExit;

  // The emulated system the program runs on (set at start-up).
  System* Sys = nullptr;
  // Environment variables for {%NAME}: the system's, unless a test sets its own.
  std::function<std::optional<std::string>(const std::string&)> GetEnv;

  WindowsPlatform Platform() const { return WindowsPlatform{IsNT, WindowsVersion}; }
};

// The context of this process (set by start-up; the wizard and the install use it).
SetupContext& Context();

}  // namespace setup
