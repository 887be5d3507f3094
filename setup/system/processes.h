#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace setup {

class System;

// A started process.
struct ProcessHandle {
  pid_t pid = -1;
  bool finished = false;
  uint32_t exitCode = 0;
};

// Processes of the emulated system. Programs start with posix_spawn, never through a
// shell. The command line is split by the Windows rules (CommandLineToArgv); its first
// argument is the program, a Windows path (".exe" is tried after the name as given; a
// name without a folder is looked for in the current directory, the system folder and
// the Windows folder). The other arguments pass unchanged. The child runs in the host
// folder of the working directory (or of the current directory when none is given), with
// the host environment plus QSETUP_ROOT naming
// this system's root, so that our own programs (the uninstall program) find it.
class Processes {
 public:
  explicit Processes(System& system) : system_(system) {}

  // CreateProcess. False with the last error (2 not found, 3 path not found, 193 not a
  // program: no execute permission or no format the host runs, 267 bad working
  // directory) when it cannot be started.
  bool CreateProcess(const std::string& commandLine, const std::string& workingDirectory,
                     ProcessHandle* process);
  // Waits until the process ends, calling `pump` (message processing) about every 20 ms
  // meanwhile. The exit code is the program's, or 128 + the signal that ended it.
  bool WaitForProcess(ProcessHandle* process, const std::function<void()>& pump);
  // True once the process has ended (collects its exit code).
  bool HasEnded(ProcessHandle* process);

  // The host program and arguments a command line would start, without starting it.
  bool ResolveCommandLine(const std::string& commandLine, std::string* program,
                          std::vector<std::string>* arguments);

 private:
  System& system_;
};

}  // namespace setup
