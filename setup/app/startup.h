#pragma once

#include <cstdint>
#include <string>

#include "setup/core/setup_context.h"

namespace setup {

class System;

inline constexpr const char* kWin32sMessage = "This program will not run on Win32s.";
inline constexpr const char* kUnableToCreateDirMessage = "Setup was unable to create the directory \"%s\"";

// What start-up needs from the host.
struct StartupParams {
  std::string programHostPath;  // the running program on the host (ParamStr(0))
  std::string commandLine;      // the Windows command line: program name and parameters
  uint32_t randomSeed = 0;
};

// Start-up steps 1-20: the platform, the command line, the setup data, the system
// directories, the shell folders and the private temporary directory. Every start-up
// error is shown by ShowErrorAndAbort (SilentAbort follows); other errors (a bad "/SL"
// number, an unreadable file) go on to the outermost handler.
void StartUp(SetupContext& context, System& system, const StartupParams& params);

// The steps on their own, in their order (StartUp runs them all).
void ReadPlatform(SetupContext& context, System& system);                                  // 1-3
void ReadCommandLine(SetupContext& context, System& system, const StartupParams& params);  // 4
void LoadSetupDataStep(SetupContext& context);                                             // 5-13
void FindSystemDirectories(SetupContext& context, System& system);                         // 14-19
void CreateTempDir(SetupContext& context, System& system);                                 // 20

// HasIcons: the icon list is not empty, or an uninstall icon is due.
bool ComputeHasIcons(const SetupData& data, bool newShell);

// Removes trailing backslashes except on a root ("C:\").
std::string RemoveBackslashUnlessRoot(std::string path);

}  // namespace setup
