/*
 * Implements the shell services the setup program calls: special folder lookup through the
 * registry's Shell Folders values, change notifications kept in memory and passed to the system's
 * event record, link files saved and loaded through the system's files, and opening documents with
 * a host viewer. Documents go through the system's path resolution to host paths. Failures report
 * Windows error codes, through SetLastError or through ShellExecute-style return values.
 */
#include "setup/system/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "setup/base/format.h"
#include "setup/system/system.h"

extern char** environ;

namespace setup {

namespace {

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct FolderName {
  int csidl;
  bool common;
  const char* value;
};

// Maps each folder id to its value name under Shell Folders; the common entries are read under
// HKEY_LOCAL_MACHINE, and only on NT.
constexpr FolderName kFolders[] = {
    {kCsidlPrograms, false, "Programs"},
    {kCsidlStartup, false, "Startup"},
    {kCsidlSendTo, false, "SendTo"},
    {kCsidlStartMenu, false, "Start Menu"},
    {kCsidlDesktopDirectory, false, "Desktop"},
    {kCsidlFonts, false, "Fonts"},
    {kCsidlCommonStartMenu, true, "Common Start Menu"},
    {kCsidlCommonPrograms, true, "Common Programs"},
    {kCsidlCommonStartup, true, "Common Startup"},
    {kCsidlCommonDesktopDirectory, true, "Common Desktop"},
};

// Unknown events are written as their hex number, so 1 becomes 0x00000001.
std::string EventName(uint32_t event) {
  switch (event) {
    case kShcneCreate: return "create";
    case kShcneDelete: return "delete";
    case kShcneMkdir: return "mkdir";
    case kShcneRmdir: return "rmdir";
    case kShcneUpdateDir: return "updatedir";
    case kShcneAssocChanged: return "assocchanged";
    default: return Format("0x%08X", event);
  }
}

}  // namespace

std::optional<std::string> Shell::GetSpecialFolderPath(int csidl) {
  if (!system_.NewShell()) {
    SetLastError(kErrorCallNotImplemented);
    return std::nullopt;
  }
  for (const FolderName& f : kFolders) {
    if (f.csidl != csidl) continue;
    // A common id on a system that is not NT stops the search and fails like an unknown id, with
    // kErrorFileNotFound.
    if (f.common && !system_.IsNT()) break;
    std::string path;
    // A missing or empty value fails the same way.
    if (!system_.registry().QueryString(f.common ? kHkeyLocalMachine : kHkeyCurrentUser, kShellFolders,
                                        f.value, &path) ||
        path.empty())
      break;
    return path;
  }
  SetLastError(kErrorFileNotFound);
  return std::nullopt;
}

void Shell::ChangeNotify(uint32_t event, const std::string& path1, const std::string& path2) {
  std::string line = "notify " + EventName(event) + " " + path1;
  if (!path2.empty()) line += " " + path2;
  notifications_.push_back(line);
  // Each line is kept in this object's list and also in the system's event record.
  system_.RecordEvent(line);
}

bool Shell::SaveShellLink(const std::string& linkPath, const ShellLink& link) {
  const auto text = FormatShellLink(link);
  if (!text) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  return system_.files().WriteFileAtomically(
      linkPath, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
}

std::optional<ShellLink> Shell::LoadShellLink(const std::string& linkPath) {
  const auto bytes = system_.files().ReadWholeFile(linkPath, 1 << 20);
  if (!bytes) return std::nullopt;
  auto link = ParseShellLink(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // A parse failure sets kErrorInvalidData; a failed read returns nothing with whatever error the
  // read left.
  if (!link) SetLastError(kErrorInvalidData);
  return link;
}

int Shell::ShellExecuteOpen(const std::string& document) {
  ResolvedPath r;
  // A path that cannot be resolved counts as path not found (3).
  if (!system_.paths().Resolve(document, &r)) return 3;
  if (!r.exists) return r.parentExists ? 2 : 3;
  std::vector<std::string> openers;
  // An empty QSETUP_OPENER is ignored; xdg-open is always tried last.
  if (const char* opener = std::getenv("QSETUP_OPENER"); opener && *opener) openers.emplace_back(opener);
  openers.emplace_back("xdg-open");
  const std::string host = r.hostPath.string();
  for (const std::string& program : openers) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(host.c_str()), nullptr};
    pid_t pid = -1;
    // A program that cannot be spawned, such as one not on PATH, is skipped.
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) continue;
    // An opener that finds no viewer says so at once; one still running after two seconds
    // shows the document (xdg-open waits for the viewer it starts).
    int status = 0;
    pid_t ended = 0;
    // Polls every 20 ms for up to 2000 ms, about 100 checks, and stops early once the child has
    // ended.
    for (int waited = 0; waited < 2000 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; waited += 20)
      ::usleep(20 * 1000);
    // Only an early end other than a clean exit with status 0 moves on to the next opener; a clean
    // exit or a child still running counts as opened.
    if (ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) continue;
    system_.RecordEvent("open " + r.windowsPath);
    // Any value above 32 means success to callers.
    return 42;
  }
  // 31 when no opener could be started or each one failed at once.
  return 31;
}

}  // namespace setup
