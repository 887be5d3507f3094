#include "setup/system/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"
#include "setup/system/command_line.h"
#include "setup/system/sandbox.h"
#include "setup/system/system.h"

extern char** environ;

namespace setup {

namespace {

bool IsHostFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

uint32_t ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
  return 0;
}

}  // namespace

bool Processes::ResolveCommandLine(const std::string& commandLine, std::string* program,
                                   std::vector<std::string>* arguments) {
  std::vector<std::string> args = CommandLineToArgv(commandLine);
  if (args.empty() || args[0].empty()) {
    SetLastError(kErrorFileNotFound);
    return false;
  }
  // Where to look: the name as given, or for a bare name the current directory, the
  // system folder and the Windows folder; each with ".exe" added as a second try.
  std::vector<std::string> candidates;
  const std::string& name = args[0];
  if (name.find_first_of("\\/:") != std::string::npos) {
    candidates.push_back(name);
  } else {
    for (const std::string& dir :
         {system_.paths().GetCurrentDirectory(), system_.GetSystemDirectory(), system_.GetWindowsDirectory()})
      candidates.push_back(AddBackslash(dir) + name);
  }
  uint32_t error = kErrorFileNotFound;
  for (const std::string& candidate : candidates) {
    for (const std::string& tryName : {candidate, candidate + ".exe"}) {
      if (tryName != candidate && !ExtractFileExt(candidate).empty()) continue;
      ResolvedPath r;
      if (!system_.paths().Resolve(tryName, &r)) {
        error = GetLastError();
        continue;
      }
      if (!r.exists || !IsHostFile(r.hostPath)) {
        if (!r.parentExists && error == kErrorFileNotFound) error = kErrorPathNotFound;
        continue;
      }
      *program = r.hostPath.string();
      arguments->assign(args.begin() + 1, args.end());
      return true;
    }
  }
  SetLastError(error);
  return false;
}

bool Processes::CreateProcess(const std::string& commandLine, const std::string& workingDirectory,
                              ProcessHandle* process) {
  std::string program;
  std::vector<std::string> args;
  if (!ResolveCommandLine(commandLine, &program, &args)) return false;
  // The child starts in the working directory, or in this process's current directory.
  std::string cwd;
  {
    ResolvedPath r;
    const std::string dir =
        workingDirectory.empty() ? system_.paths().GetCurrentDirectory() : workingDirectory;
    if (!system_.paths().Resolve(dir, &r) || !r.exists) {
      SetLastError(kErrorDirectory);
      return false;
    }
    cwd = r.hostPath.string();
  }
  // A file without execute permission is no program for this system (a Windows program,
  // a document), as Windows says of a file it cannot run.
  if (::access(program.c_str(), X_OK) != 0) {
    SetLastError(errno == EACCES ? kErrorBadExeFormat : kErrorFileNotFound);
    return false;
  }
  // Arguments are Windows-1252 like every string of the setup program; the host's are UTF-8.
  std::vector<std::string> argStrings;
  argStrings.push_back(program);
  for (const std::string& a : args) argStrings.push_back(AnsiToUtf8(a));
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "QSETUP_ROOT=", 12) != 0) envStrings.push_back(*e);
  envStrings.push_back("QSETUP_ROOT=" + system_.RootDir().string());
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The setup's own folder stays read-only to the child (sandbox.h).
  std::string unconfined;
  std::vector<std::string> wrapped = SandboxPrefix(system_, &unconfined);
  const std::string spawned = wrapped.empty() ? program : wrapped.front();
  if (!wrapped.empty()) {
    wrapped.insert(wrapped.end(), argStrings.begin(), argStrings.end());
    argv.clear();
    for (std::string& a : wrapped) argv.push_back(a.data());
    argv.push_back(nullptr);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, spawned.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(rc == ENOEXEC ? kErrorBadExeFormat : WinErrorFromErrno(rc));
    return false;
  }
  process->pid = pid;
  process->finished = false;
  process->exitCode = 0;
  return true;
}

bool Processes::HasEnded(ProcessHandle* process) {
  if (process->finished) return true;
  int status = 0;
  const pid_t r = ::waitpid(process->pid, &status, WNOHANG);
  if (r == process->pid) {
    process->finished = true;
    process->exitCode = ExitCodeOf(status);
    return true;
  }
  if (r < 0 && errno == ECHILD) {
    process->finished = true;  // collected elsewhere; the code is unknown
    return true;
  }
  return false;
}

bool Processes::WaitForProcess(ProcessHandle* process, const std::function<void()>& pump) {
  if (process->pid <= 0) {
    SetLastError(kErrorInvalidHandle);
    return false;
  }
  // A pidfd wakes the wait the moment the process ends; without one, poll every 20 ms.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, process->pid, 0));
  while (!HasEnded(process)) {
    if (pump) pump();
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      ::poll(&p, 1, 20);
    } else {
      ::usleep(20000);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return true;
}

}  // namespace setup
