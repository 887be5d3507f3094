/*
 * Emulates the restart steps on the root's file system and registry, and writes every step into
 * the caller's report vector. RequestRestart leaves a marker file named restart-requested in the
 * root directory and records an event; IsRestartRequested only tests for that file. CarryOut runs
 * the WININIT.INI [rename] lines and then the PendingFileRenameOperations pairs, each through
 * RenameOne. It then removes the marker whatever the outcome. A failed step sets the result to
 * false, but the later steps still run.
 */
#include "setup/system/restart.h"

#include <fstream>

#include "setup/base/ansi_text.h"
#include "setup/system/system.h"

namespace setup {

namespace {

constexpr const char* kSessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingValue = "PendingFileRenameOperations";

std::string StripDevicePrefix(const std::string& path) {
  return path.compare(0, 4, "\\??\\") == 0 ? path.substr(4) : path;
}

}  // namespace

// No privilege is actually taken; the result depends only on the profile's restartAllowed flag.
bool Restart::EnableShutdownPrivilege() {
  if (!system_.Profile().restartAllowed) {
    SetLastError(kErrorPrivilegeNotHeld);
    return false;
  }
  return true;
}

bool Restart::RequestRestart() {
  if (!system_.Profile().restartAllowed) {
    SetLastError(kErrorPrivilegeNotHeld);
    return false;
  }
  // The temporary stream writes the marker and closes it at the end of the statement; a failed
  // write is not reported.
  std::ofstream(system_.RootDir() / "restart-requested") << "restart requested\n";
  system_.RecordEvent("restart requested");
  return true;
}

bool Restart::IsRestartRequested() const {
  return std::filesystem::exists(system_.RootDir() / "restart-requested");
}

bool Restart::RenameOne(const std::string& shortFrom, const std::string& shortTo, bool replace,
                        std::vector<std::string>* report) {
  FileSystem& files = system_.files();
  // Short paths become long ones before anything moves: a replaced file keeps its long
  // name, not the alias it was scheduled by.
  const std::string from = system_.paths().GetLongPathName(shortFrom).value_or(shortFrom);
  // An empty target stays empty, which means delete rather than rename.
  const std::string to = shortTo.empty() ? "" : system_.paths().GetLongPathName(shortTo).value_or(shortTo);
  if (!files.PathExists(from)) {
    report->push_back("failed: " + from + " is missing");
    return false;
  }
  if (to.empty()) {
    // The read-only attribute is cleared first, so the delete does not fail on it.
    if (files.GetFileAttributes(from).value_or(0) & kFileAttributeReadOnly)
      files.SetFileAttributes(from, files.GetFileAttributes(from).value_or(0) & ~kFileAttributeReadOnly);
    if (!files.DeleteFile(from)) {
      report->push_back("failed: delete " + from + ": " + SystemErrorMessage(GetLastError()));
      return false;
    }
    report->push_back("delete " + from);
    return true;
  }
  // The replace flag matters only when the target already exists; otherwise the move goes ahead
  // directly.
  if (files.PathExists(to)) {
    if (!replace) {
      report->push_back("failed: " + to + " exists");
      return false;
    }
    // Nothing holds files while the system starts: an old read-only file goes too.
    const uint32_t attributes = files.GetFileAttributes(to).value_or(0);
    if (attributes & kFileAttributeReadOnly)
      files.SetFileAttributes(to, attributes & ~kFileAttributeReadOnly);
    if (!files.DeleteFile(to)) {
      report->push_back("failed: delete " + to + ": " + SystemErrorMessage(GetLastError()));
      return false;
    }
  }
  if (!files.MoveFile(from, to)) {
    report->push_back("failed: rename " + from + " -> " + to + ": " + SystemErrorMessage(GetLastError()));
    return false;
  }
  report->push_back("rename " + from + " -> " + to);
  return true;
}

bool Restart::RunWininit(std::vector<std::string>* report) {
  const std::string wininit = system_.GetWindowsDirectory() + "\\WININIT.INI";
  const auto bytes = system_.files().ReadWholeFile(wininit);
  // A missing WININIT.INI counts as success: nothing is renamed and nothing is backed up.
  if (!bytes) return true;
  const std::string text(bytes->begin(), bytes->end());
  bool ok = true;
  bool inRename = false;
  for (const std::string_view raw : SplitLines(text)) {
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == '[') {
      // Section names are compared case-insensitively, and any later section header ends the
      // [rename] section.
      inRename = SameText(line, "[rename]");
      continue;
    }
    if (!inRename || line[0] == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The target is left of '=' and the source is right of it: "C:\B.TXT=C:\A.TXT" moves A.TXT to
    // B.TXT.
    const std::string target = Trim(line.substr(0, eq));
    const std::string source = Trim(line.substr(eq + 1));
    // "NUL=file" deletes the file.
    ok = RenameOne(source, SameText(target, "NUL") ? "" : target, true, report) && ok;
  }
  // The file is renamed even when some lines failed, and an existing WININIT.BAK is replaced.
  if (!system_.files().MoveFileEx(wininit, system_.GetWindowsDirectory() + "\\WININIT.BAK",
                                  kMoveFileReplaceExisting)) {
    report->push_back("failed: WININIT.INI stays: " + SystemErrorMessage(GetLastError()));
    ok = false;
  }
  return ok;
}

bool Restart::RunPendingRenames(std::vector<std::string>* report) {
  Registry& reg = system_.registry();
  RegKey key;
  // A missing Session Manager key or a missing value counts as success.
  if (reg.OpenKey(kHkeyLocalMachine, kSessionManager, kKeyAllAccess, &key) != 0) return true;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  if (reg.QueryValue(key, kPendingValue, &type, &data) != 0) return true;
  std::vector<std::string> strings;
  std::string item;
  for (uint8_t b : data) {
    if (b) {
      item += static_cast<char>(b);
    } else {
      strings.push_back(item);
      item.clear();
    }
  }
  if (!item.empty()) strings.push_back(item);
  bool ok = true;
  // The pair runs only when a partner string exists, so an odd trailing string is ignored.
  for (size_t i = 0; i + 1 < strings.size(); i += 2) {
    if (strings[i].empty()) break;  // the list's closing empty string
    std::string target = strings[i + 1];
    const bool replace = !target.empty() && target[0] == '!';
    if (replace) target.erase(0, 1);
    ok = RenameOne(StripDevicePrefix(strings[i]), StripDevicePrefix(target), replace, report) && ok;
  }
  // The value is deleted even when some renames failed. The registry's error code becomes the
  // message.
  if (const long rc = reg.DeleteValue(key, kPendingValue)) {
    report->push_back("failed: the pending renames stay: " + SystemErrorMessage(static_cast<uint32_t>(rc)));
    ok = false;
  }
  return ok;
}

bool Restart::CarryOut(std::vector<std::string>* report) {
  bool ok = RunWininit(report);
  // RunPendingRenames is called first, so it runs even after RunWininit failed.
  ok = RunPendingRenames(report) && ok;
  std::error_code ec;
  // The error_code form keeps a missing marker from throwing.
  std::filesystem::remove(system_.RootDir() / "restart-requested", ec);
  system_.RecordEvent(ok ? "restart carried out" : "restart carried out with failures");
  return ok;
}

}  // namespace setup
