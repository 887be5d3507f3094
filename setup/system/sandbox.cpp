/*
 * Builds the argument prefix that runs a command under bubblewrap. The prefix binds the whole host
 * as it is and binds each CD-ROM drive's host folder read-only. The prefix is empty when there is
 * no such folder or when bwrap cannot be used, and *why then carries any reason. The bwrap probe
 * runs once, and its result is kept in statics for later calls.
 */
#include "setup/system/sandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "setup/system/system.h"

extern char** environ;

namespace setup {

namespace {

// bwrap on the PATH (or as QSETUP_BWRAP names it); "" when there is none.
std::string FindBubblewrap() {
  // A QSETUP_BWRAP value is taken without a check here; Bubblewrap tests it for X_OK.
  if (const char* named = std::getenv("QSETUP_BWRAP")) return named;
  const char* path = std::getenv("PATH");
  // An unset or empty PATH falls back to "/usr/bin:/bin".
  const std::string dirs = path && *path ? path : "/usr/bin:/bin";
  // The loop runs while start <= size and end is clamped, so the last entry is scanned even
  // without a trailing colon. Empty entries are skipped: "/a::/b" tries only /a/bwrap and
  // /b/bwrap.
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string file = dirs.substr(start, end - start) + "/bwrap";
    if (end > start && ::access(file.c_str(), X_OK) == 0) return file;
    start = end + 1;
  }
  return "";
}

// The bwrap program, once one trial run has shown that it makes a mount namespace on this
// host (user namespaces may be switched off); else "" and why.
const std::string& Bubblewrap(std::string* why) {
  // The first call decides for every later call, whether the probe succeeded or failed.
  static std::string program, reason;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string candidate = FindBubblewrap();
    if (candidate.empty() || ::access(candidate.c_str(), X_OK) != 0) {
      reason = "bwrap (bubblewrap) is not installed";
    } else {
      // The probe binds / onto / and runs /bin/true. Only an exit status of 0 accepts the
      // candidate.
      const char* const argv[] = {candidate.c_str(), "--dev-bind", "/", "/", "--", "/bin/true", nullptr};
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      // The probe's stderr goes to /dev/null, so a failing probe prints nothing.
      posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = -1;
      int status = 0;
      const bool ran = ::posix_spawn(&pid, candidate.c_str(), &quiet, nullptr, const_cast<char* const*>(argv),
                                     environ) == 0;
      posix_spawn_file_actions_destroy(&quiet);
      if (ran && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        program = candidate;
      else
        reason = "bwrap cannot make a private mount namespace on this host";
    }
  }
  *why = reason;
  return program;
}

}  // namespace

std::vector<std::string> SandboxPrefix(System& system, std::string* why) {
  why->clear();
  std::vector<std::string> readOnly;
  for (const DriveInfo& d : system.drives().List()) {
    std::error_code ec;
    const auto folder = std::filesystem::canonical(d.hostPath, ec);
    // Only CD-ROM drives whose host path resolves to an existing directory count. canonical
    // resolves symlinks, so the bind uses the real folder.
    if (d.kind == DriveKind::kCdRom && !ec && std::filesystem::is_directory(folder, ec))
      readOnly.push_back(folder.string());
  }
  // With no CD-ROM folder, bwrap is never probed and *why stays empty.
  if (readOnly.empty()) return {};
  const std::string& bwrap = Bubblewrap(why);
  if (bwrap.empty()) return {};
  // --dev-bind / / keeps the host view, and the later --ro-bind entries override it for each
  // CD-ROM folder. --die-with-parent ends the sandbox if its parent exits.
  std::vector<std::string> prefix = {bwrap, "--die-with-parent", "--dev-bind", "/", "/"};
  for (const std::string& folder : readOnly) prefix.insert(prefix.end(), {"--ro-bind", folder, folder});
  // The caller appends the command after this "--".
  prefix.push_back("--");
  return prefix;
}

}  // namespace setup
