/*
 * Starts programs of the emulated system and derives a program's folder from its Windows path.
 * RunProgram builds the command line and takes the working directory from the caller or from
 * ExtractDir. It then asks the system's process table for a new process, writes a record line when
 * the sandbox gives a reason but no prefix, and optionally waits while window messages keep being
 * processed.
 */
#include "setup/core/run_program.h"

#include "setup/core/msg_box.h"
#include "setup/system/sandbox.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/ui/control.h"

namespace setup {

std::string ExtractDir(const std::string& path) {
  // Both a backslash and a colon end the folder part, so "C:b.exe" gives "C:". A path with neither
  // gives an empty string.
  const size_t slash = path.find_last_of("\\:");
  if (slash == std::string::npos) return "";
  std::string dir = path.substr(0, slash + 1);
  // Keep the backslash of a root ("C:\") and of a bare drive ("C:").
  const bool root = dir.size() <= 3 && dir.size() >= 2 && dir[1] == ':';
  // "C:\A\b.exe" first cuts to "C:\A\" and then drops the backslash. A lone "\" is kept because
  // its size is 1.
  if (!root && dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  return dir;
}

bool RunProgram(System& system, const std::string& fileName, const std::string& parameters,
                const std::string& workingDir, bool wait, uint32_t* error) {
  std::string commandLine = fileName;
  // A name of two or more characters that starts with a double quote counts as already quoted.
  if (fileName.find(' ') != std::string::npos && !(fileName.size() >= 2 && fileName.front() == '"'))
    commandLine = "\"" + fileName + "\"";
  // The separating space is added even when the parameters are empty.
  commandLine += " " + parameters;
  const std::string dir = workingDir.empty() ? ExtractDir(fileName) : workingDir;
  ProcessHandle process;
  if (!system.processes().CreateProcess(commandLine, dir, &process)) {
    // The error pointer may be null; the code is fetched immediately after the failed call.
    if (error) *error = GetLastError();
    return false;
  }
  if (std::string why; SandboxPrefix(system, &why).empty() && !why.empty())
    SetupApplication().Record().Line("unconfined \"" + ui::EscapeText(fileName) + "\" \"" +
                                     ui::EscapeText(why) + ": the setup folder is writable to it\"");
  // The callback runs during the wait and lets the application handle its window messages until
  // the process ends.
  if (wait) system.processes().WaitForProcess(&process, [] { SetupApplication().ProcessMessages(); });
  return true;
}

}  // namespace setup
